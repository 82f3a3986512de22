function message_cases (name)
  % Checks every message of the plug-in called name against the one table of
  % the messages of all the plug-ins. Each row names the plug-ins that
  % answer a call alike, the call's inputs, how many outputs it asks for, the
  % message and its mnemonic; the call must fail with exactly
  % "<name>: <message>", as Octave shows it, and the identifier
  % "<name>:<mnemonic>", and the help of name must list that identifier
  % beside the message.
  rows = table ();
  text = help (name);
  checked = 0;
  for k = 1:size (rows, 1)
    [names, args, nout, message, mnemonic] = rows{k, :};
    if (! any (strcmp (name, strsplit (names, ' '))))
      continue;
    end
    shown = [name ': ' message];
    id = [name ':' mnemonic];
    if (nout > 1)
      try
        out = cell (1, nout);
        [out{:}] = feval (name, args{:});
        error ('%s: %d outputs were accepted', name, nout);
      catch err
        assert (err.message, shown);
        assert (err.identifier, id);
      end
    else
      expect_error (@() feval (name, args{:}), shown, id);
    end
    listed = ['(^|\s)' regexptranslate('escape', id) '\s+"' regexptranslate('escape', message) '"'];
    assert (! isempty (regexp (text, listed, 'once')), ...
            '%s: the help does not list %s beside "%s"', name, id, message);
    checked++;
  end
  assert (checked > 0, 'no messages of %s in the table', name);
end

