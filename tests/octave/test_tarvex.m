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

% Every message, from the table shared by the plug-in tests.
message_cases ('tarvex');

text = help ('tarvex');
assert (! isempty (strfind (text, 'y = tarvex(X)')));
disp ('test_tarvex: all checks passed');
