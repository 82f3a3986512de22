% IDYX2  Inverse separable wavelet transform of an image's coefficients.
%
%   y = idyx2(w, h0, h1, J, flag)
%
%   w     real double M-by-N matrix of coefficients in the layout DYX2
%         produces, M and N multiples of 2^J (both > 1)
%   h0    lowpass synthesis filter, applied to approximation coefficients
%         (row or column vector of L real taps)
%   h1    highpass synthesis filter, applied to detail coefficients (the
%         same length L as h0)
%   J     number of levels, 0 <= J <= the number of times both M and N
%         halve evenly (truncated toward zero: 2.9 acts as 2); J = 0
%         returns w unchanged
%   flag  boundary rule, matching the extension DYX2 used: 0 periodic,
%         1 whole-point symmetric, 2 half-point symmetric (mirrored detail
%         coefficients change sign); truncated toward zero like J, so 2.5
%         acts as 2
%
%   Layout of level j (j = 0 ... J-1), whose block is the top-left
%   M/2^j-by-N/2^j corner, with m = M/2^(j+1) and k = N/2^(j+1):
%     rows 1:m,      columns 1:k        approximation of level j (for the
%                                       coarsest level, from w; otherwise
%                                       rebuilt by the level below)
%     rows 1:m,      columns k+1:2k     lowpass down columns, highpass along rows
%     rows m+1:2m,   columns 1:k        highpass down columns, lowpass along rows
%     rows m+1:2m,   columns k+1:2k     highpass both ways
%   Levels run from the coarsest; each synthesises every column of its
%   block and then every row, with the one-level synthesis of IDYX.
%
%   The filters are used as given: for an orthonormal pair under flag 0 the
%   synthesis filters are the analysis filters reversed in time.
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
%   Memory: besides w and the M-by-N result, a call takes 2*max(M,N)
%   doubles of work memory on one thread and 2*(T+1)*max(M,N) on T > 1
%   threads. A level on an m-row block may instead run in one sweep, which
%   reads its coefficients and writes its block once: shared among threads,
%   or on one thread for filters of up to 16 taps once the block and its
%   coefficients (16*m*n bytes for an m-by-n block) outgrow the processor's
%   last-level cache. While it runs it takes at most
%   (2*L+12)*m + T*(max(32,L+11)*m + 4*L) doubles more (L the filter
%   length, T = 1 on one thread), and a level sweeps only when that is at
%   most a quarter of the image (M*N/4). So a call's peak is w, the result
%   and at most 2*(T+1)*max(M,N) + M*N/4 doubles; on one thread
%   2*max(M,N) + (2*L+44)*M + 4*L doubles.
%
%   Example:
%     y = idyx2([5 1; 2 0], [1 1]/sqrt(2), [-1 1]/sqrt(2), 1, 0)
%     % gives [1 2; 3 4] to rounding
%
%   Errors: the identifier (err.identifier) beside each message, in the
%   order of the checks; err.message is "idyx2: " followed by the message.
%     idyx2:wrongInputCount       "Exactly five inputs required"
%     idyx2:tooManyOutputs        "Too many output arguments"
%     idyx2:wNotMatrix
%       "Input w must be a matrix" (an array of more than two dimensions)
%     idyx2:wNotFullDouble        "Input w must be a full double array"
%     idyx2:wNotReal              "Input w must be real"
%     idyx2:wTooLarge
%       "Input w must have fewer than 2^31 rows and columns"
%     idyx2:lengthTooShort
%       "Vector length must be greater than 1." (M, then N)
%     idyx2:notDyadic
%       "Image is not dyadic upto the specified scale---use smaller J."
%       (M, then N)
%     idyx2:JOutOfRange
%       "Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use smaller J."
%     idyx2:filtersNotFullDouble  "Filters must be full double arrays"
%     idyx2:filtersNotVectors
%       "Filters must be vectors" (a matrix or an array of more dimensions)
%     idyx2:filtersNotReal        "Filters must be real"
%     idyx2:filterLengthsDiffer   "Filters must be the same length"
%     idyx2:filtersTooLong        "Filters must have fewer than 2^31 taps"
%     idyx2:badSymmetryFlag       "Symmetry flag must be 0, 1, or 2"
%
%   See also DYX2, ADYX2, IDYX.
