% ADYX2  Adjoint (transpose) of the forward 2-D wavelet transform DYX2.
%
%   y = adyx2(w, h0, h1, J, flag)
%
%   w     real double M-by-N matrix of coefficients in the layout DYX2
%         produces, M and N multiples of 2^J (both > 1)
%   h0    lowpass analysis filter, the one passed to DYX2 (row or column
%         vector of L real taps)
%   h1    highpass analysis filter (the same length L as h0)
%   J     number of levels, 0 <= J <= the number of times both M and N
%         halve evenly (truncated toward zero: 2.9 acts as 2); J = 0
%         returns w unchanged
%   flag  boundary extension of the forward transform: 0 periodic,
%         1 whole-point symmetric (mirror about the end samples),
%         2 half-point symmetric (the end samples repeat); truncated toward
%         zero like J, so 2.5 acts as 2
%
%   y = F'(w), where F is the linear map dyx2(., h0, h1, J, flag) on
%   M-by-N images, for every filter length, odd ones included:
%   sum(sum(adyx2(w, ...) .* x)) equals sum(sum(w .* dyx2(x, ...))) to
%   rounding.
%
%   Coefficient layout of w: level j (j = 0 ... J-1) of DYX2 works on the
%   top-left M/2^j-by-N/2^j block. With m = M/2^(j+1) and k = N/2^(j+1)
%   that block holds
%     rows 1:m,      columns 1:k        the approximation (split further by
%                                       level j+1)
%     rows 1:m,      columns k+1:2k     lowpass down columns, highpass along rows
%     rows m+1:2m,   columns 1:k        highpass down columns, lowpass along rows
%     rows m+1:2m,   columns k+1:2k     highpass both ways
%   ADYX2 runs the levels from the coarsest to the finest; each one applies
%   the transposed one-level analysis to every row and then to every column
%   of its block.
%
%   J and flag given as a logical scalar are read as 0 or 1; given as a
%   character, as its character code: '2' is J = 50 (more levels than any
%   input allows: an error) and '1' is flag 49 (an error). Pass numbers.
%
%   Threads: one by default. setenv('WAVELET_TOOLBOX_THREADS', '8') lets each
%   later call of the eight functions use up to 8 threads (capped to the
%   cores the session may run on) on inputs large enough to gain; the
%   results are bit for bit those of one thread (a NaN may differ in its
%   sign bit). Unset, empty, 0, 1 or a value that is no whole number means
%   one thread; spaces and tabs around the number do not count (' 4' is 4).
%   The variable is read on every call and never causes an error.
%
%   Memory: besides w and the M-by-N result, a call on T threads takes
%   2*(T+1)*max(M,N) doubles of work memory (2*max(M,N) on one thread) and,
%   for its levels, at most (L+9*T+7)*M doubles more (L the filter length),
%   which a level uses only when that is at most a quarter of the image
%   (M*N/4): it then reads its coefficients and writes its block once.
%
%   Example:
%     y = adyx2([1 2; 3 4], [1 1], [1 -1], 1, 0)   % gives [0 -4; -2 10]
%
%   Errors: the identifier (err.identifier) beside each message, in the
%   order of the checks; err.message is "adyx2: " followed by the message.
%     adyx2:wrongInputCount       "Exactly five inputs required"
%     adyx2:tooManyOutputs        "Too many output arguments"
%     adyx2:wNotMatrix
%       "Input w must be a matrix" (an array of more than two dimensions)
%     adyx2:wNotFullDouble        "Input w must be a full double array"
%     adyx2:wNotReal              "Input w must be real"
%     adyx2:wTooLarge
%       "Input w must have fewer than 2^31 rows and columns"
%     adyx2:lengthTooShort
%       "Vector length must be greater than 1." (M, then N)
%     adyx2:notDyadic
%       "Image is not dyadic upto the specified scale---use smaller J."
%       (M, then N)
%     adyx2:JOutOfRange
%       "Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use smaller J."
%     adyx2:filtersNotFullDouble  "Filters must be full double arrays"
%     adyx2:filtersNotVectors
%       "Filters must be vectors" (a matrix or an array of more dimensions)
%     adyx2:filtersNotReal        "Filters must be real"
%     adyx2:filterLengthsDiffer   "Filters must be the same length"
%     adyx2:filtersTooLong        "Filters must have fewer than 2^31 taps"
%     adyx2:badSymmetryFlag       "Symmetry flag must be 0, 1, or 2"
%
%   See also DYX2, IDYX2, ADYX.
