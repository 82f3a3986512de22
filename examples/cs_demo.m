function [ok, report] = cs_demo (opts)
  % CS_DEMO  Compressed-sensing recovery with the toolbox's operators.
  %
  %   [ok, report] = cs_demo ()
  %   [ok, report] = cs_demo (opts)
  %
  % 2-D: a piecewise-smooth phantom is measured by a random subset of its
  % noiselet coefficients (noiseletop: tarvex on the image as one long
  % column) and recovered by dyxsolve with a wavelet-sparsity prior, in the
  % analysis form (dyxop: dyx2, adyx2) and in the synthesis form (idyx2,
  % aidyx2, dyxshrink). 1-D: a signal sparse in wavelets is recovered from a
  % few noisy random measurements (a plain matrix and a synthesis dyxop) and
  % re-fitted by least squares on the recovered support: colmulop's two
  % products inside Octave's pcg.
  %
  % opts fields (all optional): image_size (128), ratio (0.25), iterations
  % (150), lambda2d (0.01), signal_length (512), measurements (160), figure (path of the PNG,
  % '' for none), verbose (true), seed (1).
  % ok is true when both recoveries reach their stated quality; report holds
  % the figures of merit.

  if (nargin < 1)
    opts = struct ();
  end
  opts = with_defaults (opts, struct ('image_size', 128, 'ratio', 0.25, 'iterations', 150, ...
                                      'signal_length', 512, 'measurements', 160, ...
                                      'figure', fullfile (pwd (), 'build', 'cs_demo.png'), ...
                                      'verbose', true, 'seed', 1, 'lambda2d', 0.01));
  rand ('seed', opts.seed);
  randn ('seed', opts.seed);

  % Daubechies' four-tap orthonormal bank under the periodic extension
  % (dyxfilters raises an error for a flag under which a bank does not
  % reconstruct). The transform is then orthogonal: its adjoint is its
  % inverse, and g0, g1 (h0, h1 reversed) are the synthesis pair for idyx.
  w.name = 'db2';
  w.flag = 0;
  [w.h0, w.h1, w.g0, w.g1] = dyxfilters (w.name, w.flag);

  [ok2, r2, images] = recover_image (opts, w);
  [ok1, r1, signals] = recover_signal (opts, w);
  report = struct ('image', r2, 'signal', r1);
  ok = ok1 && ok2;

  if (! isempty (opts.figure))
    write_figure (opts.figure, images, report, signals, w);
    say (opts, 'figure written to %s\n', opts.figure);
  end
end

% ---------------------------------------------------------------- 2-D

