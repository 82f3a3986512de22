% dyx as Octave loads it from build/mex: results, messages in order, help.
x = (1:8)';
h0 = [1 1]; h1 = [1 -1];
assert (dyx (x, h0, h1, 1, 0), [3 7 11 15 1 1 1 1]');
assert (dyx (x, h0, h1, 2, 0), [10 26 4 4 1 1 1 1]');
assert (dyx (x, h0, h1, 3, 0), [36 16 4 4 1 1 1 1]');
assert (dyx (x, h0, h1, 2.7, 1), [10 26 4 4 1 1 1 1]');
assert (dyx (x, h0, h1, 0, 2), x);
assert (dyx ((1:6)', h0, h1, 1, 0), [3 7 11 1 1 1]');
xs = (10:10:80)';
assert (dyx (xs, [1 0 0 0], [0 0 0 1], 1, 0), [30 50 70 10 80 20 40 60]');
assert (dyx (xs, [1 0 0 0], [0 0 0 1], 1, 1), [30 50 70 70 20 20 40 60]');
assert (dyx (xs, [1 0 0 0]', [0 0 0 1], 1, 2), [30 50 70 80 10 20 40 60]');

expect_error (@() dyx (x, h0, h1, 1), 'dyx: Exactly five inputs required');
expect_error (@() dyx (x', h0, h1, 1, 0), 'dyx: Input x must be a column vector');
expect_error (@() dyx (x + 1i, h0, h1, 1, 0), 'dyx: Input x must be real');
expect_error (@() dyx (single (x), h0, h1, 1, 0), 'dyx: Input x must be a full double array');
expect_error (@() dyx (sparse (x), h0, h1, 1, 0), 'dyx: Input x must be a full double array');
expect_error (@() dyx (1, h0, h1, -1, 0), 'dyx: Vector length must be greater than 1.');
expect_error (@() dyx (x, h0, h1, 4, 0), 'dyx: Image is not dyadic upto the specified scale---use smaller J.');
expect_error (@() dyx (x, h0, [1 2 3 4], -1, 0), 'dyx: Input J must be an integer between 0 and log2(n)');
expect_error (@() dyx (x, h0, h1, NaN, 0), 'dyx: Input J must be an integer between 0 and log2(n)');
expect_error (@() dyx (x, h0, h1, {}, 0), 'dyx: Input J must be an integer between 0 and log2(n)');
expect_error (@() dyx (x, h0, [1 2 3 4], 1, 0), 'dyx: Filters must be the same length');
expect_error (@() dyx (x, int8 (h0), h1, 1, 0), 'dyx: Filters must be full double arrays');
expect_error (@() dyx (x, h0, h1, 1, 3), 'dyx: Symmetry flag must be 0, 1, or 2');
expect_error (@() dyx (x, h0, h1, 1, NaN), 'dyx: Symmetry flag must be 0, 1, or 2');

% The 1-D family (dyx, idyx, adyx) on inputs that would ask another
% question: data of more dimensions (its later dimensions count as columns),
% filters that are no vectors, complex filters; each with its exact outcome.
m23 = [1 2 3; 4 5 6];
cases = {
  cat(3, x, x),      h0,             h1,              1, 'Input x must be a column vector'
  ones(8, 2, 2),     h0,             h1,              1, 'Input x must be a column vector'
  cat(3, x, x) + 1i, h0,             h1,              1, 'Input x must be a column vector'
  x,                 m23,            -m23,            1, 'Filters must be vectors'
  x,                 h0,             ones(2),         1, 'Filters must be vectors'
  x,                 ones(3, 2),     h1,              1, 'Filters must be vectors'
  x,                 ones(1, 2, 2),  [1 -1 1 -1],     1, 'Filters must be vectors'
  x,                 zeros(1, 0, 2), [],              1, 'Filters must be vectors'
  x,                 ones(2) + 1i,   h1,              1, 'Filters must be vectors'
  x,                 [1 1] + 5i,     h1,              1, 'Filters must be real'
  x,                 h0,             [1; -1; 1; -1i], 1, 'Filters must be real'
  x,                 single(m23),    h1,              1, 'Filters must be full double arrays'
};
for name = {'dyx', 'idyx', 'adyx'}
  for k = 1:rows (cases)
    [data, g0, g1, J, message] = cases{k, :};
    expect_error (@() feval (name{1}, data, g0, g1, J, 0), [name{1} ': ' message]);
  end
  % The filters come after J in dyx and idyx, before it in adyx.
  if (strcmp (name{1}, 'adyx'))
    expect_error (@() adyx (x, m23, m23, -1, 0), 'adyx: Filters must be vectors');
  else
    expect_error (@() feval (name{1}, x, m23, m23, -1, 0), [name{1} ': Input J must be an integer between 0 and log2(n)']);
  end
  % A row with a column, and a 1x1 pair, are vectors.
  assert (feval (name{1}, x, h0', h1, 1, 0), feval (name{1}, x, h0, h1, 1, 0));
  assert (size (feval (name{1}, x, 2, -1, 1, 0)), [8 1]);
end

try
  [a, b] = dyx (x, h0, h1, 1, 0);
  error ('two outputs were accepted');
catch err
  assert (err.message, 'dyx: Too many output arguments');
end

text = help ('dyx');
assert (! isempty (strfind (text, 'y = dyx(x, h0, h1, J, flag)')));
disp ('test_dyx: all checks passed');
