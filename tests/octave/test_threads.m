% WAVELET_TOOLBOX_THREADS set with setenv takes effect on the next call and
% changes no result; clearing the plug-ins in a loop, after calls on several
% threads, adds neither threads nor memory.
function test_threads ()
  rand ('seed', 21);
  h0 = rand (1, 8) - 0.5;
  h1 = rand (1, 8) - 0.5;
  g = 1 + mod ((0:299)' * 37, 400);
  calls = {
    {'dyx',    rand(2^17, 1), h0, h1, 10, 0}
    {'idyx',   rand(2^17, 1), h0, h1, 6, 1}
    {'adyx',   rand(2^17, 1), h0, h1, 8, 2}
    {'aidyx',  rand(2^17, 1), h0, h1, 10, 1}
    {'aidyx',  rand(3 * 2^16, 1), h0(1:7), h1(1:7), 5, 2}
    {'dyx2',   rand(512, 384), h0, h1, 4, 0}
    {'idyx2',  rand(384, 512), h0, h1, 3, 2}
    {'adyx2',  rand(512, 512), h0, h1, 4, 1}
    {'aidyx2', rand(512, 384), h0, h1, 4, 1}
    {'colmul', rand(3000, 400), rand(400, 1), g, 0}
    {'colmul', rand(3000, 400), rand(3000, 1), g, 1}
    {'tarvex', rand(4096, 40)}
    {'tarvex', rand(2^16, 2)}
    {'dyxshrink', randn(1024, 512), [0.5 0.4 0.3 0.2], 4}
    {'dyxshrink', randn(2^18, 1) + 1i * randn(2^18, 1), 0.7, 6}
    {'dyxshrink', randn(1024, 512), [0.5 0.4 0.3 0.2], 4, randn(1024, 512), 0.7, randn(1024, 512), 0.3}
  };
  unsetenv ('WAVELET_TOOLBOX_THREADS');
  one = cell (size (calls));
  for k = 1:numel (calls)
    one{k} = feval (calls{k}{:});
  end
  cores = nproc ();
  for value = {'2', '3', sprintf('%d', cores), '1000', '0', '', 'all'}
    setenv ('WAVELET_TOOLBOX_THREADS', value{1});
    for k = 1:numel (calls)
      y = feval (calls{k}{:});
      assert (isequal (y, one{k}), '%s differs with WAVELET_TOOLBOX_THREADS=%s', ...
              calls{k}{1}, value{1});
    end
  end

  % Call on every core, clear, again and again. Octave 7 keeps a cleared
  % plug-in's library loaded (it is unloaded, and its helper threads joined,
  % when the session ends), so each library keeps its idle helpers, at most
  % one fewer than the cores, and clearing must neither add threads nor
  % leave memory behind.
  setenv ('WAVELET_TOOLBOX_THREADS', sprintf ('%d', cores));
  clear mex;
  base_threads = status_field ('Threads');
  for round = 1:60
    for k = 1:numel (calls)
      feval (calls{k}{:});
    end
    clear mex;
    if round == 1
      after_first = status_field ('Threads');
      assert (after_first <= base_threads + 8 * (cores - 1), ...
              '%d threads after one round, %d before', after_first, base_threads);
    end
    if round == 10
      settled = status_field ('VmRSS');
    end
    assert (status_field ('Threads') == after_first, ...
            'round %d: %d threads after clear mex, %d after the first round', round, ...
            status_field ('Threads'), after_first);
  end
  grown = status_field ('VmRSS') - settled;
  assert (grown < 16 * 1024, 'resident memory grew by %d KiB over 50 rounds', grown);
  unsetenv ('WAVELET_TOOLBOX_THREADS');
end

% A number from /proc/self/status (kB for the memory fields).
function v = status_field (name)
  text = fileread ('/proc/self/status');
  t = regexp (text, [name ':\s*(\d+)'], 'tokens', 'once');
  v = str2double (t{1});
end
