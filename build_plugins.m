function outdir = build_plugins (outdir)
  % BUILD_PLUGINS  Compile the eight plug-ins with the host's own mex command.
  %
  %   build_plugins            builds into the folder 'mexbuild' beside this file
  %   build_plugins (outdir)   builds into outdir
  %
  % Works from the MATLAB and the Octave prompt, without CMake. Every plug-in
  % is compiled from its gateway, the argument rules and the kernels,
  % with C++20 and without fused multiply-add (results then match the CMake
  % build bit for bit). The help files are copied beside the plug-ins, so
  % adding outdir to the path is all that is left to do:
  %
  %   addpath (build_plugins ())
  %
  % A line says what each step does. A plug-in is up to date, and is not
  % compiled again, when its file is newer than sources.txt, this file and
  % every C++ source and header under the folders sources.txt names; Octave's
  % shared objects are kept in outdir/obj and likewise compiled only when older.

  root = fileparts (mfilename ('fullpath'));
  if (nargin < 1 || isempty (outdir))
    outdir = fullfile (root, 'mexbuild');
  end
  if (~exist (outdir, 'dir'))
    mkdir (outdir);
  end

  % The one list of sources, which the CMake build reads too.
  list = read_sources (root);
  names = list.plugin;
  with_version = list.mex_version;   % the plug-ins that also export mexVersion
  common = [list.kernel, list.driver, list.rule, list.gateway];

  % The newest of everything a plug-in is built from: an output older than
  % this is compiled again.
  newest = newest_input (root, [common, list.version]);
  targets = cellfun (@(n) fullfile (outdir, [n '.' mexext()]), names, 'UniformOutput', false);
  stale = cellfun (@(t) is_older (t, newest), targets);
  for k = find (~stale)
    say ('%s is up to date', names{k});
  end

  is_octave = exist ('OCTAVE_VERSION', 'builtin') > 0;
  % Sources include each other by their paths from the project root.
  defines = {['-D' profile_define()], ['-I' root]};
  if (is_octave && any (stale))
    defines{end+1} = '-DMEX_HOST_OCTAVE';
    % mkoctfile takes the compiler flags from the environment.
    old_flags = getenv ('CXXFLAGS');
    base_flags = strtrim (mkoctfile ('-p', 'CXXFLAGS'));
    setenv ('CXXFLAGS', [base_flags ' -std=c++20 -ffp-contract=off']);
    cleanup = onCleanup (@() setenv ('CXXFLAGS', old_flags));

    % Compile the shared sources once, then each gateway against them.
    objdir = fullfile (outdir, 'obj');
    if (~exist (objdir, 'dir'))
      mkdir (objdir);
    end
    sources = [common, list.version, ...
               cellfun(@(n) fullfile (root, 'plugins', [n '.cpp']), names(stale), 'UniformOutput', false)];
    objects = containers.Map ();
    for k = 1:numel (sources)
      [~, base] = fileparts (sources{k});
      obj = fullfile (objdir, [base '.o']);
      if (is_older (obj, newest))
        say ('compiling %s (%d of %d)', relative (root, sources{k}), k, numel (sources));
        args = [{'-c', sources{k}, '-o', obj}, defines];
        [out, status] = mkoctfile (args{:});
        if (status ~= 0)
          error ('build_plugins: compiling %s failed:\n%s', sources{k}, out);
        end
      end
      objects(sources{k}) = obj;
    end
    common_objects = cellfun (@(f) objects(f), common, 'UniformOutput', false);
  end

  for k = find (stale)
    name = names{k};
    plugin_sources = {fullfile(root, 'plugins', [name '.cpp'])};
    if (any (strcmp (name, with_version)))
      plugin_sources = [plugin_sources, list.version];
    end
    target = targets{k};
    if (is_octave)
      say ('linking %s', name);
      plugin_objects = cellfun (@(f) objects(f), plugin_sources, 'UniformOutput', false);
      args = [{'--mex', '-o', target}, plugin_objects, common_objects];
      [out, status] = mkoctfile (args{:});
      if (status ~= 0)
        error ('build_plugins: linking %s failed:\n%s', name, out);
      end
    else
      say ('compiling %s', name);
      flags = 'CXXFLAGS=$CXXFLAGS -std=c++20 -ffp-contract=off';
      mex (flags, defines{:}, '-outdir', outdir, '-output', name, plugin_sources{:}, common{:});
    end
  end

  for k = 1:numel (names)
    help_file = fullfile (root, 'help', [names{k} '.m']);
    copy = fullfile (outdir, [names{k} '.m']);
    if (is_older (copy, file_time (help_file)))
      copyfile (help_file, copy);
    end
  end
  % The functions written in the hosts' own language go beside the plug-ins.
  functions = dir (fullfile (root, 'functions', '*.m'));
  for k = 1:numel (functions)
    source = fullfile (root, 'functions', functions(k).name);
    copy = fullfile (outdir, functions(k).name);
    if (is_older (copy, file_time (source)))
      copyfile (source, copy);
    end
  end
  if (any (stale))
    say ('the eight plug-ins are in %s', outdir);
  else
    say ('all eight plug-ins in %s are up to date', outdir);
  end
  say ('addpath (''%s'') to use them', outdir);
