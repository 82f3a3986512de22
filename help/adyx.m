% ADYX  Adjoint (transpose) of the forward 1-D wavelet transform DYX.
%
%   y = adyx(w, h0, h1, J, flag)
%
%   w     real double column of n coefficients in the layout DYX produces,
%         n a power of two (n > 1): DYX also takes other multiples of 2^J,
%         ADYX does not ("Vector length must be power of 2."); the
%         messages name it w, and x where it is no column ("Input x must be
%         a column vector")
%   h0    lowpass analysis filter, the one passed to DYX (row or column
%         vector of L real taps)
%   h1    highpass analysis filter (the same length L as h0)
%   J     number of levels, 0 <= J <= log2(n) (truncated toward zero: 2.9
%         acts as 2); J = 0 returns w unchanged
%   flag  boundary extension of the forward transform: 0 periodic,
%         1 whole-point symmetric (mirror about the end samples),
%         2 half-point symmetric (the end samples repeat); truncated toward
%         zero like J, so 2.5 acts as 2
%
%   y = F'*w, where F is the matrix of dyx(., h0, h1, J, flag) on n samples,
%   for every filter length, odd ones included: sum(adyx(w, ...) .* x)
%   equals sum(w .* dyx(x, ...)) to rounding. Iterative solvers use the
%   pair as an operator and its exact transpose.
%
%   NaN and Inf under flags 1 and 2: near either end of a level, each output
%   adds up every coefficient pair within a filter's reach, each times the
%   sum of the taps that join it to that output, and that sum is 0 where no
%   tap does. Since 0*Inf is NaN, a NaN or Inf coefficient near an end also
%   makes NaN the outputs next to it that do not depend on it, up to
%   floor(L/2)+1 of them at that end of the level (and so on through the
%   finer levels): adyx([0 0 Inf 0]', [1 1], [1 -1], 1, 1) gives
%   [-Inf Inf NaN NaN]', where the transpose's column for w(3) is
%   [-1 1 0 0]'. With finite coefficients those terms are zeros. Flag 0,
%   ADYX2 and the Linux i386 build spread each coefficient through its own
%   taps alone and give [-Inf Inf 0 0]'.
%
%   Coefficient layout of w, with n_j = n/2^j:
%     w(1 : n_J)              approximation of level J
%     w(n_J+1 : 2*n_J)        detail of level J
%     w(2*n_J+1 : 4*n_J)      detail of level J-1
%     ...
%     w(n/2+1 : n)            detail of level 1
%   The levels run from the coarsest to the finest, each one replacing the
%   leading 2*n_j entries by the transpose of that level's analysis.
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
%     y = adyx([1 2 3 4]', [1 1], [1 -1], 2, 0)   % gives [-4 2 -1 7]'
%
%   Errors: the identifier (err.identifier) beside each message, in the
%   order of the checks; err.message is "adyx: " followed by the message.
%     adyx:wrongInputCount       "Exactly five inputs required"
%     adyx:tooManyOutputs        "Too many output arguments"
%     adyx:xNotColumn            "Input x must be a column vector"
%     adyx:wNotFullDouble        "Input w must be a full double array"
%     adyx:wNotReal              "Input w must be real"
%     adyx:wTooLarge
%       "Input w must have fewer than 2^31 rows and columns"
%     adyx:lengthTooShort        "Vector length must be greater than 1."
%     adyx:lengthNotPowerOfTwo   "Vector length must be power of 2."
%     adyx:filtersNotFullDouble  "Filters must be full double arrays"
%     adyx:filtersNotVectors
%       "Filters must be vectors" (a matrix or an array of more dimensions)
%     adyx:filtersNotReal        "Filters must be real"
%     adyx:filterLengthsDiffer   "Filters must be the same length"
%     adyx:filtersTooLong        "Filters must have fewer than 2^31 taps"
%     adyx:JOutOfRange
%       "Input J must be an integer between 0 and log2(n)"
%     adyx:badSymmetryFlag       "Symmetry flag must be 0, 1, or 2"
%
%   See also DYX, IDYX, ADYX2.
