% adyx2 as Octave loads it from build/mex: the transpose of dyx2 on
% non-square images, the examples, messages, help.
h0 = [1 1]; h1 = [1 -1];
assert (adyx2 ([1 2; 3 4], h0, h1, 1, 0), [0 -4; -2 10]);
assert (adyx2 ([1 2; 3 4], h0, h1, 1.9, 2.5), [0 -4; -2 10]);
r = 1 / sqrt (2);
for flag = 0:2
  assert (adyx2 ([5 1; 2 0], [r r], [r -r], 1, flag), [1 2; 3 4], 1e-14);
end
W = reshape (1:32, 4, 8);
assert (adyx2 (W, h0, h1, 0, 1), W);

% sum(sum(adyx2(w) .* x)) = sum(sum(w .* dyx2(x))) for every flag, J and
% filter length, on images taller and wider than square.
rand ('seed', 4);
for dims = {[8 16], [32 8]}
  M = dims{1}(1); N = dims{1}(2);
  for L = 1:16
    for flag = 0:2
      for J = 0:3
        x = rand (M, N) - 0.5; w = rand (M, N) - 0.5;
        g0 = rand (1, L) - 0.5; g1 = rand (1, L) - 0.5;
        lhs = sum (sum (adyx2 (w, g0, g1, J, flag) .* x));
        rhs = sum (sum (w .* dyx2 (x, g0, g1, J, flag)));
        if (abs (lhs - rhs) > 1e-12 * max (1, abs (rhs)))
          error ('dot-product test: %dx%d L=%d flag=%d J=%d: %g vs %g', M, N, L, flag, J, lhs, rhs);
        end
      end
    end
  end
end

% Every message, from the table shared by the plug-in tests.
message_cases ('adyx2');

text = help ('adyx2');
assert (! isempty (strfind (text, 'y = adyx2(w, h0, h1, J, flag)')));
disp ('test_adyx2: all checks passed');
