% The examples beside the demo run as a user runs them and meet the targets
% they state (each ends with an error when it misses one).
root = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
for name = {'complex_recovery', 'solver_handles'}
  said = evalc (sprintf ('run (''%s'');', fullfile (root, 'examples', [name{1} '.m'])));
  assert (! isempty (said), '%s printed nothing', name{1});
end
disp ('test_examples: every example met its target');
