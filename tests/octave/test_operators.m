% The operators: each is the plug-in call it stands for, bit for bit; each
% passes the dot test <A x, y> = <x, A' y> (real and complex data) over a
% table of sizes, banks, odd filter lengths, levels and flags; products,
% sums and scalar multiples stay exact transposes; the solver handles give
% the same bits; wrong sizes are refused with what was expected.
rand ('seed', 3);
randn ('seed', 3);

odd3 = {[1 2 1] / 4, [1 -2 1] / 4};                          % three taps
odd5 = {[-1 2 6 2 -1] / 8, [-1 2 -1] / 2, [1 2 1] / 2, [1 2 -6 2 1] / 8};
odd5{2} = [0 odd5{2} 0];
odd5{3} = [0 odd5{3} 0];
% dims, bank, J, flags
cases = {
  64,       'haar',    3, [0 1 2]
  64,       'db4',     2, 0
  [32 16],  'db2',     3, 0
  [24 40],  'bior2.2', 3, [0 1]
  [16 16],  'bior3.3', 2, [0 2]
  128,      'cdf9/7',  4, [0 1]
  [8 32],   odd3,      2, [0 1 2]
  32,       odd5,      3, [0 1 2]
  [16 32],  odd5,      1, [0 1 2]
};
for k = 1:rows (cases)
  [dims, bank, J, flags] = cases{k, :};
  for flag = flags
    if (ischar (bank))
      [h0, h1, g0, g1] = dyxfilters (bank, flag);
    elseif (numel (bank) == 2)
      [h0, h1] = bank{:};
      g0 = h0;
      g1 = h1;
    else
      [h0, h1, g0, g1] = bank{:};
    end
    W = dyxop (dims, bank, J, flag);
    S = dyxop (dims, bank, J, flag, 'synthesis');
    where = sprintf ('case %d flag %d', k, flag);
    x = randn ([dims 1](1:2));
    if (numel (dims) == 1)
      assert (isequal (W * x, dyx (x, h0, h1, J, flag)), where);
      assert (isequal (W' * x, adyx (x, h0, h1, J, flag)), where);
      assert (isequal (S * x, idyx (x, g0, g1, J, flag)), where);
      assert (isequal (S' * x, aidyx (x, g0, g1, J, flag)), where);
    else
      assert (isequal (W * x, reshape (dyx2 (x, h0, h1, J, flag), [], 1)), where);
      assert (isequal (W' * x(:), reshape (adyx2 (x, h0, h1, J, flag), [], 1)), where);
      assert (isequal (S * x, reshape (idyx2 (x, g0, g1, J, flag), [], 1)), where);
      assert (isequal (S' * x, reshape (aidyx2 (x, g0, g1, J, flag), [], 1)), where);
    end
    [ok, err] = dottest (W);
    assert (ok, '%s: analysis dot test %.3g', where, err);
    [ok, err] = dottest (S);
    assert (ok, '%s: synthesis dot test %.3g', where, err);
    % Complex data: real and imaginary parts alike.
    z = x + 1i * randn (size (x));
    assert (isequal (W * z, W * real (z) + 1i * (W * imag (z))), where);
  end
end

% Noiselet rows against the full orthonormal transform, repeats included.
N = 32;
T = tarvex (eye (N)) / sqrt (N);
for rows = {[5 1 30 5]', 1:N, logical(mod (1:N, 3) == 0)}
  R = noiseletop (N, rows{1});
  assert (norm (full (R) - T(rows{1}, :)) < 1e-14);
  assert (dottest (R));
end
R = noiseletop ([32 64], rand (2048, 1) < 0.3);
assert (dottest (R));
assert (isequal (size (R' * (R * rand (32, 64))), [2048 1]));

% colmul's columns, with a repeat and in any order.
A = randn (7, 9);
for gamma = {[4 1 9]', [2 2 5], 9}
  C = colmulop (A, gamma{1});
  assert (norm (full (C) - A(:, gamma{1})) < 1e-14);
  assert (norm (full (C') - A(:, gamma{1})') < 1e-14);
  assert (dottest (C));
end

% Products, sums, scalar multiples and matrices stay exact transposes.
n = 64;
W = dyxop ([8 8], 'db2', 2, 0);
S = dyxop (64, 'bior2.2', 2, 1, 'synthesis');
R = noiseletop ([8 8], [3 9 17 40 41 63]);
M = randn (5, 6);
combos = {R * S, M * R * W', (2 - 3i) * W, W - 0.5 * W', -R, R * S + R * W, R * S * S' * W};
for k = 1:numel (combos)
  [ok, err] = dottest (combos{k});
  assert (ok, 'combination %d: dot test %.3g', k, err);
end
x = randn (n, 1);
assert (norm ((R * S) * x - R * (S * x)) == 0);
assert (norm ((2 - 3i) * W * x - (2 - 3i) * (W * x)) == 0);
assert (norm (((2 - 3i) * W)' * x - (2 + 3i) * (W' * x)) == 0);
assert (isequal (size (R * S), [6 64]), isequal (size (M * R), [5 64]));
X = randn (64, 3);
assert (isequal (W * X, [W * X(:, 1), W * X(:, 2), W * X(:, 3)]));

% Handles in the solvers' forms give the operator's own bits.
B = R * S;
h = modehandle (B);
[f, ft] = plainhandles (B);
y = randn (6, 1);
assert (isequal (h ([], 0), [6 64]));
assert (isequal (h (x, 1), B * x), isequal (h (y, 2), B' * y));
assert (isequal (f (x), B * x), isequal (ft (y), B' * y));

% Wrong sizes and operands.
expect_error (@() W * ones (10, 1), 'dyxop: input has 10 elements, expected 64', 'linearop:wrongSize');
expect_error (@() R' * ones (5, 1), 'noiseletop'': input has 5 elements, expected 6', 'linearop:wrongSize');
expect_error (@() R * R, 'Inner dimensions of the product differ: 6-by-64 times 6-by-64', 'linearop:innerDimensions');
expect_error (@() R + W, 'Operators to add must have the same size', 'linearop:sizeMismatch');
expect_error (@() dyxop ([4 4 4], 'db2', 1, 0), 'dims must be a length or [M N] of positive whole numbers', 'dyxop:dims');
expect_error (@() dyxop (8, 3, 1, 0), 'bank must be a filter bank name or a cell {h0, h1} or {h0, h1, g0, g1}', 'dyxop:bank');
expect_error (@() dyxop (8, 'db2', 1, 0, 'inverse'), 'form must be ''analysis'' or ''synthesis''', 'dyxop:form');
expect_error (@() dyxop (8, 'db4', 1, 1), 'dyxfilters: Filter bank db4 does not reconstruct under flag 1: use flag 0', 'dyxfilters:noReconstruction');
expect_error (@() noiseletop (24, 1), 'n must be a power of two, or [M N] with M*N a power of two', 'noiseletop:length');
expect_error (@() noiseletop (16, 17), 'rows must be indices in 1 ... N or a logical mask of N entries', 'noiseletop:rows');
expect_error (@() colmulop (A + 1i, 1), 'A must be a real full double matrix', 'colmulop:A');
expect_error (@() colmulop (A, 10), 'gamma must hold column numbers of A', 'colmulop:gamma');
disp ('test_operators: every operator is its plug-in call and an exact transpose pair');
