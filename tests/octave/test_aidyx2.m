% aidyx2 as Octave loads it from build/mex: results, the transpose of idyx2,
% messages, help.
s = [0.5 0.5]; t = [-0.5 0.5];
for flag = 0:2
  assert (aidyx2 ([1 2; 3 4], s, t, 1, flag), [2.5 0.5; 1 0]);
end
assert (aidyx2 ([1 2 3 4; 5 6 7 8], s, t', 1.9, 2.5), [3.5 5.5 0.5 0.5; 2 2 0 0]);
X = magic (4);
assert (aidyx2 (X, s, t, 0, 1), X);

% The explicit transpose on non-square images: column q of idyx2's matrix
% is idyx2 of unit image q.
for flag = 0:2
  for L = [1 4 7]
    g0 = sin (1:L); g1 = cos ((1:L) .^ 2);
    for sz = [8 4; 4 12]'
      M = sz(1); N = sz(2); J = 2;
      S = zeros (M * N);
      for q = 1:M*N
        e = zeros (M, N); e(q) = 1;
        S(:, q) = reshape (idyx2 (e, g0, g1, J, flag), [], 1);
      end
      V = sin (reshape (1:M*N, M, N) .^ 2);
      assert (reshape (aidyx2 (V, g0, g1, J, flag), [], 1), S' * V(:), 1e-12);
    end
  end
end

% <aidyx2(X), W> = <X, idyx2(W)> with dyxfilters' synthesis filters, on a
% non-square image, under every flag; where the bank reconstructs, adyx2
% with its analysis pair undoes aidyx2.
X = sin (reshape (1:48*32, 48, 32) / 7);
W = cos (reshape (1:48*32, 48, 32) .^ 2);
for name = {'haar', 'db3', 'bior2.2', 'cdf9/7', 'bior3.5'}
  [h0, h1, g0, g1, flags] = dyxfilters (name{1});
  for flag = 0:2
    for J = [1 3]
      left = sum (sum (aidyx2 (X, g0, g1, J, flag) .* W));
      right = sum (sum (X .* idyx2 (W, g0, g1, J, flag)));
      assert (abs (left - right) < 1e-11 * max (1, abs (right)), ...
              '%s flag %d J %d: %g', name{1}, flag, J, left - right);
      if (any (flags == flag))
        assert (adyx2 (aidyx2 (X, g0, g1, J, flag), h0, h1, J, flag), X, 1e-12);
      end
    end
  end
end

% Every message, from the table shared by the plug-in tests.
message_cases ('aidyx2');

text = help ('aidyx2');
assert (! isempty (strfind (text, 'C = aidyx2(X, h0, h1, J, flag)')));
disp ('test_aidyx2: all checks passed');