function [ok, r, images] = recover_image (opts, w)
  n = opts.image_size;
  X = phantom_image (n);
  J = 4;

  % Measurements: a random subset of the orthonormal noiselet coefficients
  % of the image taken as one column of n^2 samples. The rows of an
  % orthogonal transform: R*R' = I, and R' is the back-projection.
  keep = rand (n*n, 1) < opts.ratio;
  R = noiseletop ([n n], keep);
  sigma = 0.01;
  y = R * X + sigma * randn (nnz (keep), 1);

  % The plain back-projection is the minimum-norm solution of R x = y.
  Xbp = reshape (R' * y, n, n);

  % 0.5*||R x - y||^2 + lambda*||W x||_1, the coarse approximation not
  % penalised: the analysis form with W = dyx2, and the synthesis form with
  % S = idyx2 (the bank's synthesis pair), both by dyxsolve.
  W = dyxop ([n n], w.name, J, w.flag);
  S = dyxop ([n n], w.name, J, w.flag, 'synthesis');
  solve = struct ('iterations', opts.iterations, 'tol', 0, 'x0', Xbp(:));
  say (opts, '2-D: %dx%d phantom, %.0f%% of its noiselet coefficients, %d iterations with a %d-level wavelet prior\n', ...
       n, n, 100 * nnz (keep) / numel (keep), opts.iterations, J);
  [x, info] = dyxsolve (R, y, W, opts.lambda2d, solve);
  say (opts, '  analysis form:  objective %.5f after %d iterations\n', info.objective(end), info.iterations);
  solve.x0 = W * Xbp;
  [xs, info] = dyxsolve (R, y, S, opts.lambda2d, solve);
  say (opts, '  synthesis form: objective %.5f after %d iterations\n', info.objective(end), info.iterations);
  % The synthesis view of the analysis solution: S rebuilds it from its
  % coefficients.
  Xrec = reshape (S * (W * x), n, n);

  r.psnr_backprojection = psnr (Xbp, X);
  r.psnr_recovery = psnr (Xrec, X);
  r.psnr_synthesis = psnr (xs, X);
  r.synthesis_gap = max (abs (Xrec(:) - x(:)));
  r.target = 'recovery PSNR at least 25 dB and 12 dB above the back-projection, in both forms';
  met = @(p) p >= 25 && p >= r.psnr_backprojection + 12;
  ok = met (r.psnr_recovery) && met (r.psnr_synthesis) && r.synthesis_gap < 1e-9;
  say (opts, '  back-projection PSNR %.2f dB, recovery PSNR %.2f dB (analysis), %.2f dB (synthesis) (target: %s) %s\n', ...
       r.psnr_backprojection, r.psnr_recovery, r.psnr_synthesis, r.target, verdict (ok));
  images = struct ('original', X, 'backprojection', Xbp, 'recovery', Xrec, 'ratio', nnz (keep) / numel (keep));
end

function X = phantom_image (n)
  [u, v] = meshgrid (linspace (-1, 1, n));
  X = 0.3 + 0.15 * u + 0.1 * v.^2;                            % smooth background
  X(((u/0.8).^2 + (v/0.9).^2) > 1) = 0;                       % outside the body
  X(((u+0.3)/0.25).^2 + ((v+0.2)/0.4).^2 <= 1) = 0.8;         % two organs
  X(((u-0.35)/0.2).^2 + ((v-0.1)/0.3).^2 <= 1) = 0.6;
  X((abs (u) < 0.15) & (abs (v - 0.55) < 0.1)) = 1;           % a bright block
end

function p = psnr (Y, X)
  p = 10 * log10 (max (X(:))^2 / mean ((Y(:) - X(:)).^2));
end

% ---------------------------------------------------------------- 1-D

function [ok, r, signals] = recover_signal (opts, w)
  n = opts.signal_length;
  m = opts.measurements;
  J = 5;
  k = max (4, round (n / 32));

  % A signal with k non-zero wavelet coefficients, mostly coarse ones.
  S = dyxop (n, w.name, J, w.flag, 'synthesis');   % idyx: coefficients to signals
  c0 = zeros (n, 1);
  support = unique ([1:4, randperm(n/4, k)]);
  c0(support) = randn (numel (support), 1) .* (1 + 2 * (support(:) <= n/2^J));
  x0 = S * c0;

  Phi = randn (m, n) / sqrt (m);
  sigma = 0.005;
  y = Phi * x0 + sigma * randn (m, 1);

  % The synthesis form, 0.5*||Phi S c - y||^2 + lambda*||c||_1, with a plain
  % matrix for the measurements.
  say (opts, '1-D: %d samples, %d non-zero wavelet coefficients, %d noisy measurements\n', n, nnz (c0), m);
  [x_l1, info] = dyxsolve (Phi, y, S, 0.01, struct ('iterations', 400, 'tol', 0, 'x0', zeros (n, 1)));
  c = info.coefficients;

  % Least-squares re-fit on the recovered support: B = Phi*S restricted to
  % the support's columns (colmulop), handed to Octave's pcg on the normal
  % equations.
  found = find (abs (c) > 0.05 * max (abs (c)));
  C = colmulop (full (Phi * S), found);
  [normal] = plainhandles (C' * C);
  [cs, flag] = pcg (normal, C' * y, 1e-12, 100);
  x_ls = S * expand (cs, found, n);

  r.error_l1 = norm (x_l1 - x0) / norm (x0);
  r.error_refit = norm (x_ls - x0) / norm (x0);
  r.support_found = numel (intersect (found, find (c0)));
  r.support_size = nnz (c0);
  r.target = 'relative error of the re-fitted signal below 0.05';
  ok = r.error_refit < 0.05;
  say (opts, '  relative error: l1 recovery %.4f, re-fit on %d coefficients %.4f (target: %s) %s\n', ...
       r.error_l1, numel (found), r.error_refit, r.target, verdict (ok));
  signals = struct ('truth', x0, 'recovered', x_ls, 'measurements', m, 'coefficients', nnz (c0));
end

function v = expand (cs, S, n)
  v = zeros (n, 1);
  v(S) = cs;
end

% ---------------------------------------------------------------- output

% One PNG: the phantom, its back-projection and its recovery on top, each
% titled (the last two with their PSNR), and the 1-D signal with its
% recovery below, with axes and a legend. Drawn off screen: octave-cli on a
% machine without a display has only the gnuplot toolkit (Debian's
% gnuplot-nox), whose pngcairo device writes the PNG without Ghostscript.
function write_figure (path, images, report, signals, w)
  state = warning ();
  restore = onCleanup (@() warning (state));
  warning ('off', 'Octave:gnuplot-graphics');   % gnuplot is the toolkit that works headless
  warning ('off', 'print:nogs');                % pngcairo needs no Ghostscript
  % gnuplot, started with the figure, warns that it cannot convert its
  % degree sign when the locale has no character set (LANG unset, as on a
  % fresh machine); C.UTF-8 is always there.
  if (isempty (getenv ('LC_ALL')) && isempty (getenv ('LANG')))
    setenv ('LC_ALL', 'C.UTF-8');
    locale_reset = onCleanup (@() unsetenv ('LC_ALL'));
  end
  if (any (strcmp (available_graphics_toolkits (), 'gnuplot')))
    toolkit = 'gnuplot';
    device = '-dpngcairo';
  else
    toolkit = graphics_toolkit ();
    device = '-dpng';
  end
  fig = figure ('visible', 'off', 'position', [0 0 1200 760]);   % the PNG's size in pixels
  graphics_toolkit (fig, toolkit);
  closer = onCleanup (@() close (fig));
  set (fig, 'colormap', gray (256));
  top = max (images.original(:));
  % Each panel's title says what it is, its label below how it was made
  % (the gnuplot toolkit draws no second line of a title).
  panels = {images.original, sprintf('original, %d x %d', rows (images.original), columns (images.original)), ...
              'piecewise-smooth phantom';
            images.backprojection, sprintf('back-projection, PSNR %.1f dB', report.image.psnr_backprojection), ...
              sprintf('from %.0f%% of its noiselet coefficients', 100 * images.ratio);
            images.recovery, sprintf('recovery, PSNR %.1f dB', report.image.psnr_recovery), ...
              sprintf('dyxsolve with a %s wavelet prior', w.name)};
  for k = 1:3
    subplot (2, 3, k);
    imagesc (panels{k, 1}, [0 top]);
    axis image;
    set (gca (), 'xtick', [], 'ytick', []);
    title (panels{k, 2});
    xlabel (panels{k, 3});
  end
  subplot (2, 1, 2);
  n = numel (signals.truth);
  plot (1:n, signals.truth, '-', 'color', [0.55 0.75 1], 'linewidth', 4, ...
        1:n, signals.recovered, '--', 'color', [0.8 0 0], 'linewidth', 1.5);
  xlim ([1 n]);
  grid on;
  xlabel ('sample');
  ylabel ('amplitude');
  title (sprintf ('1-D: %d samples from %d noisy measurements, relative error %.4f', ...
                  n, signals.measurements, report.signal.error_refit));
  legend ({sprintf('true signal (%d non-zero %s coefficients)', signals.coefficients, w.name), ...
           'recovered (l1, then least squares on the support found)'}, ...
          'location', 'southeast');
  folder = fileparts (path);
  if (! isempty (folder) && ! exist (folder, 'dir'))
    mkdir (folder);
  end
  print (fig, path, device);
end

function s = with_defaults (s, defaults)
  for f = fieldnames (defaults)'
    if (! isfield (s, f{1}))
      s.(f{1}) = defaults.(f{1});
    end
  end
end

function say (opts, varargin)
  if (opts.verbose)
    printf (varargin{:});
  end
end

function s = verdict (ok)
  if (ok)
    s = 'met';
  else
    s = 'MISSED';
  end
end
