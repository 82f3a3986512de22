% The named filter banks: each reconstructs exactly under the flags its help
% table lists and visibly fails under the others, the highpass and synthesis
% filters are the ones the transforms need as they are, a few banks match
% their closed forms, and the function's errors.
names = dyxfilters ();
assert (iscellstr (names) && numel (names) == 61);
rand ('seed', 7);
randn ('seed', 7);

% Every bank under every flag, 1-D over lengths from 2 up (so that long
% filters wrap or reflect several times) and 2-D on a non-square image.
sizes = {[2 1], [4 2], [6 1], [8 3], [12 2], [16 4], [64 6], [96 5]};
for k = 1:numel (names)
  name = names{k};
  [h0, h1, g0, g1, flags] = dyxfilters (name);
  L = numel (h0);
  assert (isrow (h0) && isrow (h1) && isrow (g0) && isrow (g1));
  assert ([numel(h1) numel(g0) numel(g1)] == L);
  for flag = 0:2
    err = 0;
    for s = sizes
      n = s{1}(1); J = s{1}(2);
      x = randn (n, 1);
      c = dyx (x, h0, h1, J, flag);
      err = max (err, max (abs (idyx (c, g0, g1, J, flag) - x)));
      % adyx (lengths that are powers of two) is the transpose of dyx with
      % the same filters, whatever the bank.
      if (bitand (n, n - 1) == 0)
        w = randn (n, 1);
        dot_gap = abs (c' * w - x' * adyx (w, h0, h1, J, flag));
        assert (dot_gap <= 1e-12 * norm (c) * norm (w), '%s flag %d n %d: adyx is not the transpose', name, flag, n);
      end
    end
    X = randn (32, 48);
    err2 = max (max (abs (idyx2 (dyx2 (X, h0, h1, 3, flag), g0, g1, 3, flag) - X)));
    if (any (flags == flag))
      assert (err < 1e-13 && err2 < 1e-13, '%s flag %d: reconstruction error %.3g (1-D), %.3g (2-D)', ...
              name, flag, err, err2);
      dyxfilters (name, flag);     % accepted
    else
      % The table says no: the round trip must really fail, by far.
      assert (err > 1e-2 && err2 > 1e-2, '%s flag %d reconstructs (%.3g) but is not listed', name, flag, err);
      said = '';
      try
        dyxfilters (name, flag);
      catch e
        said = e.identifier;
      end
      assert (strcmp (said, 'dyxfilters:noReconstruction'), '%s flag %d: accepted', name, flag);
    end
  end
  % Orthogonal banks: the synthesis filters are the analysis filters
  % reversed, and under flag 0 the adjoint inverts the transform too.
  if (isequal (flags, 0) || any (strcmp (name, {'haar', 'db1'})))
    assert (isequal (g0, h0(end:-1:1)) && isequal (g1, h1(end:-1:1)), '%s: not an orthogonal bank', name);
    x = randn (64, 1);
    assert (max (abs (adyx (dyx (x, h0, h1, 4, 0), h0, h1, 4, 0) - x)) < 1e-13, '%s: adyx does not invert dyx', name);
  end
end

% The table of the help, family by family.
expect = {'haar', [0 1 2]; 'db1', [0 1 2]; 'bior1.1', [0 1 2]; 'db2', 0; 'db20', 0; 'sym2', 0;
          'sym20', 0; 'coif1', 0; 'coif5', 0; 'bior1.3', [0 2]; 'bior3.1', [0 2]; 'bior3.9', [0 2];
          'bior2.2', [0 1]; 'bior2.8', [0 1]; 'bior4.4', [0 1]; 'cdf9/7', [0 1]; 'bior5.5', [0 1];
          'bior6.8', [0 1]};
for k = 1:rows (expect)
  [~, ~, ~, ~, flags] = dyxfilters (expect{k, 1});
  assert (isequal (flags, expect{k, 2}), '%s: flags', expect{k, 1});
end

