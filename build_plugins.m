function outdir = build_plugins (outdir)
  % BUILD_PLUGINS  Compile the eight plug-ins with the host's own mex command.
  %
  %   build_plugins            builds into the folder 'mexbuild' beside this file
  %   build_plugins (outdir)   builds into outdir
  %
  % Works from the MATLAB and the Octave prompt, without CMake. Every plug-in
  % is compiled from its gateway, the shared argument checks and the kernels,
  % with C++20 and without fused multiply-add (results then match the CMake
  % build bit for bit). The help files are copied beside the plug-ins, so
  % adding outdir to the path is all that is left to do:
  %
  %   addpath (build_plugins ())

  root = fileparts (mfilename ('fullpath'));
  if (nargin < 1 || isempty (outdir))
    outdir = fullfile (root, 'mexbuild');
  end
  if (~exist (outdir, 'dir'))
    mkdir (outdir);
  end

  names = {'dyx', 'idyx', 'adyx', 'dyx2', 'idyx2', 'adyx2', 'colmul', 'tarvex'};
  with_version = {'adyx'};   % the plug-ins that also export mexVersion

  common = [dir_sources(fullfile (root, 'kernels')), ...
            {fullfile(root, 'host', 'arg_checks.cpp'), fullfile(root, 'host', 'wavelet_frame.cpp')}];

  is_octave = exist ('OCTAVE_VERSION', 'builtin') > 0;
  defines = {['-D' profile_define()]};
  if (is_octave)
    defines{end+1} = '-DMEX_HOST_OCTAVE';
    % mkoctfile takes the compiler flags from the environment.
    old_flags = getenv ('CXXFLAGS');
    base_flags = strtrim (mkoctfile ('-p', 'CXXFLAGS'));
    setenv ('CXXFLAGS', [base_flags ' -std=c++20 -ffp-contract=off']);
    cleanup = onCleanup (@() setenv ('CXXFLAGS', old_flags));
  end

  if (is_octave)
    % Compile the shared sources once, then each gateway against them.
    objdir = fullfile (outdir, 'obj');
    if (~exist (objdir, 'dir'))
      mkdir (objdir);
    end
    sources = [common, {fullfile(root, 'host', 'mex_version.cpp')}, ...
               cellfun(@(n) fullfile (root, 'plugins', [n '.cpp']), names, 'UniformOutput', false)];
    objects = containers.Map ();
    for k = 1:numel (sources)
      [~, base] = fileparts (sources{k});
      obj = fullfile (objdir, [base '.o']);
      args = [{'-c', sources{k}, '-o', obj}, defines];
      [out, status] = mkoctfile (args{:});
      if (status ~= 0)
        error ('build_plugins: compiling %s failed:\n%s', sources{k}, out);
      end
      objects(sources{k}) = obj;
    end
    common_objects = cellfun (@(f) objects(f), common, 'UniformOutput', false);
  end

  for k = 1:numel (names)
    name = names{k};
    plugin_sources = {fullfile(root, 'plugins', [name '.cpp'])};
    if (any (strcmp (name, with_version)))
      plugin_sources{end+1} = fullfile (root, 'host', 'mex_version.cpp');
    end
    target = fullfile (outdir, [name '.' mexext()]);
    if (is_octave)
      plugin_objects = cellfun (@(f) objects(f), plugin_sources, 'UniformOutput', false);
      args = [{'--mex', '-o', target}, plugin_objects, common_objects];
      [out, status] = mkoctfile (args{:});
      if (status ~= 0)
        error ('build_plugins: linking %s failed:\n%s', name, out);
      end
    else
      flags = 'CXXFLAGS=$CXXFLAGS -std=c++20 -ffp-contract=off';
      mex (flags, defines{:}, '-outdir', outdir, '-output', name, plugin_sources{:}, common{:});
    end
    copyfile (fullfile (root, 'help', [name '.m']), fullfile (outdir, [name '.m']));
  end
  copyfile (fullfile (root, 'functions', 'dyxfilters.m'), fullfile (outdir, 'dyxfilters.m'));
  fprintf ('build_plugins: the eight plug-ins are in %s\n', outdir);
  fprintf ('build_plugins: addpath (''%s'') to use them\n', outdir);
end

function files = dir_sources (folder)
  d = dir (fullfile (folder, '*.cpp'));
  files = cellfun (@(f) fullfile (folder, f), {d.name}, 'UniformOutput', false);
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
