% The toolbox's operators in Octave's own iterative solvers, through the
% plain handles they take: regularised least squares
%   (R'R + mu W'W) x = R'y
% by pcg (the operator is symmetric and positive definite), and the same
% system with a non-symmetric shift by gmres. R keeps 40 % of the
% noiselet rows of a 64 x 64 image, W is the CDF 9/7 transform under
% whole-point symmetry (not orthogonal, so W'W is no identity). Run from
% the project root after a build:
%
%   octave-cli --path build/mex examples/solver_handles.m

n = 64;
[u, v] = meshgrid (linspace (-1, 1, n));
X = exp (-4 * (u.^2 + v.^2)) + 0.5 * (abs (u) < 0.3 & abs (v - 0.3) < 0.2);
rand ('seed', 4);
R = noiseletop ([n n], rand (n * n, 1) < 0.4);
W = dyxop ([n n], 'cdf9/7', 3, 1);
y = R * X;
mu = 0.05;

N = R' * R + mu * (W' * W);             % an operator: nothing is formed
[normal] = plainhandles (N);
[x, flag, relres, iterations] = pcg (normal, R' * y, 1e-10, 200);
% (a quadratic penalty recovers the image poorly: the l1 penalty of dyxsolve
% is what sparse recovery needs; here the point is the solver call)
printf ('pcg:   flag %d, relative residual %.2e after %d iterations, error %.3f\n', ...
        flag, relres, iterations, norm (x - X(:)) / norm (X(:)));

% gmres on N + 0.02 T, T a (non-symmetric) cyclic shift of the image's pixels.
T = linearop ([n*n n*n], @(x) circshift (x, 1), @(y) circshift (y, -1), 'shift');
[shifted] = plainhandles (N + 0.02 * T);
[z, flag2, relres2] = gmres (shifted, R' * y, 50, 1e-8, 20);
printf ('gmres: flag %d, relative residual %.2e\n', flag2, relres2);
if (flag ~= 0 || flag2 ~= 0)
  error ('solver_handles: a solver did not converge');
end
