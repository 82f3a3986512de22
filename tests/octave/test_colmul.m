% colmul as Octave loads it from build/mex: both products against Octave's
% own, the help example, the messages in order, help.
rand ('seed', 42);
for trial = 1:20
  M = randi (30); N = randi (30); K = randi (40);
  A = randn (M, N);
  g = randi (N, K, 1);
  x = randn (N, 1);
  y = randn (M, 1);
  assert (colmul (A, x, g, 0), A(:, g) * x(g), 1e-12);
  assert (colmul (A, y, g, 1), A(:, g)' * y, 1e-12);
end

A = reshape (1:12, 3, 4);
assert (colmul (A, (1:4)', [2; 4], 0), [48 54 60]');
assert (colmul (A, [1 1 1]', [2; 4], 1), [15 33]');
assert (colmul (A, (1:4)', [], 0), [0 0 0]');
assert (colmul (A, (1:4)', zeros (0, 1), 0), [0 0 0]');
assert (size (colmul (A, (1:3)', zeros (0, 1), 1)), [0 1]);
assert (colmul (A, (1:4)', [2 2; 2 9; 4 9], 0), [56 64 72]');
assert (colmul (A, (1:4)', 2.7, 0.9), [8 10 12]');
assert (colmul (reshape (1:12, 4, 3), (1:4)', 2.5, 1), 90);
assert (colmul (A + 5i, (1:4)', [2; 4], 0), [48 54 60]');
assert (size (colmul (zeros (0, 4), (1:4)', [1; 2], 0)), [0 1]);
assert (colmul (zeros (0, 4), zeros (0, 1), [1; 3], 1), [0; 0]);

% Arrays of more dimensions: an A of more is the matrix of its columns, as
% A(:, g) indexes it; a gamma or an x of more is refused.
A3 = reshape (1:24, 2, 3, 4);
for trial = 1:5
  g = randi (12, 4, 1);
  assert (colmul (A3, (1:12)', g, 0), A3(:, g) * (1:12)'(g));
  assert (colmul (A3, [1; -2], g, 1), A3(:, g)' * [1; -2]);
end
% A matrix without rows under flag 1: the entries that name a column.
assert (colmul (zeros (0, 3), zeros (0, 1), [1; 3.5; 0.5], 1), [0; 0; 0]);

% Every message (those of gamma, x and A of more dimensions among them),
% from the table shared by the plug-in tests.
message_cases ('colmul');

text = help ('colmul');
assert (! isempty (strfind (text, 'y = colmul(A, x, gamma, 0)')));
disp ('test_colmul: all checks passed');
