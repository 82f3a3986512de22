% dyxshrink as Octave loads it from build/mex: against soft-thresholding
% written out in Octave over the layout's bands, real and complex, a scalar
% and per-level thresholds, NaN, infinities and signed zeros; the messages.
1;
function L = level_of (n, J)
  % The level of each index 1 ... n of a dimension: J + 1 for the first
  % n/2^J, else j for n/2^j < i <= n/2^(j-1).
  L = (J + 1) * ones (n, 1);
  for j = J:-1:1
    L(n / 2^j + 1 : n / 2^(j - 1)) = j;
  end
end

rand ('seed', 5);
randn ('seed', 5);
soft = @(v, t) sign (v) .* max (abs (v) - t, 0);
cases = {
  % size, J
  [64 1],   3
  [48 1],   4
  [1 1],    0
  [32 16],  2
  [24 40],  3
  [8 8],    3
  [16 4],   0
  [0 0],    2
};
for k = 1:rows (cases)
  [dims, J] = cases{k, :};
  c = randn (dims);
  if (numel (c) > 4)
    c([2 5]) = [NaN, -Inf];
    c(end) = -0.0;
  end
  z = complex (randn (dims), randn (dims));
  approximation = false (dims);
  level = zeros (dims);
  % The layout read from the shape: level j where the finer of the row's and
  % the column's levels is j; the approximation where both are coarser than J.
  row_level = level_of (dims(1), J);
  col_level = level_of (dims(2), J);
  if (dims(2) == 1)
    col_level = J + 1;
  end
  L = min (repmat (row_level(:), 1, dims(2)), repmat (col_level(:)', dims(1), 1));
  for t = {0.4, 0.1 * (1:max (J, 1))}
    tt = t{1};
    if (numel (tt) > 1 && J == 0)
      continue;
    end
    thresholds = reshape (tt(min (max (L, 1), numel (tt))), size (L));
    if (isscalar (tt))
      thresholds = tt * ones (dims);
    end
    keep = L > J;
    expected = soft (c, thresholds);
    expected(expected == 0) = 0;        % a zero result is +0
    expected(keep) = c(keep);
    got = dyxshrink (c, tt, J);
    assert (isequaln (got, expected), 'real %dx%d J=%d', dims, J);
    finite = ! isnan (got);
    assert (isequal (signbit (got(finite)), signbit (expected(finite))), 'signs %dx%d', dims);
    a = abs (z);
    expected = z .* ((a > thresholds) .* (1 - thresholds ./ a));
    expected(a <= thresholds & ! keep) = 0;
    expected(keep) = z(keep);
    assert (isequal (dyxshrink (z, tt, J), expected), 'complex %dx%d J=%d', dims, J);
  end
end
% The step form: the shrink of c - s*g formed in Octave and the extrapolation
% written out, bit for bit, over the same layouts (NaN, infinities and
% signed zeros among the entries, so the approximation's c - s*g is checked
% as computed, not copied).
for k = 1:rows (cases)
  [dims, J] = cases{k, :};
  c = randn (dims);
  g = randn (dims);
  x0 = randn (dims);
  if (numel (c) > 4)
    c([1 2 5]) = [-0.0, NaN, -Inf];
    g([1 3]) = [0, Inf];
  end
  for t = {0.4, 0.1 * (1:max (J, 1))}
    [s, beta] = deal (0.625, 0.375);
    x_expected = dyxshrink (c - s * g, t{1}, J);
    [x, z] = dyxshrink (c, t{1}, J, g, s, x0, beta);
    assert (isequaln (x, x_expected) && isequal (signbit (x), signbit (x_expected)), ...
            'step %dx%d J=%d', dims, J);
    assert (isequaln (z, x_expected + beta * (x_expected - x0)), 'extrapolation %dx%d J=%d', dims, J);
    assert (isequaln (dyxshrink (c, t{1}, J, g, s, x0, beta), x));
  end
end

% A complex NaN stays NaN; J is truncated as the transforms truncate it.
assert (isnan (dyxshrink ([1; 2; NaN + 1i; 4], 1, 1)(3)));
assert (isequal (dyxshrink ((1:8)', 0.5, 2.9), dyxshrink ((1:8)', 0.5, 2)));
assert (isequal (dyxshrink ((1:8)', [0.5; 1], 2), dyxshrink ((1:8)', [0.5 1], 2)));

message_cases ('dyxshrink');
disp ('test_dyxshrink: soft-thresholding in both layouts, real and complex, its step form, and every message');
