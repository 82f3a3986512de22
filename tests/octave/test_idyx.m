% idyx as Octave loads it from build/mex: results, round trips, messages, help.
h0 = [0.5 0.5]; h1 = [-0.5 0.5];
x = (1:8)';
for flag = 0:2
  assert (idyx ([10 26 4 4 1 1 1 1]', h0, h1, 2, flag), x);
  assert (idyx ([36 16 4 4 1 1 1 1]', h0, h1, 3, flag), x);
end
assert (idyx ([36 16 4 4 1 1 1 1]', h0, h1, 1, 0), [17.5 18.5 7.5 8.5 1.5 2.5 1.5 2.5]');
assert (idyx ([10 26 4 4 1 1 1 1]', h0, h1', 2.7, 0), x);
assert (idyx (x, h0, h1, 0, 1), x);

% dyx followed by idyx gives the signal back, for every J, with the
% reconstructing pairs under the flags each supports.
s3 = sqrt (3);
d4 = [1+s3, 3+s3, 3-s3, 1-s3] / (4*sqrt (2));
d4h = d4(4:-1:1) .* [1 -1 1 -1];
banks = {d4, d4h, fliplr(d4), fliplr(d4h), [0]; ...
         [-1 2 6 2 -1]/8, [-1/2 1 -1/2 0 0], [1/2 1 1/2 0 0], [-1 -2 6 -2 -1]/8, [0 1]; ...
         [-1/8 1/8 1 1 1/8 -1/8], [0 0 -1 1 0 0], [0 0 1/2 1/2 0 0], [-1 -1 8 -8 1 1]/16, [0 2]};
signal = sin ((1:32)' / 3) + cos ((1:32)' .^ 2);
for b = 1:rows (banks)
  [a0, a1, s0, s1, flags] = banks{b, :};
  for flag = flags
    for J = 0:5
      y = idyx (dyx (signal, a0, a1, J, flag), s0, s1, J, flag);
      assert (y, signal, 1e-13);
    end
  end
end
% Not reversing the orthonormal synthesis filters does not reconstruct.
assert (max (abs (idyx (dyx (signal, d4, d4h, 3, 0), d4, d4h, 3, 0) - signal)) > 1e-2);

% Every message, from the table shared by the plug-in tests.
message_cases ('idyx');

text = help ('idyx');
assert (! isempty (strfind (text, 'y = idyx(x, h0, h1, J, flag)')));
disp ('test_idyx: all checks passed');
