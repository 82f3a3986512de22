% DYX2  Separable forward wavelet transform of a real image.
%
%   y = dyx2(x, h0, h1, J, flag)
%
%   x     real double M-by-N matrix, M and N multiples of 2^J (both > 1)
%   h0    lowpass analysis filter (row or column vector of L real taps)
%   h1    highpass analysis filter (the same length L as h0)
%   J     number of levels, 0 <= J <= the number of times both M and N
%         halve evenly (truncated toward zero: 2.9 acts as 2); J = 0
%         returns x unchanged
%   flag  boundary extension: 0 periodic, 1 whole-point symmetric
%         (mirror about the end samples), 2 half-point symmetric (the end
%         samples repeat); truncated toward zero like J, so 2.5 acts as 2
%
%   Coefficient layout: level j (j = 0 ... J-1) transforms the top-left
%   M/2^j-by-N/2^j block of
%   y, first every column and then every row, with the one-level analysis of
%   DYX (n/2 lowpass values followed by n/2 highpass values). With
%   m = M/2^(j+1) and k = N/2^(j+1) the block ends as
%     rows 1:m,      columns 1:k        lowpass both ways: the approximation,
%                                       transformed again by level j+1
%     rows 1:m,      columns k+1:2k     lowpass down columns, highpass along rows
%     rows m+1:2m,   columns 1:k        highpass down columns, lowpass along rows
%     rows m+1:2m,   columns k+1:2k     highpass both ways
%   After J levels the top-left M/2^J-by-N/2^J block is the approximation.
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
%   Memory: besides x and the M-by-N result, a call on T threads takes
%   2*(T+1)*max(M,N) doubles of work memory (2*max(M,N) on one thread) and,
%   for its first level, (T+2)*(L+2)*M doubles more, which it uses only
%   when that is at most a quarter of the image (M*N/4), L the filter
%   length, and when the call runs on several threads or x and the result
%   together exceed the processor's last-level cache: the first level then
%   reads x and writes the result once.
%
%   Example:
%     y = dyx2([1 2; 3 4], [1 1]/sqrt(2), [1 -1]/sqrt(2), 1, 0)
%     % gives [5 1; 2 0] to rounding
%
%   Errors: the identifier (err.identifier) beside each message, in the
%   order of the checks; err.message is "dyx2: " followed by the message.
%     dyx2:wrongInputCount       "Exactly five inputs required"
%     dyx2:tooManyOutputs        "Too many output arguments"
%     dyx2:xNotMatrix
%       "Input x must be a matrix" (an array of more than two dimensions)
%     dyx2:xNotFullDouble        "Input x must be a full double array"
%     dyx2:xNotReal              "Input x must be real"
%     dyx2:xTooLarge
%       "Input x must have fewer than 2^31 rows and columns"
%     dyx2:lengthTooShort
%       "Vector length must be greater than 1." (M, then N)
%     dyx2:notDyadic
%       "Image is not dyadic upto the specified scale---use smaller J."
%       (M, then N)
%     dyx2:JOutOfRange
%       "Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use smaller J."
%     dyx2:filtersNotFullDouble  "Filters must be full double arrays"
%     dyx2:filtersNotVectors
%       "Filters must be vectors" (a matrix or an array of more dimensions)
%     dyx2:filtersNotReal        "Filters must be real"
%     dyx2:filterLengthsDiffer   "Filters must be the same length"
%     dyx2:filtersTooLong        "Filters must have fewer than 2^31 taps"
%     dyx2:badSymmetryFlag       "Symmetry flag must be 0, 1, or 2"
%
%   See also IDYX2, ADYX2, DYX.
