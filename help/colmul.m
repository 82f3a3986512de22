% COLMUL  A matrix restricted to a list of its columns, times a vector.
%
%   y = colmul(A, x, gamma, 0)   computes  y = A(:, gamma) * x(gamma)
%   y = colmul(A, y, gamma, 1)   computes  y = A(:, gamma)' * y
%
%   A      M-by-N full double matrix; only its real part is used. An array
%          of more dimensions is the matrix of its columns, as A(:, gamma)
%          indexes it: M-by-N-by-P has the N*P columns of A(:, :)
%   x, y   real double column vector: N entries for flag 0 (only the
%          entries of the listed columns are read), M entries for flag 1
%   gamma  real column of K column numbers of A, used in order; repeats are
%          allowed (a column listed twice counts twice). [] and zeros(0,1)
%          are the empty list. A matrix with at least as many rows as
%          columns (a square one too) is accepted and only its first column
%          is used; an array of more than two dimensions is refused.
%   flag   0 for the plain product (M-by-1 result), 1 for the transposed
%          product (K-by-1 result); truncated toward zero, so 0.9 acts as 0
%          and 1.5 as 1
%
%   The submatrix A(:, gamma) is never formed. Entries that are not whole
%   numbers are truncated as follows: flag 0 uses column fix(g-1)+1, so 2.7
%   selects column 2; flag 1 takes the M elements of A(:) from element
%   fix((g-1)*M)+1 on, so 2.5 with M = 4 runs from the third element of
%   column 2 into column 3. Every entry must address elements inside A;
%   for an A without rows, where flag 1 reads nothing, each entry must
%   still name a column as under flag 0 (fix(g-1)+1 in 1 ... N).
%
%   Summation order (part of the result, identical on every platform):
%   flag 0 adds the listed columns into y in the order of gamma, starting
%   from zeros; flag 1 sums each dot product from the first row down,
%   starting from 0.
%
%   flag given as a logical scalar is read as 0 or 1; given as a
%   character, as its character code: '1' is flag 49 (an error). Pass
%   numbers.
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
%     A = reshape(1:12, 3, 4);
%     y = colmul(A, (1:4)', [2; 4], 0)    % gives [48 54 60]'
%     z = colmul(A, [1 1 1]', [2; 4], 1)  % gives [15 33]'
%
%   Errors: the identifier (err.identifier) beside each message, in the
%   order of the checks; err.message is "colmul: " followed by the message.
%     colmul:wrongInputCount         "Exactly four inputs required"
%     colmul:tooManyOutputs          "Too many output arguments"
%     colmul:xNotColumn              "Input x must be a column vector"
%     colmul:xNotReal                "Input x must be real"
%     colmul:gammaNotColumn          "Gamma must be a column vector"
%     colmul:badFlag                 "Flag must be 0 or 1"
%     colmul:ANotFullDouble          "Input A must be a full double array"
%     colmul:xNotFullDouble          "Input x must be a full double array"
%     colmul:gammaNotFullDouble      "Input gamma must be a full double array"
%     colmul:gammaNotReal            "Input gamma must be real"
%     colmul:ATooLarge
%       "Input A must have fewer than 2^31 rows and columns"
%     colmul:xTooLarge
%       "Input x must have fewer than 2^31 rows and columns"
%     colmul:gammaTooLarge
%       "Input gamma must have fewer than 2^31 rows and columns"
%     colmul:sizeMismatch
%       "Dimensions of A and x do not match" (flag 0)
%     colmul:transposedSizeMismatch
%       "Dimensions of A' and y do not match" (flag 1)
%     colmul:badGammaEntry
%       "Gamma entries must be column numbers of A"
