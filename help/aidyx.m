% AIDYX  Exact transpose of the inverse 1-D wavelet transform IDYX.
%
%   c = aidyx(x, h0, h1, J, flag)
%
%   x     real double column of n samples, n a multiple of 2^J (n > 1)
%   h0    lowpass synthesis filter, the one passed to IDYX (row or column
%         vector of L real taps)
%   h1    highpass synthesis filter (the same length L as h0)
%   J     number of levels, 0 <= J <= the number of times n halves evenly
%         (truncated toward zero: 2.7 acts as 2); J = 0 returns x unchanged
%   flag  the boundary rule of IDYX: 0 periodic, 1 whole-point symmetric,
%         2 half-point symmetric; truncated toward zero like J
%
%   c = S'*x, where S is the matrix of idyx(., h0, h1, J, flag) on n
%   coefficients, for every n IDYX takes, every flag and every filter
%   length, odd ones included: sum(aidyx(x, ...) .* c) equals
%   sum(x .* idyx(c, ...)) to rounding. A solver with a synthesis prior
%   (x = S*c, c sparse) uses the pair as its operator and exact transpose.
%   With a biorthogonal bank the transpose of the inverse is not the
%   forward transform: only AIDYX gives it under flags 1 and 2.
%
%   Coefficient layout of c: that of DYX, with n_j = n/2^j:
%     c(1 : n_J)              approximation of level J
%     c(n_J+1 : 2*n_J)        detail of level J
%     ...
%     c(n/2+1 : n)            detail of level 1
%   The levels run finest first, each the transpose of one synthesis level
%   of IDYX: it correlates its samples with h0 and h1 and keeps every other
%   output, and near the ends it adds back what IDYX's boundary rule folded
%   in there.
%
%   NaN and Inf under flag 1 on levels of 8 samples or fewer (with L = 2,
%   6, 10, ...): each output there adds up every sample within reach, each
%   times the sum of the taps that join it to that output, 0 where none
%   does, so a NaN or Inf sample makes NaN the outputs of that level next
%   to it too (0*Inf is NaN).
%
%   Threads: one by default. setenv('WAVELET_TOOLBOX_THREADS', '8') lets each
%   later call use up to 8 threads (capped to the cores the session may run
%   on) on inputs large enough to gain; the results are bit for bit those of
%   one thread (a NaN may differ in its sign bit). Unset, empty, 0, 1 or a
%   value that is no whole number means one thread. The variable is read on
%   every call and never causes an error.
%
%   Example:
%     s = [0.5 0.5]; t = [-0.5 0.5];
%     c = aidyx((1:8)', s, t, 2, 1)
%     % gives [2.5 6.5 1 1 0.5 0.5 0.5 0.5]'
%     x = rand(8, 1); d = rand(8, 1);
%     sum(aidyx(x, s, t, 2, 1) .* d) - sum(x .* idyx(d, s, t, 2, 1))
%     % zero to rounding
%
%   Errors: the identifier (err.identifier) beside each message, in the
%   order of the checks; err.message is "aidyx: " followed by the message.
%   The messages name the samples x, as IDYX's name its input.
%     aidyx:wrongInputCount       "Exactly five inputs required"
%     aidyx:tooManyOutputs        "Too many output arguments"
%     aidyx:xNotColumn            "Input x must be a column vector"
%     aidyx:xNotFullDouble        "Input x must be a full double array"
%     aidyx:xNotReal              "Input x must be real"
%     aidyx:xTooLarge
%       "Input x must have fewer than 2^31 rows and columns"
%     aidyx:lengthTooShort        "Vector length must be greater than 1."
%     aidyx:notDyadic
%       "Image is not dyadic upto the specified scale---use smaller J."
%     aidyx:JOutOfRange
%       "Input J must be an integer between 0 and log2(n)"
%     aidyx:filtersNotFullDouble  "Filters must be full double arrays"
%     aidyx:filtersNotVectors
%       "Filters must be vectors" (a matrix or an array of more dimensions)
%     aidyx:filtersNotReal        "Filters must be real"
%     aidyx:filterLengthsDiffer   "Filters must be the same length"
%     aidyx:filtersTooLong        "Filters must have fewer than 2^31 taps"
%     aidyx:badSymmetryFlag       "Symmetry flag must be 0, 1, or 2"
%
%   See also IDYX, DYX, ADYX, AIDYX2.
