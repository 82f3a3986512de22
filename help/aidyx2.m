% AIDYX2  Exact transpose of the inverse 2-D wavelet transform IDYX2.
%
%   C = aidyx2(X, h0, h1, J, flag)
%
%   X     real double M-by-N matrix (an image), M and N multiples of 2^J
%         (both > 1)
%   h0    lowpass synthesis filter, the one passed to IDYX2 (row or column
%         vector of L real taps)
%   h1    highpass synthesis filter (the same length L as h0)
%   J     number of levels, 0 <= J <= the number of times both M and N
%         halve evenly (truncated toward zero: 2.9 acts as 2); J = 0
%         returns X unchanged
%   flag  the boundary rule of IDYX2: 0 periodic, 1 whole-point symmetric,
%         2 half-point symmetric; truncated toward zero like J
%
%   C = S'(X), where S is the linear map idyx2(., h0, h1, J, flag) on M-by-N
%   coefficients, for every size IDYX2 takes, every flag and every filter
%   length, odd ones included: sum(sum(aidyx2(X, ...) .* W)) equals
%   sum(sum(X .* idyx2(W, ...))) to rounding. With a biorthogonal bank
%   (CDF 9/7 under flag 1, say) this is the adjoint a solver with a
%   synthesis prior needs; the forward transform DYX2 is not.
%
%   Coefficient layout of C: that of DYX2. Level j (j = 0 ... J-1) works on
%   the top-left M/2^j-by-N/2^j block, finest first: it applies AIDYX's
%   one-level transpose of IDYX's synthesis to every column of the block,
%   then to every row; the block's top-left quarter (lowpass both ways)
%   goes on to level j+1, its other three quarters are the level's details,
%   where IDYX2 reads them.
%
%   Threads: one by default. setenv('WAVELET_TOOLBOX_THREADS', '8') lets each
%   later call use up to 8 threads (capped to the cores the session may run
%   on) on inputs large enough to gain; the results are bit for bit those of
%   one thread (a NaN may differ in its sign bit). Unset, empty, 0, 1 or a
%   value that is no whole number means one thread. The variable is read on
%   every call and never causes an error.
%
%   Example:
%     C = aidyx2([1 2; 3 4], [0.5 0.5], [-0.5 0.5], 1, 0)
%     % gives [2.5 0.5; 1 0]
%
%   Errors: the identifier (err.identifier) beside each message, in the
%   order of the checks; err.message is "aidyx2: " followed by the message.
%   The messages name the image x, as DYX2's name its image.
%     aidyx2:wrongInputCount       "Exactly five inputs required"
%     aidyx2:tooManyOutputs        "Too many output arguments"
%     aidyx2:xNotMatrix
%       "Input x must be a matrix" (an array of more than two dimensions)
%     aidyx2:xNotFullDouble        "Input x must be a full double array"
%     aidyx2:xNotReal              "Input x must be real"
%     aidyx2:xTooLarge
%       "Input x must have fewer than 2^31 rows and columns"
%     aidyx2:lengthTooShort
%       "Vector length must be greater than 1." (M, then N)
%     aidyx2:notDyadic
%       "Image is not dyadic upto the specified scale---use smaller J."
%       (M, then N)
%     aidyx2:JOutOfRange
%       "Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use smaller J."
%     aidyx2:filtersNotFullDouble  "Filters must be full double arrays"
%     aidyx2:filtersNotVectors
%       "Filters must be vectors" (a matrix or an array of more dimensions)
%     aidyx2:filtersNotReal        "Filters must be real"
%     aidyx2:filterLengthsDiffer   "Filters must be the same length"
%     aidyx2:filtersTooLong        "Filters must have fewer than 2^31 taps"
%     aidyx2:badSymmetryFlag       "Symmetry flag must be 0, 1, or 2"
%
%   See also IDYX2, DYX2, ADYX2, AIDYX.
