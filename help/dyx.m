% DYX  Forward discrete wavelet transform of a real column vector.
%
%   y = dyx(x, h0, h1, J, flag)
%
%   x     real double column vector of n samples, n a multiple of 2^J (n > 1)
%   h0    lowpass analysis filter (row or column vector of L real taps)
%   h1    highpass analysis filter (the same length L as h0)
%   J     number of levels, 0 <= J <= the number of times n halves evenly
%         (truncated toward zero: 2.7 acts as 2); J = 0 returns x unchanged
%   flag  boundary extension: 0 periodic, 1 whole-point symmetric
%         (mirror about the end samples), 2 half-point symmetric (the end
%         samples repeat); truncated toward zero like J, so 2.5 acts as 2
%
%   One level filters the signal with h0 and h1 and keeps every second
%   output: y(i+1) = sum_m h0(m+1) * x~(2i + floor(L/2) - m), likewise h1 for
%   the detail half. Only the approximation is transformed again.
%
%   Coefficient layout of y (n/2^J approximation values, n/2^j detail
%   values of level j):
%     y = [approx level J; detail level J; detail level J-1; ...; detail level 1]
%   DYX2 lays out images the same way in both directions.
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
%   Example:
%     y = dyx((1:8)', [1 1], [1 -1], 2, 0)   % gives [10 26 4 4 1 1 1 1]'
%
%   Errors: the identifier (err.identifier) beside each message, in the
%   order of the checks; err.message is "dyx: " followed by the message.
%     dyx:wrongInputCount       "Exactly five inputs required"
%     dyx:tooManyOutputs        "Too many output arguments"
%     dyx:xNotColumn            "Input x must be a column vector"
%     dyx:xNotFullDouble        "Input x must be a full double array"
%     dyx:xNotReal              "Input x must be real"
%     dyx:xTooLarge
%       "Input x must have fewer than 2^31 rows and columns"
%     dyx:lengthTooShort        "Vector length must be greater than 1."
%     dyx:notDyadic
%       "Image is not dyadic upto the specified scale---use smaller J."
%     dyx:JOutOfRange
%       "Input J must be an integer between 0 and log2(n)"
%     dyx:filtersNotFullDouble  "Filters must be full double arrays"
%     dyx:filtersNotVectors
%       "Filters must be vectors" (a matrix or an array of more dimensions)
%     dyx:filtersNotReal        "Filters must be real"
%     dyx:filterLengthsDiffer   "Filters must be the same length"
%     dyx:filtersTooLong        "Filters must have fewer than 2^31 taps"
%     dyx:badSymmetryFlag       "Symmetry flag must be 0, 1, or 2"
%
%   See also IDYX, ADYX, DYX2.
