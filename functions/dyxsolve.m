% DYXSOLVE  Sparse recovery with a wavelet prior: analysis or synthesis form.
%
%   x = dyxsolve(A, b, W, lambda)
%   x = dyxsolve(A, b, W, lambda, opts)
%   [x, info] = dyxsolve(...)
%
%   Analysis form (the default):   min_x  1/2 ||A x - b||^2 + lambda ||W x||_1
%   Synthesis form (W a synthesis DYXOP, or opts.form = 'synthesis'):
%                                  min_c  1/2 ||A W c - b||^2 + lambda ||c||_1
%   and x = W c is returned (c in info.coefficients).
%
%   A, W   LINEAROP operators (DYXOP, NOISELETOP, COLMULOP and their
%          products), plain matrices, handles @(x, mode) in the form of
%          MODEHANDLE (mode 0 giving [m n]), or cells {f, ft} of two plain
%          handles (their sizes taken from b and the other operator)
%   b      the measurements, a column (real or complex)
%   lambda the weight: a scalar, or for a DYXOP one value per level (as
%          DYXSHRINK takes thresholds). With a DYXOP the level-J
%          approximation is not penalised; otherwise every coefficient is.
%
%   opts fields (all optional):
%     iterations  the most iterations (default 300)
%     tol         stop once ||x_k+1 - x_k|| <= tol * ||x_k+1|| (default 1e-5;
%                 0 runs every iteration)
%     step        1 / the Lipschitz constant of the data term's gradient,
%                 i.e. 1/||A||^2 (1/||A W||^2 in the synthesis form);
%                 when absent, estimated by 40 steps of a power iteration
%                 (from a fixed start: the solver draws no random numbers)
%     x0          the starting point: x (analysis) or c (synthesis);
%                 default A'*b (W'*A'*b)
%     verbose     print the objective every print_every iterations
%                 (default false, every 10)
%     form        'analysis' or 'synthesis'
%
%   info: objective (its value after each iteration, a column; the solver
%   computes it only when info is asked for or verbose is set),
%   iterations, converged (the tol test stopped it), step, form,
%   coefficients (c, synthesis form), and for the analysis form wstep,
%   1/||W||^2.
%
%   Methods: the synthesis form is FISTA (Beck and Teboulle), whose
%   gradient step, proximal step and extrapolation are one call of
%   DYXSHRINK's step form (one pass over the coefficients; complex ones take
%   the same steps in Octave's arithmetic); the products with A W are kept
%   up to date by linearity, so an iteration costs one product with A W and
%   one with its transpose. In the analysis form with an orthogonal W
%   (square with W'W = I: a DYXOP of an orthogonal bank under flag 0) the
%   proximal step of lambda ||W x||_1 is exactly W' shrink(W x), and FISTA
%   runs on x. Any other W takes the primal-dual method of Condat and Vu,
%   which needs only A, A', W and W' (no inverse of W): one product with
%   each per iteration, its dual step one call of DYXSHRINK (clipping to
%   [-lambda, lambda] is v - shrink(v)); it needs more iterations.
%
%   Example:
%     n = 64;  X = zeros(n);  X(17:40, 25:48) = 1;   % sparse in Haar wavelets
%     A = noiseletop([n n], rand(n*n, 1) < 0.4);     % 40 % of the noiselets
%     b = A * X;
%     W = dyxop([n n], 'haar', 3, 0);
%     x = dyxsolve(A, b, W, 0.01, struct('iterations', 100));
%     S = dyxop([n n], 'haar', 3, 0, 'synthesis');
%     [x2, info] = dyxsolve(A, b, S, 0.01, struct('iterations', 100));
%     exact = norm(x2 - X(:)) < 1e-3 * norm(X(:))   % gives [1]
%
%   Errors: "lambda must be non-negative" (dyxsolve:lambda), "form must be
%   'analysis' or 'synthesis'" (dyxsolve:form), "The sizes of A, b and W
%   do not fit: ..." (dyxsolve:sizes), "Operators must be linearops,
%   matrices, @(x, mode) handles or {f, ft} cells" (dyxsolve:operator).
%
%   See also DYXOP, NOISELETOP, DYXSHRINK, LINEAROP.

function [x, info] = dyxsolve (A, b, W, lambda, opts)
  if (nargin < 5)
    opts = struct ();
  end
  opts = with_defaults (opts, struct ('iterations', 300, 'tol', 1e-5, 'verbose', false, ...
                                      'print_every', 10));
  if (~isnumeric (lambda) || ~isreal (lambda) || any (lambda(:) < 0) || isempty (lambda))
    error ('dyxsolve:lambda', 'lambda must be non-negative');
  end
  if (isfield (opts, 'form'))
    form = opts.form;
    if (~ischar (form) || ~any (strcmp (form, {'analysis', 'synthesis'})))
      error ('dyxsolve:form', 'form must be ''analysis'' or ''synthesis''');
    end
  elseif (isa (W, 'dyxop') && strcmp (W.form, 'synthesis'))
    form = 'synthesis';
  else
    form = 'analysis';
  end
  b = b(:);
  synthesis_form = strcmp (form, 'synthesis');
  [A, W] = as_operators (A, W, numel (b), synthesis_form);
  [shrink, penalty] = shrinker (W, lambda);
  % The objective's history costs a pass over the coefficients an iteration:
  % kept only for a caller who takes info or asks for progress.
  want_objective = nargout > 1 || opts.verbose;
  if (synthesis_form)
    [x, info] = synthesis (A, b, W, lambda, opts, shrink, penalty, want_objective);
  else
    [x, info] = analysis (A, b, W, lambda, opts, shrink, penalty, want_objective);
  end
  info.form = form;
end

% The synthesis form: FISTA on c with the operator A S. With a DYXOP, the
% gradient step, the shrink and the extrapolation of real coefficients are one
% call of DYXSHRINK's step form: one pass over the coefficients.
function [x, info] = synthesis (A, b, S, lambda, opts, shrink, penalty, want_objective)
  AS = A * S;
  ASt = AS';
  if (isa (S, 'dyxop'))
    dims = S.dims;
    J = S.J;
    step = @(z, g, s, v, beta, t) fused_step (z, g, s, v, beta, t, dims, J, shrink);
  else
    step = @(z, g, s, v, beta, t) plain_step (z, g, s, v, beta, t, shrink);
  end
  [c, info] = fista (AS, ASt, b, step, lambda, opts, penalty, want_objective);
  x = S * c;
  info.coefficients = c;
end

function [v, z] = fused_step (z, g, s, v, beta, t, dims, J, shrink)
  if (~(isreal (z) && isreal (g) && isreal (v)))
    [v, z] = plain_step (z, g, s, v, beta, t, shrink);
    return;
  end
  [v, z] = dyxshrink (reshape (z, dims), t, J, reshape (g, dims), s, reshape (v, dims), beta);
  v = v(:);
  z = z(:);
end

function [v_next, z] = plain_step (z, g, s, v, beta, t, shrink)
  v_next = shrink (z - s * g, t);
  z = v_next + beta * (v_next - v);
end

% FISTA (Beck and Teboulle) on min 1/2 ||F v - b||^2 + lambda ||coefficients||_1.
% step(z, g, s, v, beta, t) gives the next point, prox_t(z - s g), and the
% next extrapolated point from it and the current v; prox is its proximal
% step alone (v_next and its coefficients, empty when they are the point
% itself), when the caller has no fused step. u = F v and F z are kept by
% linearity (F z = u + beta (u - u_previous)), so an iteration costs one
% product with F and one with F'. The objective is computed only when it is
% asked for, and the change only when a tolerance asks; norms are dot
% products (norm() is several times slower).
function [v, info] = fista (F, Ft, b, step_of, lambda, opts, penalty, want_objective, prox)
  if (isfield (opts, 'step'))
    step = opts.step;
  else
    step = 1 / power_norm (F, Ft);
  end
  if (isfield (opts, 'x0'))
    v = opts.x0(:);
  else
    v = Ft * b;
  end
  u = F * v;
  z = v;
  Fz = u;
  t = 1;
  objective = zeros (opts.iterations * want_objective, 1);
  converged = false;
  for k = 1:opts.iterations
    t_next = (1 + sqrt (1 + 4 * t^2)) / 2;
    beta = (t - 1) / t_next;
    if (nargin < 9)
      [v_next, z] = step_of (z, Ft * (Fz - b), step, v, beta, step * lambda);
      coefficients = v_next;
    else
      % The gradient step's scale taken on the measurements' side, the
      % shorter one: one pass over the coefficients fewer.
      [v_next, coefficients] = prox (z + Ft * (step * (b - Fz)), step * lambda);
      if (isempty (coefficients))
        coefficients = v_next;
      end
      z = v_next + beta * (v_next - v);
    end
    u_next = F * v_next;
    if (opts.tol > 0)
      d = v_next - v;
      change = sqrt (real (d' * d));
    end
    Fz = u_next + beta * (u_next - u);
    if (want_objective)
      r = u_next - b;
      objective(k) = 0.5 * real (r' * r) + penalty (coefficients);
      report (opts, k, objective(k));
    end
    v = v_next;
    u = u_next;
    t = t_next;
    if (opts.tol > 0 && change <= opts.tol * sqrt (real (v' * v)))
      converged = true;
      break;
    end
  end
  info = struct ('objective', objective(1:k * want_objective), 'iterations', k, ...
                 'converged', converged, 'step', step);
end

% The analysis form. With an orthogonal W (square, W'W = I, as a DYXOP of an
% orthogonal bank under flag 0) the proximal step of lambda ||W x||_1 is
% W' shrink(W x) exactly, and FISTA runs on x; otherwise the primal-dual
% method below.
function [x, info] = analysis (A, b, W, lambda, opts, shrink, penalty, want_objective)
  At = A';
  Wt = W';
  if (is_orthogonal (W, Wt))
    [x, info] = fista (A, At, b, [], lambda, opts, penalty, want_objective, ...
                       @(v, t) orthogonal_prox (W, Wt, shrink, v, t));
    info.wstep = 1;
  else
    [x, info] = primal_dual (A, At, b, W, Wt, lambda, opts, shrink, penalty);
  end
end

function [x, c] = orthogonal_prox (W, Wt, shrink, v, t)
  c = shrink (W * v, t);
  x = Wt * c;
end

% Square with W'W = I, tested on one vector (W'W v = v for a W that is not
% orthogonal only for v in a subspace of its own, which probe avoids but by
% a fluke).
function yes = is_orthogonal (W, Wt)
  yes = false;
  if (size (W, 1) ~= size (W, 2))
    return;
  end
  v = probe (size (W, 2));
  yes = norm (Wt * (W * v) - v) <= 1e-9 * norm (v);
end

% Condat-Vu: x_next = x - tau (A'(A x - b) + W' y), y_next = clip(y + sigma W (2 x_next - x));
% converges for 1/tau - sigma ||W||^2 > ||A||^2 / 2. w = W x and a = A x
% are kept, so W (2 x_next - x) = 2 w_next - w and the objective cost no
% further product.
function [x, info] = primal_dual (A, At, b, W, Wt, lambda, opts, shrink, penalty)
  if (isfield (opts, 'step'))
    step = opts.step;
  else
    step = 1 / power_norm (A, At);
  end
  wstep = 1 / power_norm (W, Wt);
  sigma = wstep / step;                      % sigma ||W||^2 = 1 / step
  tau = 0.99 / (1 / (2 * step) + sigma / wstep);
  if (isfield (opts, 'x0'))
    x = opts.x0(:);
  else
    x = At * b;
  end
  w = W * x;
  a = A * x;
  y = zeros (size (w));
  objective = zeros (opts.iterations, 1);
  converged = false;
  for k = 1:opts.iterations
    x_next = x - tau * (At * (a - b) + Wt * y);
    w_next = W * x_next;
    a = A * x_next;
    q = y + sigma * (2 * w_next - w);
    y = q - shrink (q, lambda);
    r = a - b;
    objective(k) = 0.5 * real (r' * r) + penalty (w_next);
    change = norm (x_next - x);
    x = x_next;
    w = w_next;
    report (opts, k, objective(k));
    if (change <= opts.tol * norm (x))
      converged = true;
      break;
    end
  end
  info = struct ('objective', objective(1:k), 'iterations', k, 'converged', converged, ...
                 'step', step, 'wstep', wstep);
end

% The largest singular value squared of F, by 40 steps of the power
% iteration on F'F, raised by 5 % against the underestimate it gives.
function L = power_norm (F, Ft)
  v = probe (size (F, 2));
  L = 0;
  for k = 1:40
    w = Ft * (F * v);
    L = norm (w);
    if (L == 0)
      break;
    end
    v = w / L;
  end
  L = 1.05 * max (L, realmin);
end

% A fixed vector with a part along every direction but a few: the solver
% draws no random numbers, so that it leaves the caller's generators alone
% and gives the same answer every time.
function v = probe (n)
  v = 1 + mod ((1:n)' * 0.6180339887498949, 1);
  v = v / norm (v);
end

% The soft-thresholding of coefficients, and the penalty lambda ||.||_1 of
% what it shrinks: dyxshrink in the operator's layout for a DYXOP (its
% approximation kept and not penalised, lambda one value or one per level),
% else every entry alike. norm(c, 1) reads c once and makes no array.
function [f, penalty] = shrinker (W, lambda)
  if (isa (W, 'dyxop'))
    dims = W.dims;
    J = W.J;
    f = @(c, t) reshape (dyxshrink (reshape (c, dims), t, J), [], 1);
    bands = dyxbands (dims, J);
    if (isscalar (lambda))
      approximation = bands(1).index;
      penalty = @(c) lambda * (norm (c, 1) - norm (c(approximation), 1));
    else
      levels = [bands.level];
      index = cell (1, J);
      for j = 1:J
        index{j} = vertcat (bands([false, levels(2:end) == j]).index);
      end
      penalty = @(c) sum (arrayfun (@(j) lambda(j) * norm (c(index{j}), 1), 1:J));
    end
  else
    if (~isscalar (lambda))
      error ('dyxsolve:lambda', 'lambda must be a scalar unless W is a dyxop');
    end
    f = @(c, t) plain_shrink (c, t);
    penalty = @(c) lambda * norm (c, 1);
  end
end

function z = plain_shrink (c, t)
  if (isreal (c))
    z = sign (c) .* max (abs (c) - t, 0);
  else
    z = c .* max (1 - t ./ max (abs (c), realmin), 0);
  end
end

function report (opts, k, value)
  if (opts.verbose && (k == 1 || mod (k, opts.print_every) == 0))
    fprintf ('  iteration %5d   objective %.6e\n', k, value);
  end
end

% A and W as linearops. A cell {f, ft} takes its sizes from b and the other
% operator: A's columns are W's rows (synthesis) or columns (analysis).
function [A, W] = as_operators (A, W, m, synthesis)
  A = wrap (A);
  W = wrap (W);
  if (iscell (A))
    if (iscell (W))
      error ('dyxsolve:sizes', 'The sizes of A, b and W do not fit: A and W are both {f, ft} cells');
    end
    A = pair (A, m, size (W, 1 + ~synthesis));
  end
  if (iscell (W))
    if (synthesis)
      W = pair (W, size (A, 2), NaN);
    else
      W = pair (W, NaN, size (A, 2));
    end
  end
  if (size (A, 1) ~= m || size (W, 1 + ~synthesis) ~= size (A, 2))
    error ('dyxsolve:sizes', ...
           'The sizes of A, b and W do not fit: A is %d-by-%d, b has %d entries, W is %d-by-%d', ...
           size (A, 1), size (A, 2), m, size (W, 1), size (W, 2));
  end
end

% An operator as a linearop; a cell of two handles is left for pair.
function op = wrap (op)
  if (isa (op, 'linearop'))
    return;
  elseif (isnumeric (op) && ismatrix (op))
    M = op;
    op = linearop (size (M), @(x) M * x, @(y) M' * y, 'matrix');
  elseif (isa (op, 'function_handle'))
    f = op;
    op = linearop (f ([], 0), @(x) f (x, 1), @(y) f (y, 2), func2str (f));
  elseif (~(iscell (op) && numel (op) == 2 && all (cellfun (@(h) isa (h, 'function_handle'), op))))
    error ('dyxsolve:operator', 'Operators must be linearops, matrices, @(x, mode) handles or {f, ft} cells');
  end
end

% {f, ft} as an m-by-n linearop, the unknown size (NaN) found by one call.
function op = pair (handles, m, n)
  [f, ft] = handles{:};
  if (isnan (m))
    m = numel (f (zeros (n, 1)));
  elseif (isnan (n))
    n = numel (ft (zeros (m, 1)));
  end
  op = linearop ([m n], @(x) reshape (f (x), [], 1), @(y) reshape (ft (y), [], 1), 'handles');
end

function s = with_defaults (s, defaults)
  names = fieldnames (defaults);
  for k = 1:numel (names)
    if (~isfield (s, names{k}))
      s.(names{k}) = defaults.(names{k});
    end
  end
end

%!test
%! % A signal sparse in Haar wavelets, from half of its 64 noiselet rows,
%! % by both forms.
%! x0 = kron ([1; -2; 0; 3], ones (16, 1));
%! A = noiseletop (64, mod ((0:31) * 37, 64) + 1);
%! W = dyxop (64, 'haar', 3, 0);
%! S = dyxop (64, 'haar', 3, 0, 'synthesis');
%! x = dyxsolve (A, A * x0, W, 1e-3, struct ('iterations', 500));
%! assert (x, x0, 1e-3);
%! [x, info] = dyxsolve (A, A * x0, S, 1e-3, struct ('iterations', 500));
%! assert (x, x0, 1e-3);
%! assert (info.coefficients, W * x0, 1e-3);
%!error <lambda must be non-negative> dyxsolve (eye (4), ones (4, 1), eye (4), -1)
