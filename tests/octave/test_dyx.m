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

% Every message, from the table shared by the plug-in tests.
message_cases ('dyx');

% In the whole 1-D family (dyx, idyx, adyx), a row with a column, and a 1x1
% pair, are filter vectors.
for name = {'dyx', 'idyx', 'adyx'}
  assert (feval (name{1}, x, h0', h1, 1, 0), feval (name{1}, x, h0, h1, 1, 0));
  assert (size (feval (name{1}, x, 2, -1, 1, 0)), [8 1]);
end

text = help ('dyx');
assert (! isempty (strfind (text, 'y = dyx(x, h0, h1, J, flag)')));
disp ('test_dyx: all checks passed');
