% IDYX  Inverse discrete wavelet transform of a real column of coefficients.
%
%   y = idyx(x, h0, h1, J, flag)
%
%   x     real double column of n coefficients in the layout DYX produces,
%         n a multiple of 2^J (n > 1)
%   h0    lowpass synthesis filter, applied to the approximation
%         coefficients (row or column vector of L real taps)
%   h1    highpass synthesis filter, applied to the detail coefficients
%         (the same length L as h0)
%   J     number of levels, 0 <= J <= the number of times n halves evenly
%         (truncated toward zero: 2.7 acts as 2); J = 0 returns x unchanged
%   flag  boundary rule, matching the extension DYX used: 0 periodic,
%         1 whole-point symmetric (mirror about the end samples),
%         2 half-point symmetric (the end samples repeat; mirrored detail
%         coefficients change sign); truncated toward zero like J, so 2.5
%         acts as 2
%
%   Coefficient layout, with n_j = n/2^j:
%     x(1 : n_J)              approximation of level J
%     x(n_J+1 : 2*n_J)        detail of level J
%     x(2*n_J+1 : 4*n_J)      detail of level J-1
%     ...
%     x(n/2+1 : n)            detail of level 1
%   Levels are rebuilt from the coarsest: each one upsamples its
%   approximation and detail by two, filters them with h0 and h1 and adds
%   the results, giving the approximation of the next finer level.
%
%   The filters are used as given. To undo DYX pass synthesis filters that
%   match its analysis pair, for example an orthonormal pair reversed in
%   time under flag 0.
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
%     y = idyx([10 26 4 4 1 1 1 1]', [0.5 0.5], [-0.5 0.5], 2, 0)
%     % gives [1 2 3 4 5 6 7 8]', undoing dyx((1:8)', [1 1], [1 -1], 2, 0)
%
%   Errors: the identifier (err.identifier) beside each message, in the
%   order of the checks; err.message is "idyx: " followed by the message.
%     idyx:wrongInputCount       "Exactly five inputs required"
%     idyx:tooManyOutputs        "Too many output arguments"
%     idyx:xNotColumn            "Input x must be a column vector"
%     idyx:xNotFullDouble        "Input x must be a full double array"
%     idyx:xNotReal              "Input x must be real"
%     idyx:xTooLarge
%       "Input x must have fewer than 2^31 rows and columns"
%     idyx:lengthTooShort        "Vector length must be greater than 1."
%     idyx:notDyadic
%       "Image is not dyadic upto the specified scale---use smaller J."
%     idyx:JOutOfRange
%       "Input J must be an integer between 0 and log2(n)"
%     idyx:filtersNotFullDouble  "Filters must be full double arrays"
%     idyx:filtersNotVectors
%       "Filters must be vectors" (a matrix or an array of more dimensions)
%     idyx:filtersNotReal        "Filters must be real"
%     idyx:filterLengthsDiffer   "Filters must be the same length"
%     idyx:filtersTooLong        "Filters must have fewer than 2^31 taps"
%     idyx:badSymmetryFlag       "Symmetry flag must be 0, 1, or 2"
%   The Linux i386 build accepts only lengths that are powers of two
%   (idyx:lengthNotPowerOfTwo, "Vector length must be power of 2."),
%   checks the filters before J, and reports a J above log2(n) with the J
%   message.
%
%   See also DYX, ADYX, IDYX2.
