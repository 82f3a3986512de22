% help works for every function, says what the user needs, and the
% example in each help text runs and gives the result it states.
wavelets = {'dyx', 'idyx', 'adyx', 'dyx2', 'idyx2', 'adyx2', 'aidyx', 'aidyx2'};
names = [wavelets, {'colmul', 'tarvex', 'dyxfilters', 'dyxshrink', 'dyxbands', 'linearop', 'dyxop', ...
                     'noiseletop', 'colmulop', 'dyxsolve'}];
for k = 1:numel (names)
  name = names{k};
  text = help (name);
  assert (! isempty (strfind (text, ['= ' name '('])), '%s: no call in its help', name);
  assert (! isempty (strfind (text, 'Errors:')), '%s: no errors in its help', name);
  if (any (strcmp (name, wavelets)))
    for word = {'periodic', 'whole-point', 'half-point', 'layout'}
      assert (! isempty (strfind (text, word{1})), '%s: help lacks "%s"', name, word{1});
    end
  end

  % The example: the lines after "Example:" up to the first blank line. A
  % comment "gives V" states the value of the variable assigned last.
  lines = strsplit (text, "\n", "CollapseDelimiters", false);
  first = find (! cellfun (@isempty, strfind (lines, 'Example')), 1);
  assert (! isempty (first), '%s: no example in its help', name);
  last_var = '';
  checked = 0;
  for i = first+1:numel (lines)
    line = strtrim (lines{i});
    if (isempty (line))
      break;
    end
    cut = find (line == '%', 1);
    if (isempty (cut))
      cut = numel (line) + 1;
    end
    code = line(1:cut-1);
    comment = line(cut:end);
    if (! isempty (strtrim (code)))
      eval ([code ';']);
      tok = regexp (code, '^\s*(\w+)\s*=', 'tokens', 'once');
      if (! isempty (tok))
        last_var = tok{1};
      end
    end
    stated = regexp (comment, 'gives (\[[^\]]*\]''?)', 'tokens', 'once');
    if (! isempty (stated))
      value = eval (last_var);
      expected = eval (stated{1});
      assert (size (value), size (expected));
      assert (max (abs (value(:) - expected(:))) < 1e-12, '%s: example gives another value', name);
      checked++;
    end
  end
  assert (checked > 0, '%s: example states no result', name);
end
disp ('test_help: help and examples hold for every function');
