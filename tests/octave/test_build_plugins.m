% build_plugins compiles the eight plug-ins with Octave's own mex command;
% they must give bit for bit the results of the CMake build in build/mex. A
% second call finds them up to date and compiles nothing; a plug-in whose
% file is older than its sources is compiled again, alone.
root = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
addpath (root);

% Every file under FOLDER with its modification time and size.
function list = stat_all (folder)
  list = cell (0, 3);
  entries = dir (folder);
  for k = 1:numel (entries)
    e = entries(k);
    path = fullfile (folder, e.name);
    if (e.isdir)
      if (! any (strcmp (e.name, {'.', '..'})))
        list = [list; stat_all(path)];
      end
    else
      [info, err] = stat (path);
      assert (err == 0);
      list(end+1, :) = {path, info.mtime, info.size};
    end
  end
end

out = tempname ();
names = {'dyx', 'idyx', 'adyx', 'dyx2', 'idyx2', 'adyx2', 'aidyx', 'aidyx2', 'colmul', 'tarvex', 'dyxshrink'};
said = @(text, what) ! isempty (regexp (text, ['build_plugins: ' what], 'once'));

first = evalc ('build_plugins (out);');
for k = 1:numel (names)
  assert (said (first, ['linking ' names{k} '\n']), 'first call: no line for %s', names{k});
end
assert (said (first, 'compiling kernels/'), 'first call: no line for the shared sources');

% The second call: every plug-in up to date, not one file in out written.
before_listing = stat_all (out);
second = evalc ('build_plugins (out);');
for k = 1:numel (names)
  assert (said (second, [names{k} ' is up to date']), 'second call: %s not up to date', names{k});
end
assert (! said (second, '(compiling|linking) '), 'second call compiled:\n%s', second);
assert (isequal (stat_all (out), before_listing), 'second call wrote into %s', out);

% dyx's file made older than the sources: dyx alone is linked again, from
% the objects already there.
old = fullfile (out, ['dyx.' mexext()]);
assert (system (sprintf ('touch -d 2000-01-01 "%s"', old)) == 0);
third = evalc ('build_plugins (out);');
assert (said (third, 'linking dyx\n') && ! said (third, 'compiling '), 'third call:\n%s', third);
for k = 2:numel (names)
  assert (said (third, [names{k} ' is up to date']) && ! said (third, ['linking ' names{k} '\n']), ...
          'third call rebuilt %s', names{k});
end

rand ('seed', 3);
s3 = sqrt (3);
h0 = [1+s3, 3+s3, 3-s3, 1-s3] / (4*sqrt (2));
h1 = h0(end:-1:1) .* [1 -1 1 -1];
g = [1; 3; 3; 7; 2];
calls = {
  {'dyx',    rand(64, 1), h0, h1, 4, 1}
  {'idyx',   rand(64, 1), h0, h1, 3, 2}
  {'adyx',   rand(64, 1), h0, h1, 5, 0}
  {'dyx2',   rand(32, 16), h0, h1, 3, 2}
  {'idyx2',  rand(32, 16), h0, h1, 2, 1}
  {'adyx2',  rand(32, 16), h0, h1, 3, 1}
  {'aidyx',  rand(64, 1), h0, h1, 4, 1}
  {'aidyx2', rand(32, 16), h0, h1, 2, 2}
  {'colmul', rand(9, 8), rand(8, 1), g, 0}
  {'colmul', rand(9, 8), rand(9, 1), g, 1}
  {'tarvex', rand(64, 3)}
  {'dyxshrink', randn(32, 16), 0.25, 2}
};
before = cell (size (calls));
for k = 1:numel (calls)
  before{k} = feval (calls{k}{:});
end

addpath (out);   % the prompt-built plug-ins now come first
clear functions;
for k = 1:numel (calls)
  name = calls{k}{1};
  assert (strncmp (which (name), out, numel (out)), 'still using %s', which (name));
  after = feval (calls{k}{:});
  assert (isequal (after, before{k}), 'build_plugins and CMake builds of %s differ', name);
end
% The folder holds every function, the filter banks too.
assert (isequal (which ('dyxfilters'), fullfile (out, 'dyxfilters.m')), 'dyxfilters is not in %s', out);
rmpath (out);
clear functions;
confirm_recursive_rmdir (false);
rmdir (out, 's');
disp ('test_build_plugins: the prompt build matches the CMake build bit for bit and skips what is up to date');

