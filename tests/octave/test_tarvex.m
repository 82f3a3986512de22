% tarvex as Octave loads it from build/mex: known transforms, the square of
% the transform, the help example, the messages in order, help.
assert (tarvex ([3; 5]), [8; -2]);
assert (tarvex ([1 2 3 4]'), [6 8 4 2]');
T = tarvex (eye (8));
assert (T(:, 1), [1 -1 -1 -1 1 -1 1 1]');
assert (T, T');
assert (size (tarvex (zeros (4, 0))), [4 0]);

rand ('seed', 7);
for n = 2 .^ (1:10)
  X = randi ([-100 100], n, 3);
  assert (tarvex (tarvex (X)), n * X);   % exact
  T = tarvex (eye (n));
  assert (all (abs (T(:)) == 1) && isequal (T, T'));
end

% An array of more dimensions is transformed column by column and keeps its
% dimensions; its row count is the length.
X3 = randi ([-9 9], 4, 3, 2);
Y3 = tarvex (X3);
assert (size (Y3), [4 3 2]);
assert (Y3(:, :), tarvex (X3(:, :)));
assert (size (tarvex (ones (4, 4, 2))), [4 4 2]);
assert (size (tarvex (zeros (4, 0, 2))), [4 0 2]);
expect_error (@() tarvex (ones (1, 8, 2)), 'tarvex: Vector length must be greater than 1.');
expect_error (@() tarvex (ones (6, 2, 2)), 'tarvex: Vector length must be power of 2.');
expect_error (@() tarvex (ones (4, 2, 2) + 1i), 'tarvex: Input must be real.');

expect_error (@() tarvex (), 'tarvex: One and only one input required.');
expect_error (@() tarvex (1:8), 'tarvex: Vector length must be greater than 1.');
expect_error (@() tarvex ((1:6)'), 'tarvex: Vector length must be power of 2.');
expect_error (@() tarvex ([1; 2; 3] + 1i), 'tarvex: Vector length must be power of 2.');
expect_error (@() tarvex ([1; 2; 3; 4] + 1i), 'tarvex: Input must be real.');
expect_error (@() tarvex (single ([1; 2; 3; 4])), 'tarvex: Input X must be a full double array');
expect_error (@() tarvex (sparse ([1; 2; 3; 4])), 'tarvex: Input X must be a full double array');
try
  [a, b] = tarvex ([1; 2]);
  error ('two outputs were accepted');
catch err
  assert (err.message, 'tarvex: Too many output arguments.');
end

text = help ('tarvex');
assert (! isempty (strfind (text, 'y = tarvex(X)')));
disp ('test_tarvex: all checks passed');
