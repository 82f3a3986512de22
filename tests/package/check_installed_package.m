function check_installed_package (tarball, tmp, cmake_build, octave_tests, objdump, tests_dir)
  % The package installed from TARBALL into a prefix under TMP: pkg install,
  % pkg load, the eight functions as native extensions from that prefix, the
  % help examples and the Octave tests of tests/octave against them, results
  % and help texts identical with the CMake build in CMAKE_BUILD, no fused
  % multiply-add in their machine code (when OBJDUMP is given), then pkg
  % uninstall and nothing left. The Octave tests run in functions of their
  % own, so that their variables and any `clear functions` cannot reach this
  % one's; pkg keeps its lists in persistent variables, so every pkg call
  % names the throw-away prefix and lists again (run_pkg). Install and
  % uninstall say -local: run as root, pkg would otherwise use the global list.
  names = {'dyx', 'idyx', 'adyx', 'dyx2', 'idyx2', 'adyx2', 'aidyx', 'aidyx2', 'colmul', 'tarvex', 'dyxshrink'};
  for k = 1:numel (names)
    assert (exist (names{k}) == 0, '%s is defined before the package is installed', names{k});
  end

  run_pkg (tmp, 'install', '-local', tarball);
  listed = run_pkg (tmp, 'list');
  assert (numel (listed) == 1 && strcmp (listed{1}.name, 'waveletops'), ...
          'pkg list does not show the one package installed');
  installed_dir = listed{1}.dir;
  assert (strncmp (installed_dir, tmp, numel (tmp)), 'installed outside %s: %s', tmp, installed_dir);

  run_pkg (tmp, 'load', 'waveletops');
  files = cell (size (names));
  for k = 1:numel (names)
    files{k} = which (names{k});
    [~, ~, ext] = fileparts (files{k});
    assert (strncmp (files{k}, tmp, numel (tmp)) && strcmp (ext, '.oct'), ...
            '%s: not the package''s native build but "%s"', names{k}, files{k});
  end
  if (! isempty (objdump))
    [status, out] = system (sprintf ('bash %s %s %s', ...
                            fullfile (tests_dir, 'check_no_fused_multiply_add.sh'), objdump, ...
                            strjoin (files, ' ')));
    assert (status == 0, 'fused multiply-add in the installed functions:\n%s', out);
  end

  % Functions the package carries in Octave's language (functions/*.m of the
  % tree) come from the package too, and their tests run with the others.
  extra = dir (fullfile (installed_dir, '*.m'));
  extra = regexprep ({extra.name}, '\.m$', '');
  for k = 1:numel (extra)
    assert (strncmp (which (extra{k}), installed_dir, numel (installed_dir)), ...
            '%s: not the package''s but "%s"', extra{k}, which (extra{k}));
  end

  % The help examples (test_help runs each help text's example and checks the
  % result it states) and the tests of each function, on the installed ones.
  addpath (octave_tests);
  extra_tests = strcat('test_', extra);
  extra_tests = extra_tests(cellfun (@(t) exist (fullfile (octave_tests, [t '.m']), 'file') > 0, ...
                                     extra_tests));
  core = [{'test_help'}, strcat('test_', names), extra_tests];
  for k = 1:numel (core)
    run_octave_test (core{k});
    assert (strncmp (which ('dyx'), tmp, numel (tmp)), '%s changed the path', core{k});
  end
  rmpath (octave_tests);

  % pkg test: the %!test blocks of the installed functions, every one passing.
  said = evalc ('run_pkg (tmp, ''test'', ''waveletops'');');
  passed = regexp (said, 'PASS\s+(\d+)', 'tokens', 'once');
  failed = regexp (said, 'FAIL\s+(\d+)', 'tokens', 'once');
  assert (! isempty (passed) && str2double (passed{1}) > 0 && ! isempty (failed) && ...
          str2double (failed{1}) == 0, 'pkg test waveletops:\n%s', said);
  run_pkg (tmp, 'load', 'waveletops');   % pkg test put the path back as it was

  calls = sample_calls ();
  installed = cellfun (@(c) feval (c{:}), calls, 'UniformOutput', false);
  installed_help = cellfun (@help, names, 'UniformOutput', false);

  % The CMake build of the same tree gives the same bits and the same help.
  run_pkg (tmp, 'unload', 'waveletops');
  addpath (cmake_build);
  for k = 1:numel (names)
    assert (strncmp (which (names{k}), cmake_build, numel (cmake_build)), ...
            '%s: the CMake build is not the one on the path', names{k});
  end
  for k = 1:numel (calls)
    assert (isequal (feval (calls{k}{:}), installed{k}), ...
            '%s: the package and the CMake build differ', calls{k}{1});
  end
  for k = 1:numel (names)
    assert (strcmp (help (names{k}), installed_help{k}), '%s: the help texts differ', names{k});
  end
  rmpath (cmake_build);

  run_pkg (tmp, 'uninstall', '-local', 'waveletops');
  assert (isempty (run_pkg (tmp, 'list')), 'pkg list still shows a package');
  assert (! exist (installed_dir, 'dir'), '%s is left after pkg uninstall', installed_dir);
  arch = dir (fullfile (tmp, 'arch', 'waveletops-*'));
  assert (isempty (arch), 'the architecture folder is left after pkg uninstall');
  for k = 1:numel (names)
    assert (exist (names{k}) == 0, '%s is still defined after pkg uninstall', names{k});
  end
  printf ('package test: %s installed, ran %d test files, matched the CMake build, uninstalled\n', ...
          tarball, numel (core));
end

% pkg with the throw-away prefix and lists, whatever a test cleared.
function varargout = run_pkg (tmp, varargin)
  pkg ('prefix', fullfile (tmp, 'share'), fullfile (tmp, 'arch'));
  pkg ('local_list', fullfile (tmp, 'local_list'));
  pkg ('global_list', fullfile (tmp, 'global_list'));
  [varargout{1:nargout}] = pkg (varargin{:});
end

% One test script, in a workspace of its own.
function run_octave_test (name__)
  eval (name__);
end

% Calls of every function, each flag and 1-D and 2-D shapes.
function calls = sample_calls ()
  rand ('seed', 5);
  s3 = sqrt (3);
  h0 = [1+s3, 3+s3, 3-s3, 1-s3] / (4*sqrt (2));
  h1 = h0(end:-1:1) .* [1 -1 1 -1];
  g = [2; 5; 6; 1];
  calls = {
    {'dyx',    rand(128, 1), h0, h1, 5, 0}
    {'dyx',    rand(96, 1),  h0, h1, 2, 2}
    {'idyx',   rand(128, 1), h0, h1, 4, 1}
    {'adyx',   rand(128, 1), h0, h1, 3, 2}
    {'aidyx',  rand(96, 1),  h0, h1, 5, 1}
    {'aidyx2', rand(64, 32), h0, h1, 3, 1}
    {'dyx2',   rand(64, 32), h0, h1, 3, 1}
    {'idyx2',  rand(64, 32), h0, h1, 2, 2}
    {'adyx2',  rand(64, 32), h0, h1, 3, 0}
    {'colmul', rand(11, 7),  rand(7, 1), g, 0}
    {'colmul', rand(11, 7),  rand(11, 1), g, 1}
    {'tarvex', rand(256, 3)}
    {'dyxshrink', randn(64, 32), [0.2 0.3 0.4], 3}
  };
end
