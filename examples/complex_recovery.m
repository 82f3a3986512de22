% A complex image (a magnitude phantom with a smooth phase, as MRI gives)
% from 30 % of its noiselet coefficients: the synthesis form with a
% threshold per level, then the analysis form, both by dyxsolve. The
% operators take the complex data as it is: real and imaginary parts are
% transformed alike. Run from the project root after a build:
%
%   octave-cli --path build/mex examples/complex_recovery.m
%
% Prints the relative error of each recovery and ends with an error when
% one misses 0.1.

n = 128;
[u, v] = meshgrid (linspace (-1, 1, n));
magnitude = double ((u / 0.8).^2 + (v / 0.9).^2 <= 1) .* (0.5 + 0.3 * (u > 0));
magnitude(((u + 0.3) / 0.25).^2 + ((v + 0.2) / 0.35).^2 <= 1) = 1;
X = magnitude .* exp (1i * pi / 3 * (u + v));          % a smooth phase ramp

rand ('seed', 2);
randn ('seed', 2);
R = noiseletop ([n n], rand (n * n, 1) < 0.3);
b = R * X + 0.002 * (randn (size (R, 1), 1) + 1i * randn (size (R, 1), 1));

J = 4;
S = dyxop ([n n], 'haar', J, 0, 'synthesis');
lambda = 0.004 * [1 1 2 2];                  % finest level first, as dyxshrink takes them
[xs, info] = dyxsolve (R, b, S, lambda, struct ('iterations', 200));
W = dyxop ([n n], 'haar', J, 0);
xa = dyxsolve (R, b, W, 0.004, struct ('iterations', 200));

bp = R' * b;                                 % the back-projection
err = @(x) norm (x - X(:)) / norm (X(:));
printf ('complex image %dx%d from %d noiselet coefficients\n', n, n, size (R, 1));
printf ('  relative error: back-projection %.3f, synthesis form %.3f (%d iterations), analysis form %.3f\n', ...
        err (bp), err (xs), info.iterations, err (xa));
if (err (xs) > 0.1 || err (xa) > 0.1)
  error ('complex_recovery: a recovery missed its target (relative error 0.1)');
end
