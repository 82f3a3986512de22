function message_cases (name)
  % Checks every message of the plug-in called name against the one table of
  % the messages of all eight plug-ins. Each row names the plug-ins that
  % answer a call alike, the call's inputs, how many outputs it asks for and
  % the message; the call must fail with exactly "<name>: <message>", as
  % Octave shows it.
  rows = table ();
  checked = 0;
  for k = 1:size (rows, 1)
    [names, args, nout, message] = rows{k, :};
    if (! any (strcmp (name, strsplit (names, ' '))))
      continue;
    end
    shown = [name ': ' message];
    if (nout == 2)
      try
        [a, b] = feval (name, args{:});
        error ('%s: two outputs were accepted', name);
      catch err
        assert (err.message, shown);
      end
    else
      expect_error (@() feval (name, args{:}), shown);
    end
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
  one_d = 'dyx idyx adyx';
  two_d = 'dyx2 idyx2 adyx2';
  J1 = 'Input J must be an integer between 0 and log2(n)';
  J2 = 'Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use smaller J.';
  not_dyadic = 'Image is not dyadic upto the specified scale---use smaller J.';
  flag = 'Symmetry flag must be 0, 1, or 2';
  rows = {
    % The 1-D plug-ins, in the order of their checks. dyx and idyx read J
    % and check the length against it before the filters; adyx takes powers
    % of two only and checks the filters before J.
    one_d,       {x, h0, h1, 1},              1, 'Exactly five inputs required'
    one_d,       {x, h0, h1, 1, 0},           2, 'Too many output arguments'
    one_d,       {x', h0, h1, 1, 0},          1, 'Input x must be a column vector'
    one_d,       {x' + 1i, h0, h1, 1, 0},     1, 'Input x must be a column vector'
    'dyx idyx',  {x + 1i, h0, h1, 1, 0},      1, 'Input x must be real'
    'adyx',      {x + 1i, h0, h1, 1, 0},      1, 'Input w must be real'
    'dyx idyx',  {single(x), h0, h1, 1, 0},   1, 'Input x must be a full double array'
    'adyx',      {single(x), h0, h1, 1, 0},   1, 'Input w must be a full double array'
    'dyx idyx',  {sparse(x), h0, h1, 1, 0},   1, 'Input x must be a full double array'
    'adyx',      {sparse(x), h0, h1, 1, 0},   1, 'Input w must be a full double array'
    one_d,       {1, h0, h1, -1, 0},          1, 'Vector length must be greater than 1.'
    one_d,       {1, h0, h1, 1, 0},           1, 'Vector length must be greater than 1.'
    'adyx',      {(1:6)', h0, h1, 1, 0},      1, 'Vector length must be power of 2.'
    'dyx idyx',  {x, h0, h1, 4, 0},           1, not_dyadic
    'adyx',      {x, h0, h1, 4, 0},           1, J1
    one_d,       {x, h0, h1, -1, 0},          1, J1
    one_d,       {x, h0, h1, NaN, 0},         1, J1
    one_d,       {x, h0, h1, {}, 0},          1, J1
    'dyx idyx',  {x, h0, [1 2 3 4], -1, 0},   1, J1
    'adyx',      {x, h0, [1 2 3 4], -1, 0},   1, 'Filters must be the same length'
    'dyx idyx',  {x, h0, [1 2 3 4], 9, 0},    1, not_dyadic
    'adyx',      {x, h0, [1 2 3 4], 9, 0},    1, 'Filters must be the same length'
    one_d,       {x, h0, [1 2 3 4], 1, 0},    1, 'Filters must be the same length'
    one_d,       {x, int8(h0), h1, 1, 0},     1, 'Filters must be full double arrays'
    one_d,       {x, h0, h1, 1, 3},           1, flag
    one_d,       {x, h0, h1, 1, -1},          1, flag
    one_d,       {x, h0, h1, 1, NaN},         1, flag
    % Inputs that would ask another question: data of more dimensions (its
    % later dimensions count as columns), filters that are no vectors,
    % complex filters.
    one_d,       {cat(3, x, x), h0, h1, 1, 0},          1, 'Input x must be a column vector'
    one_d,       {ones(8, 2, 2), h0, h1, 1, 0},         1, 'Input x must be a column vector'
    one_d,       {cat(3, x, x) + 1i, h0, h1, 1, 0},     1, 'Input x must be a column vector'
    one_d,       {x, m23, -m23, 1, 0},                  1, 'Filters must be vectors'
    one_d,       {x, h0, ones(2), 1, 0},                1, 'Filters must be vectors'
    one_d,       {x, ones(3, 2), h1, 1, 0},             1, 'Filters must be vectors'
    one_d,       {x, ones(1, 2, 2), [1 -1 1 -1], 1, 0}, 1, 'Filters must be vectors'
    one_d,       {x, zeros(1, 0, 2), [], 1, 0},         1, 'Filters must be vectors'
    one_d,       {x, ones(2) + 1i, h1, 1, 0},           1, 'Filters must be vectors'
    one_d,       {x, [1 1] + 5i, h1, 1, 0},             1, 'Filters must be real'
    one_d,       {x, h0, [1; -1; 1; -1i], 1, 0},        1, 'Filters must be real'
    one_d,       {x, single(m23), h1, 1, 0},            1, 'Filters must be full double arrays'
    'dyx idyx',  {x, m23, m23, -1, 0},                  1, J1
    'adyx',      {x, m23, m23, -1, 0},                  1, 'Filters must be vectors'

    % The 2-D plug-ins, in the order of their checks.
    two_d,         {X, h0, h1, 1},                      1, 'Exactly five inputs required'
    two_d,         {X, h0, h1, 1, 0, 1},                1, 'Exactly five inputs required'
    two_d,         {X, h0, h1, 1, 0},                   2, 'Too many output arguments'
    'dyx2',        {X + 1i, h0, h1, 1, 0},              1, 'Input x must be real'
    'idyx2 adyx2', {X + 1i, h0, h1, 1, 0},              1, 'Input w must be real'
    'dyx2',        {X * 1i, h0, h1, 1, 0},              1, 'Input x must be real'
    'idyx2 adyx2', {X * 1i, h0, h1, 1, 0},              1, 'Input w must be real'
    'dyx2',        {int16(X), h0, h1, 1, 0},            1, 'Input x must be a full double array'
    'idyx2 adyx2', {int16(X), h0, h1, 1, 0},            1, 'Input w must be a full double array'
    'dyx2',        {X > 2, h0, h1, 1, 0},               1, 'Input x must be a full double array'
    'idyx2 adyx2', {X > 2, h0, h1, 1, 0},               1, 'Input w must be a full double array'
    two_d,         {1:8, h0, h1, 1, 0},                 1, 'Vector length must be greater than 1.'
    two_d,         {(1:8)', h0, h1, 1, 0},              1, 'Vector length must be greater than 1.'
    two_d,         {zeros(8, 12), h0, h1, 3, 0},        1, not_dyadic
    two_d,         {zeros(12, 8), h0, h1, 3, 0},        1, not_dyadic
    two_d,         {zeros(8, 8), h0, h1, 4, 0},         1, not_dyadic
    two_d,         {X, h0, h1, -1, 0},                  1, J2
    two_d,         {X, h0, h1, NaN, 0},                 1, J2
    two_d,         {X, [1 1 1 1], [1 -1 1 1 1 1], 1, 0}, 1, 'Filters must be the same length'
    two_d,         {X, [1 1 1 1], h1, 1, 0},            1, 'Filters must be the same length'
    two_d,         {X, h0, [-1 1 1], 1, 0},             1, 'Filters must be the same length'
    two_d,         {X, h0, h1, 1, 3},                   1, flag
    two_d,         {X, h0, h1, 1, -1},                  1, flag
    % Inputs that would ask another question: arrays of more dimensions
    % (their slices would run side by side), filters that are no vectors,
    % complex filters.
    'dyx2',        {cat(3, X, X), h0, h1, 1, 0},        1, 'Input x must be a matrix'
    'idyx2 adyx2', {cat(3, X, X), h0, h1, 1, 0},        1, 'Input w must be a matrix'
    'dyx2',        {ones(4, 4, 1, 2), h0, h1, 1, 0},    1, 'Input x must be a matrix'
    'idyx2 adyx2', {ones(4, 4, 1, 2), h0, h1, 1, 0},    1, 'Input w must be a matrix'
    'dyx2',        {zeros(4, 4, 0), h0, h1, 1, 0},      1, 'Input x must be a matrix'
    'idyx2 adyx2', {zeros(4, 4, 0), h0, h1, 1, 0},      1, 'Input w must be a matrix'
    'dyx2',        {cat(3, X, X) + 1i, h0, h1, 1, 0},   1, 'Input x must be a matrix'
    'idyx2 adyx2', {cat(3, X, X) + 1i, h0, h1, 1, 0},   1, 'Input w must be a matrix'
    'dyx2',        {cat(3, X, X), h0, h1, 9, 0},        1, 'Input x must be a matrix'
    'idyx2 adyx2', {cat(3, X, X), h0, h1, 9, 0},        1, 'Input w must be a matrix'
    two_d,         {X, m23, -m23, 1, 0},                1, 'Filters must be vectors'
    two_d,         {X, h0, ones(2), 1, 0},              1, 'Filters must be vectors'
    two_d,         {X, ones(1, 2, 2), [1 -1 1 -1], 1, 0}, 1, 'Filters must be vectors'
    two_d,         {X, ones(2) + 1i, h1, 1, 0},         1, 'Filters must be vectors'
    two_d,         {X, [1 1] + 5i, h1, 1, 0},           1, 'Filters must be real'
    two_d,         {X, h0, [1; -1; 1; -1i], 1, 0},      1, 'Filters must be real'
    two_d,         {X, m23, m23, -1, 0},                1, J2

    % colmul, in the order of its checks.
    'colmul', {A, (1:4)', [2; 4]},                1, 'Exactly four inputs required'
    'colmul', {A, (1:4)', [2; 4], 0},             2, 'Too many output arguments'
    'colmul', {A, 1:4, [2; 4], 0},                1, 'Input x must be a column vector'
    'colmul', {A, (1:4)' + 1i, [2 4], 0},         1, 'Input x must be real'
    'colmul', {A, (1:4)', [2 4], 2},              1, 'Gamma must be a column vector'
    'colmul', {A, (1:4)', [2; 4], 2},             1, 'Flag must be 0 or 1'
    'colmul', {A, (1:4)', [2; 4], NaN},           1, 'Flag must be 0 or 1'
    'colmul', {A, (1:4)', [2; 4], []},            1, 'Flag must be 0 or 1'
    'colmul', {single(A), (1:4)', [2; 4], 0},     1, 'Input A must be a full double array'
    'colmul', {sparse(A), (1:4)', [2; 4], 0},     1, 'Input A must be a full double array'
    'colmul', {A, int32((1:4)'), [2; 4], 0},      1, 'Input x must be a full double array'
    'colmul', {A, (1:4)', uint8([2; 4]), 0},      1, 'Input gamma must be a full double array'
    'colmul', {A, (1:3)', [2; 4], 0},             1, 'Dimensions of A and x do not match'
    'colmul', {A, (1:4)', [2; 4], 1},             1, 'Dimensions of A'' and y do not match'
    % Arrays of more dimensions: an A of more is the matrix of its columns,
    % a gamma or an x of more is refused.
    'colmul', {A3, (1:12)', 13, 0},                        1, 'Gamma entries must be column numbers of A'
    'colmul', {A, (1:4)', cat(3, [2; 4], [1; 1]), 0},      1, 'Gamma must be a column vector'
    'colmul', {A, (1:4)', ones(4, 2, 2), 0},               1, 'Gamma must be a column vector'
    'colmul', {A, cat(3, (1:4)', (1:4)'), [2; 4], 0},      1, 'Input x must be a column vector'
    % A matrix without rows or columns under flag 1: an entry must still
    % name a column.
    'colmul', {zeros(0, 0), zeros(0, 1), 1, 1},            1, 'Gamma entries must be column numbers of A'

    % tarvex, in the order of its checks.
    'tarvex', {},                          1, 'One and only one input required.'
    'tarvex', {[1; 2]},                    2, 'Too many output arguments.'
    'tarvex', {1:8},                       1, 'Vector length must be greater than 1.'
    'tarvex', {(1:6)'},                    1, 'Vector length must be power of 2.'
    'tarvex', {[1; 2; 3] + 1i},            1, 'Vector length must be power of 2.'
    'tarvex', {[1; 2; 3; 4] + 1i},         1, 'Input must be real.'
    'tarvex', {single([1; 2; 3; 4])},      1, 'Input X must be a full double array'
    'tarvex', {sparse([1; 2; 3; 4])},      1, 'Input X must be a full double array'
    % An array of more dimensions: its row count is the length.
    'tarvex', {ones(1, 8, 2)},             1, 'Vector length must be greater than 1.'
    'tarvex', {ones(6, 2, 2)},             1, 'Vector length must be power of 2.'
    'tarvex', {ones(4, 2, 2) + 1i},        1, 'Input must be real.'
  };
  % colmul's entries that name no column of A, under both flags, and over a
  % matrix without rows under flag 1.
  gamma = 'Gamma entries must be column numbers of A';
  for bad = {0, 5, -1, NaN, Inf, [1; 2; 7]}
    rows(end+1, :) = {'colmul', {A, (1:4)', bad{1}, 0}, 1, gamma};
    rows(end+1, :) = {'colmul', {A, (1:3)', bad{1}, 1}, 1, gamma};
  end
  for bad = {-5, 4, 1e6, 0, NaN, [1; 4]}
    rows(end+1, :) = {'colmul', {zeros(0, 3), zeros(0, 1), bad{1}, 1}, 1, gamma};
  end
end
