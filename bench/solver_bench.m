% The solver's targets, timed in Octave side by side in one run:
%   1. one iteration of dyxsolve's synthesis form (1024^2, 25 % noiselet
%      rows, db4, J = 4) against the sum of the times of the operator calls
%      and the dyxshrink call inside it (timed inside a copy of its
%      statements, where they meet the arrays they meet in the solver): at
%      most 1.3x;
%   2. the same iteration written today's way (handles over the plug-ins and
%      soft-thresholding in Octave, as the demo was written): dyxsolve's at
%      least 2.5x faster;
%   3. dyxshrink on a 2048^2 image against a copy of the image (memcpy): at
%      most 1.5x.
% Each figure is the median over rounds of the ratio within a round, each
% time the best of its repeats. Run from the project root after a build:
%
%   octave-cli --path build/mex bench/solver_bench.m
%   octave-cli --path build/mex --eval "rounds = 5; source ('bench/solver_bench.m')"

1;
function t = timed (f)
  tic;
  f ();
  t = toc;
end

% dyxsolve's FISTA iteration statement by statement (functions/dyxsolve.m),
% with a clock around each operator call and the dyxshrink call (its step
% form: gradient step, shrink and extrapolation); the times per iteration,
% over the iterations after the first skip, as the solver's iteration is
% timed (the difference of a run of skip iterations and a longer one).
function [forward, adjoint, shrinking] = calls_inside (AS, ASt, S, b, lambda, skip, iterations)
  dims = S.dims;
  J = S.J;
  v = zeros (prod (dims), 1);
  u = AS * v;
  z = v;
  Fz = u;
  t = 1;
  step = 1;
  forward = 0;
  adjoint = 0;
  shrinking = 0;
  for k = 1:iterations
    t_next = (1 + sqrt (1 + 4 * t^2)) / 2;
    beta = (t - 1) / t_next;
    r = Fz - b;
    tic;
    g = ASt * r;
    adjoint += (k > skip) * toc;
    tic;
    [v_next, z] = dyxshrink (reshape (z, dims), step * lambda, J, reshape (g, dims), step, ...
                             reshape (v, dims), beta);
    shrinking += (k > skip) * toc;
    v_next = v_next(:);
    z = z(:);
    tic;
    u_next = AS * v_next;
    forward += (k > skip) * toc;
    Fz = u_next + beta * (u_next - u);
    v = v_next;
    u = u_next;
    t = t_next;
  end
  forward /= iterations - skip;
  adjoint /= iterations - skip;
  shrinking /= iterations - skip;
end

function Y = copy_of (X)
  Y = X;
  Y(1) = 0;      % copy on write: one copy of the whole image
end

function y = tarvex_pick (x, keep, n)
  v = tarvex (x(:)) / n;
  y = v(keep);
end

function X = tarvex_spread (y, keep, n)
  z = zeros (n * n, 1);
  z(keep) = y;
  X = reshape (tarvex (z), n, n) / n;
end

% The demo's loop before the operators: FISTA with a gradient step on the
% image, the wavelet coefficients soft-thresholded by hand.
function x = today_iterations (A, At, W, Wt, y, lambda, n, J, iterations)
  x = zeros (n);
  z = x;
  t = 1;
  coarse = 1:n / 2^J;
  for it = 1:iterations
    v = z - At (A (z) - y);
    cv = W (v);
    c = sign (cv) .* max (abs (cv) - lambda, 0);
    c(coarse, coarse) = cv(coarse, coarse);
    x_next = Wt (c);
    t_next = (1 + sqrt (1 + 4 * t^2)) / 2;
    z = x_next + ((t - 1) / t_next) * (x_next - x);
    x = x_next;
    t = t_next;
  end
end

if (! exist ('rounds', 'var'))
  rounds = 3;
end
n = 1024;
J = 4;
rand ('seed', 1);
randn ('seed', 1);
keep = rand (n * n, 1) < 0.25;
R = noiseletop ([n n], keep);
S = dyxop ([n n], 'db4', J, 0, 'synthesis');
W = dyxop ([n n], 'db4', J, 0);
b = R * rand (n) + 0.01 * randn (nnz (keep), 1);
lambda = 0.01;
opts = struct ('tol', 0, 'step', 1, 'x0', zeros (n * n, 1));
AS = R * S;
ASt = AS';

