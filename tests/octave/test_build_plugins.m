% build_plugins compiles the eight plug-ins with Octave's own mex command;
% they must give bit for bit the results of the CMake build in build/mex.
root = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
addpath (root);
out = tempname ();
evalc ('build_plugins (out);');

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
  {'colmul', rand(9, 8), rand(8, 1), g, 0}
  {'colmul', rand(9, 8), rand(9, 1), g, 1}
  {'tarvex', rand(64, 3)}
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
disp ('test_build_plugins: the prompt build matches the CMake build bit for bit');
