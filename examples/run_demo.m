% The toolbox's main job: compressed-sensing recovery of an image and of a
% signal with the eight plug-ins. Run from the project root after a build:
%
%   octave-cli --path build/mex examples/run_demo.m
%
% Prints its progress and quality figures, writes one PNG figure and exits
% non-zero when a recovery misses its stated quality.

here = fileparts (mfilename ('fullpath'));
addpath (here);
tic;
[ok, report] = cs_demo (struct ('figure', fullfile (pwd (), 'build', 'cs_demo.png')));
if (ok)
  printf ('demo finished in %.1f s: every recovery met its target\n', toc);
else
  printf ('demo finished in %.1f s: a recovery MISSED its target\n', toc);
  exit (1);
end
