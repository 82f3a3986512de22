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

% Every message, from the table shared by the plug-in tests.
message_cases ('dyx2');

% In the whole 2-D family (dyx2, idyx2, adyx2, aidyx2), a row with a column, and a
% 1x1 pair, are filter vectors.
h0 = [1 1]; h1 = [1 -1];
for name = {'dyx2', 'idyx2', 'adyx2', 'aidyx2'}
  assert (feval (name{1}, X, h0', h1, 1, 0), feval (name{1}, X, h0, h1, 1, 0));
  assert (size (feval (name{1}, X, 2, -1, 1, 0)), [4 4]);
end

text = help ('dyx2');
assert (! isempty (strfind (text, 'y = dyx2(x, h0, h1, J, flag)')));
disp ('test_dyx2: all checks passed');