best = @(f, repeats) min (arrayfun (@(k) timed (f), 1:repeats));
few = 2;
more = 8;
ratios = zeros (rounds, 4);
for round = 1:rounds
  % 1. One iteration: the difference of two runs, divided by the extra
  % iterations; the calls inside it, each timed alone on the data it meets.
  opts.iterations = few;
  t_few = best (@() dyxsolve (R, b, S, lambda, opts), 2);
  opts.iterations = more;
  t_more = best (@() dyxsolve (R, b, S, lambda, opts), 2);
  iteration = (t_more - t_few) / (more - few);
  % The calls timed where they run: inside the iteration's own statements,
  % with the arrays they meet there (timed alone, one after another, the
  % same calls find their memory freshly freed and run up to twice as fast).
  % The best of two runs, as the solver's runs are.
  [t_forward, t_adjoint, t_shrink] = calls_inside (AS, ASt, S, b, lambda, few, more);
  [again_forward, again_adjoint, again_shrink] = calls_inside (AS, ASt, S, b, lambda, few, more);
  t_forward = min (t_forward, again_forward);
  t_adjoint = min (t_adjoint, again_adjoint);
  t_shrink = min (t_shrink, again_shrink);
  calls = t_forward + t_adjoint + t_shrink;

  % 2. Today's way: the demo's FISTA over handles, soft-thresholding in Octave.
  [h0, h1] = dyxfilters ('db4', 0);
  A = @(x) tarvex_pick (x, keep, n);
  At = @(y) tarvex_spread (y, keep, n);
  Wf = @(x) dyx2 (x, h0, h1, J, 0);
  Wt = @(c) adyx2 (c, h0, h1, J, 0);
  t_today = best (@() today_iterations (A, At, Wf, Wt, b, lambda, n, J, more), 2) ...
            - best (@() today_iterations (A, At, Wf, Wt, b, lambda, n, J, few), 2);
  today = t_today / (more - few);

  % 3. dyxshrink on 2048^2 against a copy of the image: Octave's own (copy on
  % write into a new array), and the plug-in's with J = 0, where every
  % coefficient is the approximation: one memcpy into the same fresh result.
  X = randn (2048);
  t_copy = best (@() copy_of (X), 5);
  t_memcpy = best (@() dyxshrink (X, 0.5, 0), 5);
  t_big = best (@() dyxshrink (X, 0.5, J), 5);

  ratios(round, :) = [iteration / calls, today / iteration, t_big / t_copy, t_big / t_memcpy];
  printf ('round %d: iteration %.1f ms, its calls %.1f ms (forward %.1f, adjoint %.1f, dyxshrink %.1f), today''s way %.1f ms; dyxshrink 2048^2 %.1f ms, Octave''s copy %.1f ms, memcpy in the plug-in %.1f ms\n', ...
          round, 1e3 * [iteration, calls, t_forward, t_adjoint, t_shrink, today, t_big, t_copy, t_memcpy]);
end
m = median (ratios, 1);
verdict = {'MISSED', 'met'};
printf ('\n%-62s %7s  %s\n', 'case', 'ratio', 'target');
printf ('%-62s %6.2fx  <= 1.3x %s\n', 'synthesis iteration / its operator calls and dyxshrink', m(1), verdict{1 + (m(1) <= 1.3)});
printf ('%-62s %6.2fx  >= 2.5x %s\n', 'today''s way / synthesis iteration', m(2), verdict{1 + (m(2) >= 2.5)});
printf ('%-62s %6.2fx  <= 1.5x %s\n', 'dyxshrink 2048^2 / Octave''s copy of the image', m(3), verdict{1 + (m(3) <= 1.5)});
printf ('%-62s %6.2fx  <= 1.5x %s\n', 'dyxshrink 2048^2 / memcpy into its result (J = 0)', m(4), verdict{1 + (m(4) <= 1.5)});
printf ('(medians of %d rounds; ranges [%.2f %.2f], [%.2f %.2f], [%.2f %.2f], [%.2f %.2f]; load average %s)\n', rounds, ...
        [min(ratios, [], 1); max(ratios, [], 1)], fileread ('/proc/loadavg')(1:14));
