% aidyx as Octave loads it from build/mex: results, the transpose of idyx,
% messages, help.
s = [0.5 0.5]; t = [-0.5 0.5];
x = (1:8)';
for flag = 0:2
  assert (aidyx (x, s, t, 2, flag), [2.5 6.5 1 1 0.5 0.5 0.5 0.5]');
end
assert (aidyx (x, s, t', 2.7, 2.9), [2.5 6.5 1 1 0.5 0.5 0.5 0.5]');
assert (aidyx (x, s, t, 0, 1), x);

% The explicit transpose: column q of idyx's matrix is idyx of unit vector q.
for flag = 0:2
  for L = [1 4 7 10]
    g0 = sin (1:L); g1 = cos ((1:L) .^ 2);
    for n = [4 12 16]
      J = 2;
      S = zeros (n);
      for q = 1:n
        e = zeros (n, 1); e(q) = 1;
        S(:, q) = idyx (e, g0, g1, J, flag);
      end
      v = sin ((1:n)' .^ 2);
      assert (aidyx (v, g0, g1, J, flag), S' * v, 1e-12);
    end
  end
end

% <aidyx(x), c> = <x, idyx(c)> with the synthesis filters of dyxfilters'
% banks under the flags where they reconstruct, and under the others too.
signal = sin ((1:96)' / 3) + cos ((1:96)' .^ 2);
c = cos ((1:96)' / 5);
for name = {'haar', 'db4', 'sym5', 'coif2', 'bior2.2', 'cdf9/7', 'bior3.5', 'bior6.8'}
  [h0, h1, g0, g1, flags] = dyxfilters (name{1});
  for flag = 0:2
    for J = [1 3 5]
      left = sum (aidyx (signal, g0, g1, J, flag) .* c);
      right = sum (signal .* idyx (c, g0, g1, J, flag));
      assert (abs (left - right) < 1e-12 * max (1, abs (right)), ...
              '%s flag %d J %d: %g', name{1}, flag, J, left - right);
    end
    if (any (flags == flag))
      % Where the bank reconstructs, adyx with the analysis pair undoes it.
      assert (adyx (aidyx (signal(1:64), g0, g1, 4, flag), h0, h1, 4, flag), signal(1:64), 1e-12);
    end
  end
end

% Every message, from the table shared by the plug-in tests.
message_cases ('aidyx');

text = help ('aidyx');
assert (! isempty (strfind (text, 'c = aidyx(x, h0, h1, J, flag)')));
disp ('test_aidyx: all checks passed');
