function test_native_build ()
  % The two Octave builds side by side: build/mex holds the native build
  % (name.oct) and the MEX build (name.mex), and Octave loads the .oct file;
  % build/mex-only holds the MEX build alone. Both must give bit-identical
  % results, identical errors (message and identifier) and identical help,
  % and a failing call of the native build must leave no memory behind.
  mexdir = fileparts (which ('dyx'));
  mexonly = fullfile (fileparts (mexdir), 'mex-only');
  names = {'dyx', 'idyx', 'adyx', 'dyx2', 'idyx2', 'adyx2', 'aidyx', 'aidyx2', 'colmul', 'tarvex', 'dyxshrink'};
  for k = 1:numel (names)
    [~, ~, ext] = fileparts (which (names{k}));
    assert (strcmp (ext, '.oct'), '%s: Octave loads %s from build/mex', names{k}, which (names{k}));
    assert (exist (fullfile (mexdir, [names{k} '.mex']), 'file') > 0, ...
            '%s: no MEX build beside the native one', names{k});
  end

  rand ('seed', 11);
  s3 = sqrt (3);
  h0 = [1+s3, 3+s3, 3-s3, 1-s3] / (4*sqrt (2));
  h1 = h0(end:-1:1) .* [1 -1 1 -1];
  A = randn (9, 8);
  calls = {
    {'dyx',    rand(64, 1), h0, h1, 4, 1}
    {'dyx',    rand(64, 1), h0, h1, 0, 0}
    {'idyx',   rand(64, 1), h0, h1, 3, 2}
    {'adyx',   rand(64, 1), h0, h1, 5, 0}
    {'adyx',   rand(32, 1), h0, h1, int8(2), true}
    {'dyx2',   rand(32, 16), h0, h1, 3, 2}
    {'dyx2',   rand(2, 2), [1 1], [1 -1], 1, 0}
    {'idyx2',  rand(32, 16), h0, h1, 2, 1}
    {'adyx2',  rand(32, 16), h0', h1', 3, 1}
    {'aidyx',  rand(48, 1), h0, h1, 4, 1}
    {'aidyx',  rand(64, 1), [1 2 3], [1 -2 1], 3, 2}
    {'aidyx2', rand(32, 48), h0, h1, 3, 1}
    {'dyx',    (1:8)', [1 1], [1 -1], sparse([0 3]), 0}
    {'colmul', A, rand(8, 1), [1; 3; 3; 7; 2], 0}
    {'colmul', A, rand(9, 1), [1; 3; 3; 7; 2], 1}
    {'colmul', A, rand(9, 1), 4, 1}
    {'colmul', A + 2i, rand(8, 1), [2; 5], 0}
    {'colmul', A, rand(8, 1), zeros(0, 1), 0}
    {'tarvex', rand(64, 3)}
    {'tarvex', rand(2, 1)}
    {'dyxshrink', randn(32, 16), 0.3, 3}
    {'dyxshrink', randn(64, 1) + 1i * randn(64, 1), [0.1 0.2 0.4], 3}
    % failing calls: the first failing check of each kind of gateway
    {'dyx',    1}
    {'dyx',    rand(8, 1), h0, h1, 9, 0}
    {'idyx',   rand(8, 1), h0, h1(1:3), 1, 0}
    {'aidyx',  rand(8, 1) + 1i, h0, h1, 1, 0}
    {'aidyx2', rand(8, 12), h0, h1, 3, 0}
    {'adyx2',  rand(8, 6), h0, h1, 2, 0}
    {'dyx2',   rand(8) + 1i, h0, h1, 1, 0}
    {'colmul', A, rand(7, 1), [1; 2], 0}
    {'colmul', A, rand(8, 1), [1; 9], 0}
    {'tarvex', rand(6, 2)}
    {'tarvex', single(rand(4, 2))}
    {'dyxshrink', rand(12, 8), 0.1, 3}
    {'dyxshrink', rand(8, 8), [0.1 -1], 2}
  };
  native = run_calls (calls);
  addpath (mexonly);   % the MEX build alone now comes first
  clear (names{:});
  mex = run_calls (calls);
  for k = 1:numel (names)
    assert (strncmp (which (names{k}), mexonly, numel (mexonly)), 'still using %s', which (names{k}));
    assert (strcmp (help (names{k}), native.help{k}), '%s: the builds show different help', names{k});
  end
  rmpath (mexonly);
  clear (names{:});
  for k = 1:numel (calls)
    a = native.out{k}; b = mex.out{k};
    assert (strcmp (class (a), class (b)) && isequal (size (a), size (b)), ...
            'call %d (%s): different outputs', k, calls{k}{1});
    if (isnumeric (a))
      % Bit for bit, NaNs included.
      assert (isequal (typecast (a(:), 'uint64'), typecast (b(:), 'uint64')), ...
              'call %d (%s): the builds differ', k, calls{k}{1});
    else
      assert (isequal (a, b), 'call %d (%s): %s / %s', k, calls{k}{1}, a.message, b.message);
    end
  end
  assert (any (cellfun (@isstruct, native.out)) && any (cellfun (@isnumeric, native.out)));

  % No memory left behind. colmul creates its result (here 8 MiB) before it
  % compares the dimensions, so each failing call below unwinds past a live
  % result; successful calls return 8 MiB results that are dropped at once.
  % The failing call never writes its result, whose pages are then never
  % resident: the process's mapped size is what a leak would grow.
  big = zeros (2^20, 2);
  wrong = zeros (3, 1);
  x = rand (2^20, 1);
  for k = 1:20   % warm up
    try colmul (big, wrong, [1; 2], 0); catch end
    y = dyx (x, h0, h1, 3, 0);
  end
  before = process_mib ();
  for k = 1:300
    try
      colmul (big, wrong, [1; 2], 0);
      error ('the call succeeded');
    catch err
      assert (strcmp (err.message, 'colmul: Dimensions of A and x do not match'), err.message);
    end
    y = dyx (x, h0, h1, 3, 0);
  end
  growth = process_mib () - before;
  printf ('test_native_build: memory over 300 failing and 300 valid 8 MiB calls: resident %+.1f MiB, mapped %+.1f MiB\n', growth);
  assert (all (growth < 64), 'memory grew by %.1f MiB resident, %.1f MiB mapped', growth);
  disp ('test_native_build: native and MEX builds agree bit for bit, with the same errors and help');
end

function r = run_calls (calls)
  r.out = cell (size (calls));
  for k = 1:numel (calls)
    try
      r.out{k} = feval (calls{k}{:});
    catch err
      r.out{k} = struct ('message', err.message, 'identifier', err.identifier);
    end
  end
  names = {'dyx', 'idyx', 'adyx', 'dyx2', 'idyx2', 'adyx2', 'aidyx', 'aidyx2', 'colmul', 'tarvex', 'dyxshrink'};
  r.help = cellfun (@help, names, 'UniformOutput', false);
end

function mib = process_mib ()
  % [resident, mapped] size of this process.
  status = fileread ('/proc/self/status');
  mib = [str2double(regexp (status, 'VmRSS:\s*(\d+)', 'tokens', 'once'){1}), ...
         str2double(regexp (status, 'VmSize:\s*(\d+)', 'tokens', 'once'){1})] / 1024;
end
