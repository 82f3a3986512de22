classdef dyxop < linearop
  % DYXOP  The wavelet transform of DYX / DYX2 as an operator, or its synthesis.
  %
  %   W = dyxop(dims, bank, J, flag)
  %   S = dyxop(dims, bank, J, flag, 'synthesis')
  %
  %   dims   the size of the signal: a length n (or [n 1]) for the 1-D
  %          transforms, [M N] for images
  %   bank   a name DYXFILTERS knows ('db4', 'cdf9/7', ...), checked against
  %          flag as dyxfilters(bank, flag) checks it; or the filters
  %          themselves: {h0, h1, g0, g1}, or {h0, h1} (the analysis pair for
  %          W, the synthesis pair for S)
  %   J      the number of levels, flag the boundary flag (0, 1, 2), as the
  %          transforms take them
  %
  %   W*x   is dyx(x, h0, h1, J, flag) (dyx2 for images) of any array x of
  %         prod(dims) elements, returned as a column
  %   W'*c  is adyx(c, h0, h1, J, flag) (adyx2), its exact transpose
  %   S*c   is idyx(c, g0, g1, J, flag) (idyx2): coefficients to a signal
  %   S'*x  is aidyx(x, g0, g1, J, flag) (aidyx2), the exact transpose of S
  %
  %   W and S are LINEAROP operators: they compose with other operators and
  %   matrices (R*S), scale (0.5*W), take complex data (real and imaginary
  %   parts transformed alike), and have size, dottest, modehandle and
  %   plainhandles. An input with the wrong number of elements is refused
  %   with a message that says how many were expected.
  %
  %   Properties (read only): dims, J, flag, form ('analysis' or
  %   'synthesis'), h0, h1 (the filters the operator applies), bank.
  %
  %   Example:
  %     W = dyxop([64 64], 'db4', 3, 0);
  %     X = rand(64);
  %     c = W * X;                          % dyx2 of the image, as a column
  %     x = W' * c;                         % adyx2: X(:) again (db4 is orthogonal)
  %     near = norm(x - X(:)) < 1e-12       % gives [1]
  %     ok = dottest(W)                     % gives [1]
  %     S = dyxop(256, 'cdf9/7', 4, 1, 'synthesis');
  %     x = S * [1; zeros(255, 1)];         % the coarsest scaling function
  %
  %   Errors: "dims must be a length or [M N] of positive whole numbers"
  %   (dyxop:dims), "bank must be a filter bank name or a cell {h0, h1} or
  %   {h0, h1, g0, g1}" (dyxop:bank), "form must be 'analysis' or
  %   'synthesis'" (dyxop:form), the errors of DYXFILTERS for a name, and
  %   "dyxop: input has K elements, expected N" (linearop:wrongSize); the
  %   transforms raise their own for J, flag and filters.
  %
  %   See also LINEAROP, DYXBANDS, DYXSHRINK, DYXSOLVE, DYXFILTERS.

  properties (SetAccess = private)
    dims = [0 1];
    J = 0;
    flag = 0;
    form = 'analysis';
    h0 = [];
    h1 = [];
    bank = '';
  end

  methods
    function W = dyxop (dims, bank, J, flag, form)
      if (nargin < 5)
        form = 'analysis';
      end
      [dims, n] = checked_dims (dims);
      synthesis = checked_form (form);
      [f0, f1, label] = filters_of (bank, flag, synthesis);
      [forward, adjoint] = maps (dims, f0, f1, J, flag, synthesis);
      W = W@linearop ([n n], forward, adjoint, 'dyxop');
      W.dims = dims;
      W.J = J;
      W.flag = flag;
      W.h0 = f0;
      W.h1 = f1;
      W.bank = label;
      if (synthesis)
        W.form = 'synthesis';
      end
    end
  end
end

function [dims, n] = checked_dims (dims)
  ok = isnumeric (dims) && isreal (dims) && any (numel (dims) == [1 2]) && ...
       all (dims == fix (dims)) && all (dims >= 1);
  if (~ok)
    error ('dyxop:dims', 'dims must be a length or [M N] of positive whole numbers');
  end
  dims = double (dims(:)');
  if (numel (dims) == 1 || any (dims == 1))
    dims = [prod(dims) 1];                % a signal, however it was given
  end
  n = prod (dims);
end

function synthesis = checked_form (form)
  if (~ischar (form) || ~any (strcmp (form, {'analysis', 'synthesis'})))
    error ('dyxop:form', 'form must be ''analysis'' or ''synthesis''');
  end
  synthesis = strcmp (form, 'synthesis');
end

% The pair the operator applies: h0, h1 for the analysis form, g0, g1 for
% the synthesis form.
function [f0, f1, label] = filters_of (bank, flag, synthesis)
  if (ischar (bank) || (isa (bank, 'string') && isscalar (bank)))
    label = char (bank);
    [h0, h1, g0, g1] = dyxfilters (label, flag);
  elseif (iscell (bank) && any (numel (bank) == [2 4]))
    label = 'filters';
    if (numel (bank) == 2)
      [h0, h1] = bank{:};
      g0 = h0;
      g1 = h1;
    else
      [h0, h1, g0, g1] = bank{:};
    end
  else
    error ('dyxop:bank', 'bank must be a filter bank name or a cell {h0, h1} or {h0, h1, g0, g1}');
  end
  if (synthesis)
    f0 = g0;
    f1 = g1;
  else
    f0 = h0;
    f1 = h1;
  end
end

function [forward, adjoint] = maps (dims, f0, f1, J, flag, synthesis)
  if (dims(2) == 1)
    if (synthesis)
      forward = @(c) idyx (c, f0, f1, J, flag);
      adjoint = @(x) aidyx (x, f0, f1, J, flag);
    else
      forward = @(x) dyx (x, f0, f1, J, flag);
      adjoint = @(c) adyx (c, f0, f1, J, flag);
    end
  else
    M = dims(1);
    N = dims(2);
    if (synthesis)
      forward = @(c) column (idyx2 (reshape (c, M, N), f0, f1, J, flag));
      adjoint = @(x) column (aidyx2 (reshape (x, M, N), f0, f1, J, flag));
    else
      forward = @(x) column (dyx2 (reshape (x, M, N), f0, f1, J, flag));
      adjoint = @(c) column (adyx2 (reshape (c, M, N), f0, f1, J, flag));
    end
  end
end

function y = column (Y)
  y = Y(:);
end

%!test
%! [h0, h1, g0, g1] = dyxfilters ('bior2.2', 1);
%! X = rand (16, 8);
%! W = dyxop ([16 8], 'bior2.2', 2, 1);
%! S = dyxop ([16 8], 'bior2.2', 2, 1, 'synthesis');
%! assert (W * X, reshape (dyx2 (X, h0, h1, 2, 1), [], 1));
%! assert (S * (W * X), X(:), 1e-12);
%! assert (dottest (W) && dottest (S));
%!test
%! S = dyxop (32, {[1 2 1] / 4, [1 -2 1] / 4}, 3, 2, 'synthesis');
%! assert (dottest (S));
%!error <dims must be> dyxop ([4 4 4], 'db2', 1, 0)
%!error <does not reconstruct> dyxop (8, 'db4', 1, 1)
