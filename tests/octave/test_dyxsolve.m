% dyxsolve: the demo's phantom recovered to its PSNR target through both
% forms (and through the primal-dual path of a non-orthogonal W); the
% primal-dual solution against ADMM written out with dense matrices; every
% way of passing an operator gives the same iterates; complex data; the
% stopping rules, the history and the messages.
1;
function X = phantom (n)
  [u, v] = meshgrid (linspace (-1, 1, n));
  X = 0.3 + 0.15 * u + 0.1 * v.^2;
  X(((u/0.8).^2 + (v/0.9).^2) > 1) = 0;
  X(((u+0.3)/0.25).^2 + ((v+0.2)/0.4).^2 <= 1) = 0.8;
  X(((u-0.35)/0.2).^2 + ((v-0.1)/0.3).^2 <= 1) = 0.6;
  X((abs (u) < 0.15) & (abs (v - 0.55) < 0.1)) = 1;
end

rand ('seed', 1);
randn ('seed', 1);
n = 128;
X = phantom (n);
keep = rand (n*n, 1) < 0.25;
R = noiseletop ([n n], keep);
y = R * X + 0.01 * randn (nnz (keep), 1);
psnr = @(x) 10 * log10 (max (X(:))^2 / mean ((x(:) - X(:)).^2));
backprojection = psnr (R' * y);
target = max (25, backprojection + 12);
forms = {
  dyxop([n n], 'db2', 4, 0),                  150, 'analysis (orthogonal)'
  dyxop([n n], 'db2', 4, 0, 'synthesis'),     150, 'synthesis'
  dyxop([n n], 'cdf9/7', 4, 1, 'synthesis'),  150, 'synthesis (biorthogonal)'
  dyxop([n n], 'cdf9/7', 4, 1),               300, 'analysis (primal-dual)'
};
for k = 1:rows (forms)
  [x, info] = dyxsolve (R, y, forms{k, 1}, 0.01, struct ('iterations', forms{k, 2}, 'tol', 0));
  assert (psnr (x) >= target, '%s: %.2f dB, target %.2f dB', forms{k, 3}, psnr (x), target);
  assert (numel (info.objective) == forms{k, 2} && info.objective(end) < info.objective(1));
end

% The primal-dual path against ADMM on dense matrices: min 1/2 |A x - b|^2
% + lambda |P W x|_1 with P dropping the approximation, by
% x = (A'A + rho W'W) \ (A'b + rho W'(z - u)), z = shrink(W x + u) on the
% details (W x + u on the approximation), u = u + W x - z.
m = 40;
N = 64;
J = 2;
A = randn (m, N) / sqrt (m);
W = dyxop (N, 'bior2.2', J, 1);
Wd = full (W);
b = A * (Wd \ [randn(N / 4, 1); 3 * (rand (3 * N / 4, 1) < 0.1)]) + 0.01 * randn (m, 1);
lambda = 0.05;
detail = (N / 2^J + 1:N)';
rho = 1;
z = zeros (N, 1);
u = z;
K = A' * A + rho * (Wd' * Wd);
for k = 1:5000
  xr = K \ (A' * b + rho * Wd' * (z - u));
  v = Wd * xr + u;
  z = v;
  z(detail) = sign (v(detail)) .* max (abs (v(detail)) - lambda / rho, 0);
  u = v - z;
end
[x, info] = dyxsolve (A, b, W, lambda, struct ('iterations', 20000, 'tol', 1e-12));
assert (norm (x - xr) <= 1e-5 * norm (xr), 'primal-dual vs ADMM: %.3g', norm (x - xr) / norm (xr));
assert (info.converged);

% Every form of an operator gives the same iterates: a linearop, its matrix,
% a mode handle, a cell of plain handles (A's sizes from b and W).
S = dyxop (N, 'db2', J, 0, 'synthesis');
opts = struct ('iterations', 50, 'tol', 0);
reference = dyxsolve (A, b, S, lambda, opts);
B = linearop (size (A), @(x) A * x, @(y) A' * y, 'A');
[f, ft] = plainhandles (B);
for a = {B, modehandle(B), {f, ft}}
  assert (norm (dyxsolve (a{1}, b, S, lambda, opts) - reference) <= 1e-12 * norm (reference));
end
% The synthesis form's fused step against FISTA written out with the dense
% matrix of A S and the plain dyxshrink: the same iterates.
AS = A * full (S);
step = 1 / norm (AS)^2;
c = zeros (N, 1);
v = c;
tk = 1;
for k = 1:50
  v_next = dyxshrink (c - step * (AS' * (AS * c - b)), step * lambda, J);
  t_next = (1 + sqrt (1 + 4 * tk^2)) / 2;
  c = v_next + ((tk - 1) / t_next) * (v_next - v);
  v = v_next;
  tk = t_next;
end
[~, info] = dyxsolve (A, b, S, lambda, struct ('iterations', 50, 'tol', 0, 'step', step, 'x0', zeros (N, 1)));
assert (norm (info.coefficients - v) <= 1e-10 * norm (v), 'fused FISTA: %.3g', norm (info.coefficients - v) / norm (v));

% Complex data (real operators): real and imaginary parts recovered alike.
n = 64;
Xc = phantom (n) .* exp (1i * linspace (0, 1, n));
keep = rand (n*n, 1) < 0.4;
R = noiseletop ([n n], keep);
x = dyxsolve (R, R * Xc, dyxop ([n n], 'haar', 3, 0, 'synthesis'), 1e-4, struct ('iterations', 500));
assert (! isreal (x) && norm (x - Xc(:)) <= 0.1 * norm (Xc(:)), 'complex: %.3g', norm (x - Xc(:)) / norm (Xc(:)));

% Stopping: on the relative change, or at the iteration count; progress only
% when asked for.
[~, info] = dyxsolve (A, b, S, lambda, struct ('iterations', 5000, 'tol', 1e-6));
assert (info.converged && info.iterations < 5000 && numel (info.objective) == info.iterations);
quiet = evalc ('dyxsolve (A, b, S, lambda, struct (''iterations'', 20));');
assert (isempty (quiet));
loud = evalc ('dyxsolve (A, b, S, lambda, struct (''iterations'', 20, ''verbose'', true));');
assert (numel (strfind (loud, 'objective')) == 3);   % iterations 1, 10 and 20

% Per-level weights: lambda = 0 at every level but the finest shrinks only there.
[~, info] = dyxsolve (A, b, S, [lambda 0], struct ('iterations', 20));
assert (all (isfinite (info.objective)));

expect_error (@() dyxsolve (A, b, S, -1), 'lambda must be non-negative', 'dyxsolve:lambda');
expect_error (@() dyxsolve (A, b, S, 1, struct ('form', 'dual')), 'form must be ''analysis'' or ''synthesis''', 'dyxsolve:form');
expect_error (@() dyxsolve (A, b, full (S), [1 2]), 'lambda must be a scalar unless W is a dyxop', 'dyxsolve:lambda');
expect_error (@() dyxsolve (A, b(1:5), S, 1), 'The sizes of A, b and W do not fit: A is 40-by-64, b has 5 entries, W is 64-by-64', 'dyxsolve:sizes');
expect_error (@() dyxsolve ('A', b, S, 1), 'Operators must be linearops, matrices, @(x, mode) handles or {f, ft} cells', 'dyxsolve:operator');
disp ('test_dyxsolve: both forms recover the phantom, and the primal-dual path meets ADMM');
