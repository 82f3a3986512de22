% A child made by fork() after calls, with and without threads, calls every
% plug-in on every core and gets the parent's results; a child that calls
% nothing exits cleanly; the parent's calls go on as before. A child that
% hangs is killed after a minute and fails the test.
function test_fork ()
  rand ('seed', 33);
  h0 = rand (1, 8) - 0.5;
  h1 = rand (1, 8) - 0.5;
  g = 1 + mod ((0:299)' * 37, 400);
  calls = {
    {'dyx',    rand(2^17, 1), h0, h1, 10, 0}
    {'idyx',   rand(2^17, 1), h0, h1, 6, 1}
    {'adyx',   rand(2^17, 1), h0, h1, 8, 2}
    {'dyx2',   rand(512, 384), h0, h1, 4, 0}
    {'idyx2',  rand(384, 512), h0, h1, 3, 2}
    {'adyx2',  rand(512, 512), h0, h1, 4, 1}
    {'colmul', rand(3000, 400), rand(400, 1), g, 0}
    {'colmul', rand(3000, 400), rand(3000, 1), g, 1}
    {'tarvex', rand(4096, 40)}
  };
  unsetenv ('WAVELET_TOOLBOX_THREADS');
  expected = cell (size (calls));
  for k = 1:numel (calls)
    expected{k} = feval (calls{k}{:});
  end
  every_core = sprintf ('%d', nproc ());
  for parent = {'1', every_core}
    setenv ('WAVELET_TOOLBOX_THREADS', parent{1});
    for k = 1:numel (calls)
      feval (calls{k}{:});
    end
    threads = status_field ('Threads');

    pid = fork ();
    if (pid == 0)
      setenv ('WAVELET_TOOLBOX_THREADS', every_core);
      code = 0;
      for k = 1:numel (calls)
        if (! isequal (feval (calls{k}{:}), expected{k}))
          code = 10 + k;
        end
      end
      exit (code);
    end
    status = wait_for (pid);
    assert (WIFEXITED (status) && WEXITSTATUS (status) == 0, ...
            'parent at %s threads: the calling child ended with status %d', parent{1}, status);

    pid = fork ();
    if (pid == 0)
      exit (0);
    end
    status = wait_for (pid);
    assert (WIFEXITED (status) && WEXITSTATUS (status) == 0, ...
            'parent at %s threads: the idle child ended with status %d', parent{1}, status);

    assert (status_field ('Threads') == threads, 'the forks changed the parent''s threads');
    for k = 1:numel (calls)
      assert (isequal (feval (calls{k}{:}), expected{k}), '%s differs after the forks', calls{k}{1});
    end
  end
  unsetenv ('WAVELET_TOOLBOX_THREADS');
end

% The child's status once it has ended, waiting up to a minute.
function status = wait_for (pid)
  assert (pid > 0, 'fork failed');
  for tries = 1:1200
    [done, status] = waitpid (pid, WNOHANG ());
    if (done == pid)
      return;
    end
    pause (0.05);
  end
  kill (pid, 9);
  waitpid (pid);
  error ('the child %d did not end within a minute', pid);
end

function v = status_field (name)
  text = fileread ('/proc/self/status');
  t = regexp (text, [name ':\s*(\d+)'], 'tokens', 'once');
  v = str2double (t{1});
end