function rows = table ()
  x = (1:8)';
  h0 = [1 1]; h1 = [1 -1];
  m23 = [1 2 3; 4 5 6];
  X = reshape (1:16, 4, 4)';
  A = reshape (1:12, 3, 4);
  A3 = reshape (1:24, 2, 3, 4);
  one_d = 'dyx idyx adyx aidyx';
  two_d = 'dyx2 idyx2 adyx2 aidyx2';
  J1 = 'Input J must be an integer between 0 and log2(n)';
  J2 = 'Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use smaller J.';
  not_dyadic = 'Image is not dyadic upto the specified scale---use smaller J.';
  flag = 'Symmetry flag must be 0, 1, or 2';
  rows = {
    % The 1-D plug-ins, in the order of their checks. dyx, idyx and aidyx
    % read J and check the length against it before the filters; adyx takes powers
    % of two only and checks the filters before J.
    one_d,       {x, h0, h1, 1},              1, 'Exactly five inputs required', 'wrongInputCount'
    one_d,       {x, h0, h1, 1, 0},           2, 'Too many output arguments', 'tooManyOutputs'
    one_d,       {x', h0, h1, 1, 0},          1, 'Input x must be a column vector', 'xNotColumn'
    one_d,       {x' + 1i, h0, h1, 1, 0},     1, 'Input x must be a column vector', 'xNotColumn'
    'dyx idyx aidyx', {x + 1i, h0, h1, 1, 0},      1, 'Input x must be real', 'xNotReal'
    'adyx',      {x + 1i, h0, h1, 1, 0},      1, 'Input w must be real', 'wNotReal'
    'dyx idyx aidyx', {single(x), h0, h1, 1, 0},   1, 'Input x must be a full double array', 'xNotFullDouble'
    'adyx',      {single(x), h0, h1, 1, 0},   1, 'Input w must be a full double array', 'wNotFullDouble'
    'dyx idyx aidyx', {sparse(x), h0, h1, 1, 0},   1, 'Input x must be a full double array', 'xNotFullDouble'
    'adyx',      {sparse(x), h0, h1, 1, 0},   1, 'Input w must be a full double array', 'wNotFullDouble'
    one_d,       {1, h0, h1, -1, 0},          1, 'Vector length must be greater than 1.', 'lengthTooShort'
    one_d,       {1, h0, h1, 1, 0},           1, 'Vector length must be greater than 1.', 'lengthTooShort'
    'adyx',      {(1:6)', h0, h1, 1, 0},      1, 'Vector length must be power of 2.', 'lengthNotPowerOfTwo'
    'dyx idyx aidyx', {x, h0, h1, 4, 0},           1, not_dyadic, 'notDyadic'
    'adyx',      {x, h0, h1, 4, 0},           1, J1, 'JOutOfRange'
    one_d,       {x, h0, h1, -1, 0},          1, J1, 'JOutOfRange'
    one_d,       {x, h0, h1, NaN, 0},         1, J1, 'JOutOfRange'
    one_d,       {x, h0, h1, {}, 0},          1, J1, 'JOutOfRange'
    'dyx idyx aidyx', {x, h0, [1 2 3 4], -1, 0},   1, J1, 'JOutOfRange'
    'adyx',      {x, h0, [1 2 3 4], -1, 0},   1, 'Filters must be the same length', 'filterLengthsDiffer'
    'dyx idyx aidyx', {x, h0, [1 2 3 4], 9, 0},    1, not_dyadic, 'notDyadic'
    'adyx',      {x, h0, [1 2 3 4], 9, 0},    1, 'Filters must be the same length', 'filterLengthsDiffer'
    one_d,       {x, h0, [1 2 3 4], 1, 0},    1, 'Filters must be the same length', 'filterLengthsDiffer'
    one_d,       {x, int8(h0), h1, 1, 0},     1, 'Filters must be full double arrays', 'filtersNotFullDouble'
    one_d,       {x, h0, h1, 1, 3},           1, flag, 'badSymmetryFlag'
    one_d,       {x, h0, h1, 1, -1},          1, flag, 'badSymmetryFlag'
    one_d,       {x, h0, h1, 1, NaN},         1, flag, 'badSymmetryFlag'
    % Inputs that would ask another question: data of more dimensions (its
    % later dimensions count as columns), filters that are no vectors,
    % complex filters.
    one_d,       {cat(3, x, x), h0, h1, 1, 0},          1, 'Input x must be a column vector', 'xNotColumn'
    one_d,       {ones(8, 2, 2), h0, h1, 1, 0},         1, 'Input x must be a column vector', 'xNotColumn'
    one_d,       {cat(3, x, x) + 1i, h0, h1, 1, 0},     1, 'Input x must be a column vector', 'xNotColumn'
    one_d,       {x, m23, -m23, 1, 0},                  1, 'Filters must be vectors', 'filtersNotVectors'
    one_d,       {x, h0, ones(2), 1, 0},                1, 'Filters must be vectors', 'filtersNotVectors'
    one_d,       {x, ones(3, 2), h1, 1, 0},             1, 'Filters must be vectors', 'filtersNotVectors'
    one_d,       {x, ones(1, 2, 2), [1 -1 1 -1], 1, 0}, 1, 'Filters must be vectors', 'filtersNotVectors'
    one_d,       {x, zeros(1, 0, 2), [], 1, 0},         1, 'Filters must be vectors', 'filtersNotVectors'
    one_d,       {x, ones(2) + 1i, h1, 1, 0},           1, 'Filters must be vectors', 'filtersNotVectors'
    one_d,       {x, [1 1] + 5i, h1, 1, 0},             1, 'Filters must be real', 'filtersNotReal'
    one_d,       {x, h0, [1; -1; 1; -1i], 1, 0},        1, 'Filters must be real', 'filtersNotReal'
    one_d,       {x, single(m23), h1, 1, 0},            1, 'Filters must be full double arrays', 'filtersNotFullDouble'
    'dyx idyx aidyx', {x, m23, m23, -1, 0},                  1, J1, 'JOutOfRange'
    'adyx',      {x, m23, m23, -1, 0},                  1, 'Filters must be vectors', 'filtersNotVectors'

    % The 2-D plug-ins, in the order of their checks.
    two_d,         {X, h0, h1, 1},                      1, 'Exactly five inputs required', 'wrongInputCount'
    two_d,         {X, h0, h1, 1, 0, 1},                1, 'Exactly five inputs required', 'wrongInputCount'
    two_d,         {X, h0, h1, 1, 0},                   2, 'Too many output arguments', 'tooManyOutputs'
    'dyx2 aidyx2', {X + 1i, h0, h1, 1, 0},              1, 'Input x must be real', 'xNotReal'
    'idyx2 adyx2', {X + 1i, h0, h1, 1, 0},              1, 'Input w must be real', 'wNotReal'
    'dyx2 aidyx2', {X * 1i, h0, h1, 1, 0},              1, 'Input x must be real', 'xNotReal'
    'idyx2 adyx2', {X * 1i, h0, h1, 1, 0},              1, 'Input w must be real', 'wNotReal'
    'dyx2 aidyx2', {int16(X), h0, h1, 1, 0},            1, 'Input x must be a full double array', 'xNotFullDouble'
    'idyx2 adyx2', {int16(X), h0, h1, 1, 0},            1, 'Input w must be a full double array', 'wNotFullDouble'
    'dyx2 aidyx2', {X > 2, h0, h1, 1, 0},               1, 'Input x must be a full double array', 'xNotFullDouble'
    'idyx2 adyx2', {X > 2, h0, h1, 1, 0},               1, 'Input w must be a full double array', 'wNotFullDouble'
    two_d,         {1:8, h0, h1, 1, 0},                 1, 'Vector length must be greater than 1.', 'lengthTooShort'
    two_d,         {(1:8)', h0, h1, 1, 0},              1, 'Vector length must be greater than 1.', 'lengthTooShort'
    two_d,         {zeros(8, 12), h0, h1, 3, 0},        1, not_dyadic, 'notDyadic'
    two_d,         {zeros(12, 8), h0, h1, 3, 0},        1, not_dyadic, 'notDyadic'
    two_d,         {zeros(8, 8), h0, h1, 4, 0},         1, not_dyadic, 'notDyadic'
    two_d,         {X, h0, h1, -1, 0},                  1, J2, 'JOutOfRange'
    two_d,         {X, h0, h1, NaN, 0},                 1, J2, 'JOutOfRange'
    two_d,         {X, [1 1 1 1], [1 -1 1 1 1 1], 1, 0}, 1, 'Filters must be the same length', 'filterLengthsDiffer'
    two_d,         {X, [1 1 1 1], h1, 1, 0},            1, 'Filters must be the same length', 'filterLengthsDiffer'
    two_d,         {X, h0, [-1 1 1], 1, 0},             1, 'Filters must be the same length', 'filterLengthsDiffer'
    two_d,         {X, h0, h1, 1, 3},                   1, flag, 'badSymmetryFlag'
    two_d,         {X, h0, h1, 1, -1},                  1, flag, 'badSymmetryFlag'
    % Inputs that would ask another question: arrays of more dimensions
    % (their slices would run side by side), filters that are no vectors,
    % complex filters.
    'dyx2 aidyx2', {cat(3, X, X), h0, h1, 1, 0},        1, 'Input x must be a matrix', 'xNotMatrix'
    'idyx2 adyx2', {cat(3, X, X), h0, h1, 1, 0},        1, 'Input w must be a matrix', 'wNotMatrix'
    'dyx2 aidyx2', {ones(4, 4, 1, 2), h0, h1, 1, 0},    1, 'Input x must be a matrix', 'xNotMatrix'
    'idyx2 adyx2', {ones(4, 4, 1, 2), h0, h1, 1, 0},    1, 'Input w must be a matrix', 'wNotMatrix'
    'dyx2 aidyx2', {zeros(4, 4, 0), h0, h1, 1, 0},      1, 'Input x must be a matrix', 'xNotMatrix'
    'idyx2 adyx2', {zeros(4, 4, 0), h0, h1, 1, 0},      1, 'Input w must be a matrix', 'wNotMatrix'
    'dyx2 aidyx2', {cat(3, X, X) + 1i, h0, h1, 1, 0},   1, 'Input x must be a matrix', 'xNotMatrix'
    'idyx2 adyx2', {cat(3, X, X) + 1i, h0, h1, 1, 0},   1, 'Input w must be a matrix', 'wNotMatrix'
    'dyx2 aidyx2', {cat(3, X, X), h0, h1, 9, 0},        1, 'Input x must be a matrix', 'xNotMatrix'
    'idyx2 adyx2', {cat(3, X, X), h0, h1, 9, 0},        1, 'Input w must be a matrix', 'wNotMatrix'
    two_d,         {X, m23, -m23, 1, 0},                1, 'Filters must be vectors', 'filtersNotVectors'
    two_d,         {X, h0, ones(2), 1, 0},              1, 'Filters must be vectors', 'filtersNotVectors'
    two_d,         {X, ones(1, 2, 2), [1 -1 1 -1], 1, 0}, 1, 'Filters must be vectors', 'filtersNotVectors'
    two_d,         {X, ones(2) + 1i, h1, 1, 0},         1, 'Filters must be vectors', 'filtersNotVectors'
    two_d,         {X, [1 1] + 5i, h1, 1, 0},           1, 'Filters must be real', 'filtersNotReal'
    two_d,         {X, h0, [1; -1; 1; -1i], 1, 0},      1, 'Filters must be real', 'filtersNotReal'
    two_d,         {X, m23, m23, -1, 0},                1, J2, 'JOutOfRange'

    % colmul, in the order of its checks.
    'colmul', {A, (1:4)', [2; 4]},                1, 'Exactly four inputs required', 'wrongInputCount'
    'colmul', {A, (1:4)', [2; 4], 0},             2, 'Too many output arguments', 'tooManyOutputs'
    'colmul', {A, 1:4, [2; 4], 0},                1, 'Input x must be a column vector', 'xNotColumn'
    'colmul', {A, (1:4)' + 1i, [2 4], 0},         1, 'Input x must be real', 'xNotReal'
    'colmul', {A, (1:4)', [2 4], 2},              1, 'Gamma must be a column vector', 'gammaNotColumn'
    'colmul', {A, (1:4)', [2; 4], 2},             1, 'Flag must be 0 or 1', 'badFlag'
    'colmul', {A, (1:4)', [2; 4], NaN},           1, 'Flag must be 0 or 1', 'badFlag'
    'colmul', {A, (1:4)', [2; 4], []},            1, 'Flag must be 0 or 1', 'badFlag'
    'colmul', {single(A), (1:4)', [2; 4], 0},     1, 'Input A must be a full double array', 'ANotFullDouble'
    'colmul', {sparse(A), (1:4)', [2; 4], 0},     1, 'Input A must be a full double array', 'ANotFullDouble'
    'colmul', {A, int32((1:4)'), [2; 4], 0},      1, 'Input x must be a full double array', 'xNotFullDouble'
    'colmul', {A, (1:4)', uint8([2; 4]), 0},      1, 'Input gamma must be a full double array', 'gammaNotFullDouble'
    'colmul', {eye(2), [5; 7], 2 + 9i, 0},        1, 'Input gamma must be real', 'gammaNotReal'
    'colmul', {A, (1:3)', [2; 4] * 1i, 1},        1, 'Input gamma must be real', 'gammaNotReal'
    'colmul', {A, (1:4)', single([2; 4] * 1i), 0}, 1, 'Input gamma must be a full double array', 'gammaNotFullDouble'
    'colmul', {A, (1:3)', [2; 4], 0},             1, 'Dimensions of A and x do not match', 'sizeMismatch'
    'colmul', {A, (1:4)', [2; 4], 1},             1, 'Dimensions of A'' and y do not match', 'transposedSizeMismatch'
    % Arrays of more dimensions: an A of more is the matrix of its columns,
    % a gamma or an x of more is refused.
    'colmul', {A3, (1:12)', 13, 0},                        1, 'Gamma entries must be column numbers of A', 'badGammaEntry'
    'colmul', {A, (1:4)', cat(3, [2; 4], [1; 1]), 0},      1, 'Gamma must be a column vector', 'gammaNotColumn'
    'colmul', {A, (1:4)', ones(4, 2, 2), 0},               1, 'Gamma must be a column vector', 'gammaNotColumn'
    'colmul', {A, cat(3, (1:4)', (1:4)'), [2; 4], 0},      1, 'Input x must be a column vector', 'xNotColumn'
    % A matrix without rows or columns under flag 1: an entry must still
    % name a column.
    'colmul', {zeros(0, 0), zeros(0, 1), 1, 1},            1, 'Gamma entries must be column numbers of A', 'badGammaEntry'

    % tarvex, in the order of its checks.
    'tarvex', {},                          1, 'One and only one input required.', 'wrongInputCount'
    'tarvex', {[1; 2]},                    2, 'Too many output arguments.', 'tooManyOutputs'
    'tarvex', {1:8},                       1, 'Vector length must be greater than 1.', 'lengthTooShort'
    'tarvex', {(1:6)'},                    1, 'Vector length must be power of 2.', 'lengthNotPowerOfTwo'
    'tarvex', {[1; 2; 3] + 1i},            1, 'Vector length must be power of 2.', 'lengthNotPowerOfTwo'
    'tarvex', {[1; 2; 3; 4] + 1i},         1, 'Input must be real.', 'XNotReal'
    'tarvex', {single([1; 2; 3; 4])},      1, 'Input X must be a full double array', 'XNotFullDouble'
    'tarvex', {sparse([1; 2; 3; 4])},      1, 'Input X must be a full double array', 'XNotFullDouble'
    % An array of more dimensions: its row count is the length.
    'tarvex', {ones(1, 8, 2)},             1, 'Vector length must be greater than 1.', 'lengthTooShort'
    'tarvex', {ones(6, 2, 2)},             1, 'Vector length must be power of 2.', 'lengthNotPowerOfTwo'
    'tarvex', {ones(4, 2, 2) + 1i},        1, 'Input must be real.', 'XNotReal'

    % dyxshrink, in the order of its checks.
    'dyxshrink', {x, 1},                      1, 'Three or seven inputs required', 'wrongInputCount'
    'dyxshrink', {x, 1, 1, 1},                1, 'Three or seven inputs required', 'wrongInputCount'
    'dyxshrink', {x, 1, 1, x, 1, x},          1, 'Three or seven inputs required', 'wrongInputCount'
    'dyxshrink', {x, 1, 1},                   2, 'Too many output arguments', 'tooManyOutputs'
    'dyxshrink', {x, 1, 1, x, 1, x, 0},       3, 'Too many output arguments', 'tooManyOutputs'
    'dyxshrink', {single(x), 1, 1},           1, 'Input c must be a full double array', 'cNotFullDouble'
    'dyxshrink', {sparse(x), 1, 1},           1, 'Input c must be a full double array', 'cNotFullDouble'
    'dyxshrink', {x > 2, 1, 1},               1, 'Input c must be a full double array', 'cNotFullDouble'
    'dyxshrink', {cat(3, X, X), 1, 1},        1, 'Input c must be a matrix', 'cNotMatrix'
    'dyxshrink', {x, int8(1), 1},             1, 'Input t must be a full double array', 'tNotFullDouble'
    'dyxshrink', {x, true, 1},                1, 'Input t must be a full double array', 'tNotFullDouble'
    'dyxshrink', {x, 1 + 1i, 1},              1, 'Input t must be real', 'tNotReal'
    'dyxshrink', {x, [1 2 3], 4},             1, 'Input J must be an integer from 0 to 31 with 2^J dividing the length of a column or the rows and columns of an image', 'JNotDyadic'
    'dyxshrink', {x, 1, -1},                  1, 'Input J must be an integer from 0 to 31 with 2^J dividing the length of a column or the rows and columns of an image', 'JNotDyadic'
    'dyxshrink', {x, 1, NaN},                 1, 'Input J must be an integer from 0 to 31 with 2^J dividing the length of a column or the rows and columns of an image', 'JNotDyadic'
    'dyxshrink', {zeros(8, 12), 1, 3},        1, 'Input J must be an integer from 0 to 31 with 2^J dividing the length of a column or the rows and columns of an image', 'JNotDyadic'
    'dyxshrink', {x', 1, 1},                  1, 'Input J must be an integer from 0 to 31 with 2^J dividing the length of a column or the rows and columns of an image', 'JNotDyadic'
    'dyxshrink', {x, [1 2 3], 2},             1, 'Input t must be a scalar or hold one threshold per level', 'tWrongCount'
    'dyxshrink', {x, [], 2},                  1, 'Input t must be a scalar or hold one threshold per level', 'tWrongCount'
    'dyxshrink', {x, [1 -1], 2},              1, 'Thresholds must be finite and non-negative', 'badThreshold'
    'dyxshrink', {x, Inf, 2},                 1, 'Thresholds must be finite and non-negative', 'badThreshold'
    'dyxshrink', {x, NaN, 0},                 1, 'Thresholds must be finite and non-negative', 'badThreshold'
    % Its step form, after the checks it shares with the plain one.
    'dyxshrink', {x, -1, 1, x, 1, x, 0},      1, 'Thresholds must be finite and non-negative', 'badThreshold'
    'dyxshrink', {x + 1i, 1, 1, x, 1, x, 0},  1, 'Input c must be real in the step form', 'cNotRealInStep'
    'dyxshrink', {x, 1, 1, x + 1i, 1, x, 0},  1, 'Inputs g and x0 must be real full double arrays of the size of c', 'stepArrayMismatch'
    'dyxshrink', {x, 1, 1, x, 1, single(x), 0}, 1, 'Inputs g and x0 must be real full double arrays of the size of c', 'stepArrayMismatch'
    'dyxshrink', {x, 1, 1, x', 1, x, 0},      1, 'Inputs g and x0 must be real full double arrays of the size of c', 'stepArrayMismatch'
    'dyxshrink', {x, 1, 1, sparse(x), 1, x, 0}, 1, 'Inputs g and x0 must be real full double arrays of the size of c', 'stepArrayMismatch'
    'dyxshrink', {x, 1, 1, x, [1 1], x, 0},   1, 'Inputs s and beta must be finite real scalars', 'badStepScalar'
    'dyxshrink', {x, 1, 1, x, 1, x, Inf},     1, 'Inputs s and beta must be finite real scalars', 'badStepScalar'
    'dyxshrink', {x, 1, 1, x, 1i, x, 0},      1, 'Inputs s and beta must be finite real scalars', 'badStepScalar'
    'dyxshrink', {x, 1, 1, x, int8(1), x, 0}, 1, 'Inputs s and beta must be finite real scalars', 'badStepScalar'
  };
  % colmul's entries that name no column of A, under both flags, and over a
  % matrix without rows under flag 1.
  gamma = 'Gamma entries must be column numbers of A';
  for bad = {0, 5, -1, NaN, Inf, [1; 2; 7]}
    rows(end+1, :) = {'colmul', {A, (1:4)', bad{1}, 0}, 1, gamma, 'badGammaEntry'};
    rows(end+1, :) = {'colmul', {A, (1:3)', bad{1}, 1}, 1, gamma, 'badGammaEntry'};
  end
  for bad = {-5, 4, 1e6, 0, NaN, [1; 4]}
    rows(end+1, :) = {'colmul', {zeros(0, 3), zeros(0, 1), bad{1}, 1}, 1, gamma, 'badGammaEntry'};
  end
end
