function test_stress ()
  % One Octave session calls every plug-in in build/mex with a long stream of
  % random arguments: calls valid by construction (which must succeed, with a
  % result of the right size), and calls with one or more arguments spoiled
  % (wrong class, shape, size, count, J, flag, filters, gamma), which must end
  % in one of the plug-in's documented messages, with the identifier its help
  % lists beside that message. The resident memory of the
  % process must not grow past a fixed bound once the session has warmed up.
  total_calls = 120000;
  warm_up_calls = 20000;
  rss_bound_mib = 8;
  rand ('twister', 20240611);

  mexdir = fileparts (which ('dyx'));
  files = dir (fullfile (mexdir, '*.mex'));
  table = plugin_table ();
  plugins = {};
  for k = 1:numel (files)
    [~, name] = fileparts (files(k).name);
    if (! isfield (table, name))
      error ('test_stress: plug-in %s has no entry in the table of documented messages', name);
    end
    p = table.(name);
    p.index = numel (plugins) + 1;
    p.ids = documented_ids (p);
    p.bad = cell (1, 7);  % what a caller may wrongly pass in each argument
    for k = 1:7
      p.bad{k} = bad_values (p, k);
    end
    plugins{end+1} = p;
  end
  np = numel (plugins);
  assert (np > 0, 'no plug-ins found beside dyx');

  calls = 0; ok_calls = 0; valid_calls = 0;
  seen = cellfun (@(p) zeros (size (p.messages)), plugins, 'UniformOutput', false);
  rss_base = NaN; rss_peak = 0;
  while (calls < total_calls)
    p = plugins{mod (calls, np) + 1};
    [args, nout, valid] = make_call (p);
    calls++;
    valid_calls += valid;
    try
      switch (nout)
        case 0
          feval (p.name, args{:});
          ok_calls++;
        case 1
          y = feval (p.name, args{:});
          check_result (p, args, y);
          ok_calls++;
        otherwise
          [y, z] = feval (p.name, args{:});
          error ('test_stress: %s accepted two outputs', p.name);
      end
    catch err
      msg = err.message;
      prefix = [p.name ': '];
      if (strncmp (msg, 'test_stress:', 12))
        rethrow (err);
      end
      if (! strncmp (msg, prefix, numel (prefix)) || ! any (strcmp (msg(numel (prefix)+1:end), p.messages)))
        error ('test_stress: %s ended in an undocumented message "%s"\n%s', p.name, msg, describe (args, nout));
      end
      if (valid && nout <= 1)
        error ('test_stress: %s rejected a valid call with "%s"\n%s', p.name, msg, describe (args, nout));
      end
      which_message = find (strcmp (msg(numel (prefix)+1:end), p.messages));
      if (! strcmp (err.identifier, p.ids{which_message}))
        error ('test_stress: %s ended in "%s" with the identifier "%s", its help lists "%s"\n%s', ...
               p.name, msg, err.identifier, p.ids{which_message}, describe (args, nout));
      end
      seen{p.index}(which_message)++;
    end
    if (mod (calls, 5000) == 0)
      rss = resident_mib ();
      if (calls == warm_up_calls) rss_base = rss; end
      if (calls > warm_up_calls) rss_peak = max (rss_peak, rss); end
    end
  end

  growth = rss_peak - rss_base;
  printf ('test_stress: %d calls of %d plug-ins (%d valid by construction), %d results, %d errors\n', ...
          calls, np, valid_calls, ok_calls, calls - ok_calls);
  for i = 1:np
    for k = 1:numel (plugins{i}.messages)
      printf ('  %7d  %s: %s\n', seen{i}(k), plugins{i}.name, plugins{i}.messages{k});
    end
  end
  printf ('test_stress: resident memory %.1f MiB after %d calls, at most %.1f MiB after, growth %.2f MiB (bound %d MiB)\n', ...
          rss_base, warm_up_calls, rss_peak, growth, rss_bound_mib);
  assert (growth <= rss_bound_mib, 'resident memory grew by %.2f MiB', growth);
  disp ('test_stress: all checks passed');
