% adyx as Octave loads it from build/mex: the transpose of dyx, the
% examples, messages in order, help.
w = [1 2 3 4]';
h0 = [1 1]; h1 = [1 -1];
assert (adyx (w, h0, h1, 1, 0), [-2 4 -2 6]');
assert (adyx (w, h0, h1, 2, 0), [-4 2 -1 7]');
assert (adyx (w, h0, h1, 2.9, 2.5), [-4 2 -1 7]');
assert (adyx (w, h0, h1, 0, 1), w);
assert (adyx ([3 7 11 15 1 1 1 1]', h0, h1, 1, 0), 2 * (1:8)');
assert (adyx ((1:8)', [1 0 0 0], [0 0 0 1], 1, 1), [0 11 1 7 2 8 7 0]');
assert (adyx ([1 0]', 1:8, zeros (1, 8), 1, 2), [14 22]');

% sum(adyx(w) .* x) = sum(w .* dyx(x)) for every flag, J and filter length.
rand ('seed', 3);
n = 64;
for L = 1:16
  for flag = 0:2
    for J = 0:log2 (n)
      x = rand (n, 1) - 0.5; w = rand (n, 1) - 0.5;
      g0 = rand (1, L) - 0.5; g1 = rand (L, 1) - 0.5;
      lhs = sum (adyx (w, g0, g1, J, flag) .* x);
      rhs = sum (w .* dyx (x, g0, g1, J, flag));
      if (abs (lhs - rhs) > 1e-12 * max (1, abs (rhs)))
        error ('dot-product test: L=%d flag=%d J=%d: %g vs %g', L, flag, J, lhs, rhs);
      end
    end
  end
end
r = 1 / sqrt (2);
x = rand (16, 1);
for flag = 0:2
  assert (adyx (dyx (x, [r r], [r -r], 4, flag), [r r], [r -r], 4, flag), x, 1e-14);
end

% An infinite coefficient under the symmetric extensions: near the ends every
% coefficient pair within a filter's reach is added with the sum of its taps,
% 0 where none joins it to the sample, and 0*Inf is NaN. The transpose's
% column for w(3) is [-1 1 0 0]'; flag 0 (and adyx2) spread w(3) through its
% own taps alone.
assert (adyx ([0 0 Inf 0]', h0, h1, 1, 0), [-Inf Inf 0 0]');
assert (adyx ([0 0 Inf 0]', h0, h1, 1, 1), [-Inf Inf NaN NaN]');
assert (adyx ([0 0 Inf 0]', h0, h1, 1, 2), [-Inf Inf NaN NaN]');
assert (adyx ([0 0 0 Inf]', h0, h1, 1, 1), [NaN NaN -Inf Inf]');
far = zeros (16, 1); far(12) = Inf;
expected = zeros (16, 1); expected(7:8) = [-Inf Inf];
assert (adyx (far, h0, h1, 1, 1), expected);

% Every message, from the table shared by the plug-in tests.
message_cases ('adyx');

text = help ('adyx');
assert (! isempty (strfind (text, 'y = adyx(w, h0, h1, J, flag)')));
disp ('test_adyx: all checks passed');
