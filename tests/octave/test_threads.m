% WAVELET_TOOLBOX_THREADS set with setenv takes effect on the next call and
% changes no result; every plug-in called with 8 threads leaves at most 7
% helper threads in the session (one pool for all of them); clearing the
% plug-ins in a loop, after calls on several threads, adds neither threads
% nor memory.
function test_threads ()
  base_threads = status_field ('Threads');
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
    % Large enough for threads on cores with caches of up to 2 MiB each
    % (kernels/parallel/thread_rule.h); the ones above stay on one thread.
    {'dyx',    rand(2^21, 1), h0, h1, 10, 0}
    {'idyx2',  rand(1536, 2048), h0, h1, 3, 2}
    {'tarvex', rand(4096, 640)}
  };
  cores = nproc ();
  if (cores >= 2)
    setenv ('WAVELET_TOOLBOX_THREADS', '8');
    for k = 1:numel (calls)
      feval (calls{k}{:});
      helpers = status_field ('Threads') - base_threads;
      assert (helpers <= 7, '%d helper threads after %s with 8 threads', helpers, calls{k}{1});
    end
    assert (status_field ('Threads') > base_threads, 'no helper thread started');
  end
  unsetenv ('WAVELET_TOOLBOX_THREADS');
  one = cell (size (calls));
  for k = 1:numel (calls)
    one{k} = feval (calls{k}{:});
  end
  for value = {'2', '3', sprintf('%d', cores), '1000', '0', '', 'all'}
    setenv ('WAVELET_TOOLBOX_THREADS', value{1});
    for k = 1:numel (calls)
      y = feval (calls{k}{:});
      assert (isequal (y, one{k}), '%s differs with WAVELET_TOOLBOX_THREADS=%s', ...
              calls{k}{1}, value{1});
    end
  end

  % Call on every core, clear, again and again. Octave 7 keeps a cleared
  % plug-in's library loaded (it is unloaded, and the helper threads joined,
  % when the session ends), and the plug-ins share one pool, which already
  % holds a helper for every core but one: clearing must neither add
  % threads nor leave memory behind.
  setenv ('WAVELET_TOOLBOX_THREADS', sprintf ('%d', cores));
  clear mex;
  pool_threads = status_field ('Threads');
  assert (pool_threads <= base_threads + max (cores - 1, 0), ...
          '%d threads with one pool for %d cores, %d before any call', pool_threads, cores, ...
          base_threads);
  for round = 1:60
    for k = 1:numel (calls)
      feval (calls{k}{:});
    end
    clear mex;
    if round == 1
      after_first = status_field ('Threads');
      assert (after_first <= pool_threads, ...
              '%d threads after one round, %d before', after_first, pool_threads);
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