end

% A whole number from lo to hi (randi checks its arguments at a cost that
% would dominate this loop).
function k = pick_int (lo, hi)
  k = lo + floor (rand () * (hi - lo + 1));
end

function mib = resident_mib ()
  status = fileread ('/proc/self/status');
  kb = str2double (regexp (status, 'VmRSS:\s*(\d+)', 'tokens', 'once'){1});
  mib = kb / 1024;
end

function check_result (p, args, y)
  % dyxshrink's result is as complex as its coefficients (and Octave makes a
  % complex array whose imaginary parts are all zero real).
  complex_allowed = strcmp (p.kind, 'shrink') && ! isreal (args{1});
  if (! (isa (y, 'double') && (isreal (y) || complex_allowed) && ! issparse (y)))
    error ('test_stress: %s returned a result that is not a real full double matrix\n%s', p.name, describe (args, 1));
  end
  switch (p.kind)
    case 'colmul'
      if (fix (double (args{4}(1))) == 0)
        expected = [rows(args{1}) 1];
      else
        expected = [rows(args{3}) 1];
      end
    otherwise
      expected = size (args{1});
  end
  if (! isequal (size (y), expected))
    error ('test_stress: %s returned %dx%d, expected %dx%d\n%s', p.name, rows (y), columns (y), ...
           expected(1), expected(2), describe (args, 1));
  end
end