end

% One line of what build_plugins does, shown at once.
function say (varargin)
  fprintf ('build_plugins: %s\n', sprintf (varargin{:}));
  if (exist ('OCTAVE_VERSION', 'builtin') > 0)
    fflush (stdout);
  end
end

% True when FILE is missing or not newer than TIME (a datenum): it must be
% made again. A file of the same second as its newest input is remade too.
function old = is_older (file, time)
  old = ~exist (file, 'file') || file_time (file) <= time;
end

% The modification time of a file, as a datenum.
function t = file_time (file)
  info = dir (file);
  t = info(1).datenum;
end

% The newest modification time of sources.txt, this file, the listed sources
% and every .cpp and .h under the top folders they lie in (headers are not
% listed).
function newest = newest_input (root, sources)
  newest = max (file_time (fullfile (root, 'sources.txt')), ...
                file_time (fullfile (root, 'build_plugins.m')));
  tops = {};
  for k = 1:numel (sources)
    newest = max (newest, file_time (sources{k}));
    part = strsplit (relative (root, sources{k}), {'/', '\'});
    tops{end+1} = part{1};
  end
  tops = unique (tops);
  for k = 1:numel (tops)
    newest = max (newest, newest_in_folder (fullfile (root, tops{k})));
  end
end

function newest = newest_in_folder (folder)
  newest = -Inf;
  entries = dir (folder);
  for k = 1:numel (entries)
    e = entries(k);
    if (e.isdir)
      if (~any (strcmp (e.name, {'.', '..'})))
        newest = max (newest, newest_in_folder (fullfile (folder, e.name)));
      end
    else
      [~, ~, ext] = fileparts (e.name);
      if (any (strcmp (ext, {'.cpp', '.h'})))
        newest = max (newest, e.datenum);
      end
    end
  end
end

% PATH from ROOT on, for messages.
function rel = relative (root, path)
  rel = path;
  if (strncmp (path, root, numel (root)))
    rel = path(numel (root) + 2:end);
  end
end

% sources.txt as a struct of cell arrays, one field per layer: full paths
% for the source layers, names for plugin and mex_version.
function list = read_sources (root)
  list = struct ('kernel', {{}}, 'driver', {{}}, 'rule', {{}}, 'gateway', {{}}, 'version', {{}}, ...
                 'plugin', {{}}, 'mex_version', {{}});
  lines = regexp (fileread (fullfile (root, 'sources.txt')), '\r?\n', 'split');
  for k = 1:numel (lines)
    line = strtrim (lines{k});
    if (isempty (line) || line(1) == '#')
      continue;
    end
    words = strsplit (line);
    layer = strrep (words{1}, '-', '_');
    item = words{end};
    if (strcmp (layer, 'plugin'))
      [~, item] = fileparts (item);
    elseif (~strcmp (layer, 'mex_version'))
      item = fullfile (root, item);
    end
    list.(layer){end+1} = item;
  end
end

% The platform profile of this host, as the CMake build names it.
function def = profile_define ()
  if (ispc ())
    os = 'WINDOWS';
  else
    os = 'LINUX';
  end
  if (~isempty (strfind (computer (), '64')))
    arch = 'X86_64';
  else
    arch = 'I386';
  end
  def = ['TOOLBOX_PROFILE_' os '_' arch];
end
