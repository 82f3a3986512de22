% dyx2 as Octave loads it from build/mex: the layout examples, messages, help.
X = reshape (1:16, 4, 4)';
assert (dyx2 (X, [1 1], [1 -1], 1, 0), [14 22 2 2; 46 54 2 2; 8 8 0 0; 8 8 0 0]);
assert (dyx2 (X, [1 1], [1 -1]', 2, 1), [136 16 2 2; 64 0 2 2; 8 8 0 0; 8 8 0 0]);
assert (dyx2 (X, [1 1], [1 -1], 2.9, 2.5), [136 16 2 2; 64 0 2 2; 8 8 0 0; 8 8 0 0]);
r = 1 / sqrt (2);
assert (dyx2 ([1 2; 3 4], [r r], [r -r], 1, 1), [5 1; 2 0], 1e-14);
assert (dyx2 (X, [r r], [r -r], 2, 0), [34 4 1 1; 16 0 1 1; 4 4 0 0; 4 4 0 0], 1e-13);
assert (dyx2 (X, [1 0 0 0], [0 0 0 1], 1, 0), [11 9 12 10; 3 1 4 2; 15 13 16 14; 7 5 8 6]);
assert (dyx2 (X, [1 0 0 0], [0 0 0 1], 1, 1), [11 11 10 10; 11 11 10 10; 7 7 6 6; 7 7 6 6]);
assert (dyx2 (X, [1 0 0 0], [0 0 0 1], 1, 2), [11 12 9 10; 15 16 13 14; 3 4 1 2; 7 8 5 6]);
assert (dyx2 (X, [1 1], [1 -1], 0, 0), X);
assert (dyx2 (X, [], [], 1, 0), zeros (4));

expect_error (@() dyx2 (X, [1 1], [1 -1], 1), 'dyx2: Exactly five inputs required');
expect_error (@() dyx2 (X + 1i, [1 1], [1 -1], 1, 0), 'dyx2: Input x must be real');
expect_error (@() dyx2 (int16 (X), [1 1], [1 -1], 1, 0), 'dyx2: Input x must be a full double array');
expect_error (@() dyx2 (1:8, [1 1], [1 -1], 1, 0), 'dyx2: Vector length must be greater than 1.');
expect_error (@() dyx2 (zeros (8, 12), [1 1], [1 -1], 3, 0), 'dyx2: Image is not dyadic upto the specified scale---use smaller J.');
expect_error (@() dyx2 (X, [1 1], [1 -1], -1, 0), 'dyx2: Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use smaller J.');
expect_error (@() dyx2 (X, [1 1 1 1], [1 -1 1 1 1 1], 1, 0), 'dyx2: Filters must be the same length');
expect_error (@() dyx2 (X, [1 1], [1 -1], 1, 3), 'dyx2: Symmetry flag must be 0, 1, or 2');

% The 2-D family (dyx2, idyx2, adyx2) on inputs that would ask another
% question: arrays of more dimensions (their slices would run side by side),
% filters that are no vectors, complex filters; each with its exact outcome.
h0 = [1 1]; h1 = [1 -1];
m23 = [1 2 3; 4 5 6];
cases = {
  cat(3, X, X),      h0,            h1,              1,  'must be a matrix'
  ones(4, 4, 1, 2),  h0,            h1,              1,  'must be a matrix'
  zeros(4, 4, 0),    h0,            h1,              1,  'must be a matrix'
  cat(3, X, X) + 1i, h0,            h1,              1,  'must be a matrix'
  cat(3, X, X),      h0,            h1,              9,  'must be a matrix'
  X,                 m23,           -m23,            1,  'Filters must be vectors'
  X,                 h0,            ones(2),         1,  'Filters must be vectors'
  X,                 ones(1, 2, 2), [1 -1 1 -1],     1,  'Filters must be vectors'
  X,                 ones(2) + 1i,  h1,              1,  'Filters must be vectors'
  X,                 [1 1] + 5i,    h1,              1,  'Filters must be real'
  X,                 h0,            [1; -1; 1; -1i], 1,  'Filters must be real'
  X,                 m23,           m23,             -1, 'Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use smaller J.'
};
names = {'dyx2', 'x'; 'idyx2', 'w'; 'adyx2', 'w'};
for p = 1:rows (names)
  [name, d] = names{p, :};
  for k = 1:rows (cases)
    [data, g0, g1, J, message] = cases{k, :};
    if (strncmp (message, 'must', 4))
      message = ['Input ' d ' ' message];
    end
    expect_error (@() feval (name, data, g0, g1, J, 0), [name ': ' message]);
  end
  assert (feval (name, X, h0', h1, 1, 0), feval (name, X, h0, h1, 1, 0));
  assert (size (feval (name, X, 2, -1, 1, 0)), [4 4]);
end

text = help ('dyx2');
assert (! isempty (strfind (text, 'y = dyx2(x, h0, h1, J, flag)')));
disp ('test_dyx2: all checks passed');