function text = describe (args, nout)
  text = sprintf ('nargout %d, %d inputs:', nout, numel (args));
  for k = 1:numel (args)
    a = args{k};
    text = [text sprintf(' %s %dx%d', class (a), rows (a), columns (a))];
    if (isnumeric (a) && numel (a) >= 1 && numel (a) <= 4)
      text = [text sprintf(' [%s]', num2str (double (a(:)')))];
    end
  end
end

% ---- the calls --------------------------------------------------------------

function [args, nout, valid] = make_call (p)
  switch (p.kind)
    case 'wavelet1d'
      args = valid_wavelet (p, false);
    case 'wavelet2d'
      args = valid_wavelet (p, true);
    case 'colmul'
      args = valid_colmul ();
    case 'shrink'
      args = valid_shrink ();
    case 'tarvex'
      args = {randn(2^pick_int (1, 8), pick_int (0, 4))};
      if (rand () < 0.1)
        args = {randn(2^pick_int (1, 6), pick_int (0, 3), pick_int (2, 3))};  % keeps its dimensions
      end
  end
  nout = 1;
  u = rand ();
  if (u < 0.1) nout = 0; elseif (u < 0.13) nout = 2; end
  valid = rand () < 0.4;
  if (! valid)
    spoils = 1 + (rand () < 0.25);
    for s = 1:spoils
      args = spoil (p, args);
    end
  end
end

function args = valid_wavelet (p, two_d)
  if (two_d)
    v = pick_int (1, 5);
    J = pick_int (0, v);
    m = (2 * pick_int (0, 2) + 1) * 2^v;
    n = (2 * pick_int (0, 2) + 1) * 2^v;
    x = randn (m, n);
    longest = max (m, n);
  elseif (p.one_argument_check)
    k = pick_int (1, 9);
    J = pick_int (0, k);
    x = randn (2^k, 1);
    longest = 2^k;
  else
    v = pick_int (1, 8);
    J = pick_int (0, v);
    x = randn ((2 * pick_int (0, 3) + 1) * 2^v, 1);
    longest = rows (x);
  end
  if (rand () < 0.2)
    L = pick_int (0, 2 * longest + 4);  % up to well beyond the signal
  else
    L = pick_int (0, 10);
  end
  h0 = a_filter (L); h1 = a_filter (L);
  fractions = [0 0 0 0.25 0.5 0.875];
  Jv = J + fractions(pick_int (1, 6));
  if (J == 0 && rand () < 0.2) Jv = -0.5; end
  flag = pick_int (0, 2) + fractions(pick_int (1, 6));
  args = {x, h0, h1, a_scalar(Jv), a_scalar(flag)};
end

function h = a_filter (L)
  if (L == 0)
    shapes = {zeros(0, 0), zeros(1, 0), zeros(0, 1), zeros(0, 4)};
    h = shapes{pick_int (1, 4)};
    return;
  end
  if (rand () < 0.5) h = randn (1, L);
  else h = randn (L, 1);
  end
end

% A scalar the host reads as v, given in one of the forms a caller may use.
function s = a_scalar (v)
  u = rand ();
  if (u < 0.7 || v != fix (v) || v < 0)
    s = v;
    if (u > 0.9) s = [v 99 NaN]; end  % only the first element is read
  elseif (u < 0.8)
    s = int8 (v);
  elseif (u < 0.9)
    s = single (v);
  elseif (v <= 1)
    s = logical (v);
  else
    s = uint16 (v);
  end
end

function args = valid_colmul ()
  flag = pick_int (0, 1);
  M = pick_int (0, 20); N = pick_int (0, 20);
  if (N == 0 || (flag == 1 && M == 0))
    K = 0;
  else
    K = pick_int (0, 2 * N + 3);
  end
  A = randn (M, N);
  if (rand () < 0.1) A = A + 1i * randn (M, N); end  % the imaginary part is ignored
  if (mod (N, 2) == 0 && rand () < 0.1) A = reshape (A, M, N / 2, 2); end  % the matrix of its columns
  if (flag == 0) x = randn (N, 1); else x = randn (M, 1); end
  gamma = 1 + floor (rand (K, 1) * max (N, 1));
  if (K > 0 && rand () < 0.2)
    if (flag == 0)
      gamma(1) = gamma(1) + 0.5;            % trunc(g - 1) is still a column
    elseif (gamma(1) < N)
      gamma(1) = gamma(1) + 0.25;           % its M elements stay inside A
    end
  end
  if (K == 0 && rand () < 0.5) gamma = zeros (0, 1); end
  if (K == 0 && rand () >= 0.5) gamma = []; end
  if (K > 0 && rand () < 0.1) gamma = [gamma, 99 * ones(K, 1)](:, 1:min (2, K)); end
  flags = {[0 0.9 -0.5], [1 1.5]};
  f = flags{flag + 1};
  args = {A, x, gamma, a_scalar(f(pick_int (1, numel (f))))};
end

function args = valid_shrink ()
  J = pick_int (0, 4);
  m = 2^J * pick_int (0, 6);
  if (rand () < 0.4) n = 1; else n = 2^J * pick_int (0, 6); end
  c = randn (m, n);
  if (rand () < 0.25) c = c + 1i * randn (m, n); end
  if (J > 0 && rand () < 0.5)
    t = rand (1, J);
    if (rand () < 0.5) t = t'; end
  else
    t = rand ();
  end
  fractions = [0 0 0 0.25 0.5 0.875];
  args = {c, t, a_scalar(J + fractions(pick_int (1, 6)))};
end

% Replaces one argument (or the argument count) by something a caller may
% wrongly pass.
function args = spoil (p, args)
  u = rand ();
  n = numel (args);
  if (u < 0.08)
    count = pick_int (0, n + 2);
    extra = {1, [1 2], 'x', {}};
    if (count < n) args = args(1:count); end
    while (numel (args) < count) args{end+1} = extra{pick_int (1, 4)}; end
    return;
  end
  if (n == 0) return; end
  k = pick_int (1, n);
  pool = p.bad{k};
  args{k} = pool{pick_int (1, numel (pool))};
end

function pool = bad_values (p, k)
  common = {single([1 2]), int8([1 2]), uint64(7), true(2, 1), 'ab', {1, 2}, struct('a', 1), ...
            sparse([1; 2]), [], zeros(0, 1), zeros(3, 0), @sin, 1 + 2i, NaN, Inf, -Inf, -1, 1e300};
  switch (p.kind)
    case {'wavelet1d', 'wavelet2d'}
      switch (k)
        case 1
          pool = [common, {(1:8), randn(8, 2), zeros(8, 0), 5, (1:6)', (1:12)', randn(12, 8), ...
                           randn(8, 12), randn(8, 1) + 1i, single(randn(8, 1)), int32((1:8)'), ...
                           char(65:72)', sparse(randn(8, 4)), zeros(2^31, 0), sparse(2^31, 2), {randn(8, 1)}, ...
                           randn(8, 1, 2), randn(8, 8, 2), zeros(8, 8, 0)}];
        case {2, 3}
          pool = [common, {[1 2 3], randn(1, 7), zeros(2, 0), single([1 1]), sparse([1 -1]), {1 1}, ...
                           randn(2, 2), [1 2 3; 4 5 6], ones(1, 2, 2), zeros(1, 0, 2), [1 1] + 5i, randn(2, 2) + 1i}];
        case 4
          pool = [common, {40, 2^31, -2^31 - 1, 2147483647, 1e10, '9', int8(-3), [NaN 1], zeros(1, 0), 2.5, 3}];
        otherwise
          pool = [common, {3, -1.5, 2.99, '1', int8(-1), [3 0], 2^31}];
      end
    case 'colmul'
      switch (k)
        case 1
          pool = [common, {single(randn(4, 3)), int16(ones(4, 3)), sparse(randn(4, 3)), randn(4, 3) > 0, zeros(2^31, 0)}];
        case 2
          pool = [common, {(1:3), randn(3, 2), randn(3, 1) + 1i, single(randn(3, 1)), randn(25, 1), randn(3, 1, 2)}];
        case 3
          pool = [common, {(1:3), zeros(3, 0), ones(2, 3), 0, -1, 0.5, 22, 1e300, 2^63, [1; NaN], ...
                           [1; Inf], single([1; 2]), int32([1; 2]), {1}, ones(2, 1, 2), ones(4, 2, 2)}];
        otherwise
          pool = [common, {2, -1, '0', [2 0], 1.5e10}];
      end
    case 'shrink'
      switch (k)
        case 1
          pool = [common, {randn(12, 1), randn(8, 12), (1:8), randn(8, 8, 2), zeros(2^31, 0), ...
                           sparse(randn(8, 8)), int32(ones(8, 1))}];
        case 2
          pool = [common, {[1 2 3 4 5 6 7], -0.5, [0.1 -1], [NaN 1], 1 + 1i, single(0.5), ones(3, 3)}];
        otherwise
          pool = [common, {40, 2^31, -2^31 - 1, 2147483647, '3', int8(-3), [NaN 1], zeros(1, 0), 2.5, 5}];
      end
    otherwise
      pool = [common, {(1:8), randn(6, 1), randn(12, 3), randn(3, 1) + 1i, randn(4, 2) + 1i, ...
                       single(randn(4, 1)), int8(ones(8, 2)), sparse(randn(8, 1)), zeros(2^31, 0), zeros(1, 8), ...
                       ones(1, 8, 2), ones(6, 2, 2), ones(4, 2, 2) + 1i}];
  end
end

% ---- the documented messages of each plug-in --------------------------------

% The identifier the help of p lists beside each of its messages (an entry
% is the identifier, then the quoted message); every message must have one.
function ids = documented_ids (p)
  entries = regexp (help (p.name), '(\S+:\w+)\s+"([^"]*)"', 'tokens');
  listed = cellfun (@(e) e{2}, entries, 'UniformOutput', false);
  ids = cell (size (p.messages));
  for k = 1:numel (p.messages)
    at = find (strcmp (p.messages{k}, listed));
    if (numel (at) != 1)
      error ('test_stress: the help of %s lists "%s" %d times with an identifier', p.name, p.messages{k}, numel (at));
    end
    ids{k} = entries{at}{1};
  end
end

function t = plugin_table ()
  t = struct ();
  t.dyx = wavelet ('wavelet1d', 'x', false);
  t.idyx = wavelet ('wavelet1d', 'x', false);
  t.adyx = wavelet ('wavelet1d', 'w', true);
  t.dyx2 = wavelet ('wavelet2d', 'x', false);
  t.idyx2 = wavelet ('wavelet2d', 'w', false);
  t.adyx2 = wavelet ('wavelet2d', 'w', false);
  t.aidyx = wavelet ('wavelet1d', 'x', false);
  t.aidyx2 = wavelet ('wavelet2d', 'x', false);
  t.colmul = struct ('kind', 'colmul', 'one_argument_check', false, 'messages', {{ ...
      'Exactly four inputs required', 'Too many output arguments', 'Input x must be a column vector', ...
      'Input x must be real', 'Gamma must be a column vector', 'Flag must be 0 or 1', ...
      'Dimensions of A and x do not match', 'Dimensions of A'' and y do not match', ...
      'Input A must be a full double array', 'Input x must be a full double array', ...
      'Input gamma must be a full double array', 'Input gamma must be real', ...
      'Input A must have fewer than 2^31 rows and columns', ...
      'Input x must have fewer than 2^31 rows and columns', ...
      'Input gamma must have fewer than 2^31 rows and columns', 'Gamma entries must be column numbers of A'}});
  t.tarvex = struct ('kind', 'tarvex', 'one_argument_check', false, 'messages', {{ ...
      'One and only one input required.', 'Too many output arguments.', ...
      'Vector length must be greater than 1.', 'Vector length must be power of 2.', 'Input must be real.', ...
      'Input X must be a full double array', 'Input X must have fewer than 2^31 rows and columns'}});
  t.dyxshrink = struct ('kind', 'shrink', 'one_argument_check', false, 'messages', {{ ...
      'Three or seven inputs required', 'Too many output arguments', ...
      'Input c must be a full double array', 'Input c must be a matrix', ...
      'Input c must have fewer than 2^31 rows and columns', 'Input t must be a full double array', ...
      'Input t must be real', ...
      'Input J must be an integer from 0 to 31 with 2^J dividing the length of a column or the rows and columns of an image', ...
      'Input t must be a scalar or hold one threshold per level', 'Thresholds must be finite and non-negative', ...
      'Input c must be real in the step form', ...
      'Inputs g and x0 must be real full double arrays of the size of c', ...
      'Inputs s and beta must be finite real scalars'}});
  names = fieldnames (t);
  for k = 1:numel (names)
    t.(names{k}).name = names{k};
  end
end

function p = wavelet (kind, d, one_argument_check)
  m = {'Exactly five inputs required', 'Too many output arguments', ...
       ['Input ' d ' must be a full double array'], ['Input ' d ' must be real'], ...
       ['Input ' d ' must have fewer than 2^31 rows and columns'], 'Vector length must be greater than 1.', ...
       'Filters must be full double arrays', 'Filters must be vectors', 'Filters must be real', ...
       'Filters must be the same length', ...
       'Filters must have fewer than 2^31 taps', 'Symmetry flag must be 0, 1, or 2'};
  if (one_argument_check)
    m{end+1} = 'Vector length must be power of 2.';
  else
    m{end+1} = 'Image is not dyadic upto the specified scale---use smaller J.';
  end
  if (strcmp (kind, 'wavelet1d'))
    m = [m, {'Input x must be a column vector', 'Input J must be an integer between 0 and log2(n)'}];
  else
    m = [m, {['Input ' d ' must be a matrix'], ...
             'Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use smaller J.'}];
  end
  p = struct ('kind', kind, 'one_argument_check', one_argument_check, 'messages', {m});
end
