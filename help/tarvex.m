% TARVEX  Real noiselet transform of every column of a matrix.
%
%   y = tarvex(X)
%
%   X  n-by-c real double matrix, n a power of two (n >= 2); each column is
%      transformed on its own, and an n-by-0 X gives an n-by-0 result. The
%      length n is the row count: a row vector is read as columns of one
%      sample and refused with "Vector length must be greater than 1."
%      (pass X(:) or X.' to transform it as one column). An array of more
%      dimensions is transformed as the matrix of its columns, X(:, :), and
%      the result keeps the dimensions of X
%
%   The transform is a network of log2(n) stages of sums and differences,
%   without multiplications or normalisation. Its n-by-n matrix T has
%   entries +1 and -1 and is symmetric, and T*T = n*eye(n), so
%   tarvex(tarvex(X)) equals n*X (exactly for integer data of moderate size).
%   The first stage pairs entries j and n+1-j, giving their sum at j and
%   their difference (lower minus upper) at n+1-j; every later stage pairs
%   each entry of the upper half with one of the lower half, giving the
%   difference at the lower index and the sum at the upper one.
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
%     y = tarvex([1 2 3 4]')      % gives [6 8 4 2]'
%     T = tarvex(eye(8));         % T(:, 1) is [1 -1 -1 -1 1 -1 1 1]'
%
%   Errors: the identifier (err.identifier) beside each message, in the
%   order of the checks; err.message is "tarvex: " followed by the message.
%     tarvex:wrongInputCount      "One and only one input required."
%     tarvex:tooManyOutputs       "Too many output arguments."
%     tarvex:lengthTooShort       "Vector length must be greater than 1."
%     tarvex:lengthNotPowerOfTwo  "Vector length must be power of 2."
%     tarvex:XNotReal             "Input must be real."
%     tarvex:XNotFullDouble       "Input X must be a full double array"
%     tarvex:XTooLarge
%       "Input X must have fewer than 2^31 rows and columns"