% Closed forms, computed here independently of the table.
s3 = sqrt (3);
[h0, h1] = dyxfilters ('db2');
assert (max (abs (h0 - [1-s3, 3-s3, 3+s3, 1+s3] / (4*sqrt (2)))) <= 2*eps);
assert (max (abs (h1 - [-1-s3, 3+s3, -3+s3, 1-s3] / (4*sqrt (2)))) <= 2*eps);
[h0, h1, g0, g1] = dyxfilters ('bior2.2');
assert (max (abs (h0 - [0 -1 2 6 2 -1] * sqrt (2) / 8)) <= 2*eps);
assert (max (abs (g0 - [0 1 2 1 0 0] * sqrt (2) / 4)) <= 2*eps);
% CDF 9/7: both lowpass filters carry (1 + z)^4; the cubic 1 + 4y + 10y^2 +
% 20y^3 in y = (2 - z - 1/z)/4 gives its real root to the synthesis filter
% and its complex pair to the analysis filter.
r = roots ([20 10 4 1]);
real_root = real (r(abs (imag (r)) < 1e-12));
pair = r(abs (imag (r)) >= 1e-12);
bump = @(root) [1/(4*root), 1 - 1/(2*root), 1/(4*root)];   % 1 - y/root in z
analysis = real (conv (conv ([1 2 1], [1 2 1]), conv (bump (pair(1)), bump (pair(2)))));
synthesis = conv (conv ([1 2 1], [1 2 1]), bump (real_root));
analysis = analysis * sqrt (2) / sum (analysis);
synthesis = synthesis * sqrt (2) / sum (synthesis);
[h0, ~, g0] = dyxfilters ('cdf9/7');
assert (max (abs (h0 - [0 analysis])) < 1e-15, 'CDF 9/7 analysis lowpass');
assert (max (abs (g0 - [0 synthesis 0 0])) < 1e-15, 'CDF 9/7 synthesis lowpass');

% Names: aliases and case.
[a0, a1, a2, a3] = dyxfilters ('haar');
[b0, b1, b2, b3] = dyxfilters ('db1');
assert (isequal ({a0, a1, a2, a3}, {b0, b1, b2, b3}));
[a0, a1, a2, a3] = dyxfilters ('CDF97');
[b0, b1, b2, b3] = dyxfilters ('bior4.4');
assert (isequal ({a0, a1, a2, a3}, {b0, b1, b2, b3}));
assert (isequal (dyxfilters ('Sym8'), dyxfilters ('sym8')));

% Errors, with their identifiers.
cases = {{'db21'}, 'dyxfilters:unknownBank', 'Unknown filter bank ''db21'': dyxfilters() lists the names';
         {'bior4.5'}, 'dyxfilters:unknownBank', 'Unknown filter bank ''bior4.5''';
         {4}, 'dyxfilters:name', 'Filter bank name must be a string such as ''db4''';
         {['db'; 'db']}, 'dyxfilters:name', 'Filter bank name must be a string';
         {'db4', 3}, 'dyxfilters:flag', 'Symmetry flag must be 0, 1, or 2';
         {'db4', -1}, 'dyxfilters:flag', 'Symmetry flag must be 0, 1, or 2';
         {'db4', [0 1]}, 'dyxfilters:flag', 'Symmetry flag must be 0, 1, or 2';
         {'db4', 'a'}, 'dyxfilters:flag', 'Symmetry flag must be 0, 1, or 2';
         {'db4', 1}, 'dyxfilters:noReconstruction', 'Filter bank db4 does not reconstruct under flag 1: use flag 0';
         {'bior3.3', 1.5}, 'dyxfilters:noReconstruction', 'Filter bank bior3.3 does not reconstruct under flag 1: use flag 0 or 2';
         {'sym4', 2}, 'dyxfilters:noReconstruction', 'Filter bank sym4 does not reconstruct under flag 2: use flag 0'};
for k = 1:rows (cases)
  try
    dyxfilters (cases{k, 1}{:});
    error ('dyxfilters accepted case %d', k);
  catch e
    assert (strcmp (e.identifier, cases{k, 2}), 'case %d: identifier %s', k, e.identifier);
    shown = ['dyxfilters: ' cases{k, 3}];
    assert (strncmp (e.message, shown, numel (shown)), 'case %d: message %s', k, e.message);
  end
end
try
  [a, b] = dyxfilters ();
  error ('two outputs of the name list were accepted');
catch e
  assert (e.identifier, 'dyxfilters:tooManyOutputs');
  assert (e.message, 'dyxfilters: Too many output arguments: with no name, dyxfilters() gives only the list of names');
end
dyxfilters ('bior2.2', 1.9);   % truncated to flag 1, as the transforms do
% Logical flags read as the transforms read them: false is 0, true is 1.
[a0, a1, a2, a3] = dyxfilters ('bior2.2', true);
[b0, b1, b2, b3] = dyxfilters ('bior2.2', 1);
assert (isequal ({a0, a1, a2, a3}, {b0, b1, b2, b3}));
dyxfilters ('db4', false);
try
  dyxfilters ('db4', true);
  error ('db4 was accepted under flag true');
catch e
  assert (e.identifier, 'dyxfilters:noReconstruction');
end
disp ('test_dyxfilters: every bank reconstructs under its flags, and only those');
