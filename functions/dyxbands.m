% DYXBANDS  Where each band of the DYX / DYX2 coefficient layout lies.
%
%   bands = dyxbands(dims, J)
%   [bands, levels] = dyxbands(dims, J)
%
%   dims   a length n (or [n 1]) for the layout of DYX, [M N] for DYX2's
%   J      the number of levels; 2^J must divide n, or M and N
%
%   bands  a struct array, the approximation first, then the details from
%          level J (the coarsest) to level 1 (the finest), with fields
%            level        J for the approximation, j for a detail band
%            orientation  'approximation', or for a signal 'detail', for
%                         an image the filters down the columns and along
%                         the rows: 'low-high' (top right quarter of the
%                         level's block), 'high-low' (bottom left),
%                         'high-high' (bottom right)
%            rows, columns  [first last] of the band (columns [1 1] for a
%                         signal)
%            index        the band's linear indices into the layout, a
%                         column: c(bands(k).index) are its coefficients
%   levels an array of size dims: the level j of each detail coefficient,
%          0 for the approximation (so levels > 0 marks what DYXSHRINK
%          shrinks, and t(levels(k)) is the threshold of coefficient k)
%
%   Example:
%     b = dyxbands([8 8], 2);
%     kinds = {b.orientation};   % approximation, then low-high, high-low,
%                                % high-high of level 2, then of level 1
%     approx = b(1).index'       % gives [1 2 9 10]
%     [~, L] = dyxbands(16, 2);
%     levels = L'                % gives [0 0 0 0 2 2 2 2 1 1 1 1 1 1 1 1]
%
%   Errors: "dims must be a length or [M N] of positive whole numbers"
%   (dyxbands:dims), "J must be a whole number with 2^J dividing every
%   dimension" (dyxbands:J).
%
%   See also DYX, DYX2, DYXSHRINK, DYXOP.

function [bands, levels] = dyxbands (dims, J)
  ok = isnumeric (dims) && isreal (dims) && any (numel (dims) == [1 2]) && ...
       all (dims == fix (dims)) && all (dims >= 1);
  if (~ok)
    error ('dyxbands:dims', 'dims must be a length or [M N] of positive whole numbers');
  end
  dims = double (dims(:)');
  one_d = numel (dims) == 1 || dims(2) == 1 || dims(1) == 1;
  if (one_d)
    dims = [prod(dims) 1];
  end
  ok = (isnumeric (J) || islogical (J)) && isscalar (J) && isreal (J) && J == fix (J) && J >= 0;
  if (ok)
    J = double (J);
    ok = all (mod (dims(1:2 - one_d), 2 ^ J) == 0);
  end
  if (~ok)
    error ('dyxbands:J', 'J must be a whole number with 2^J dividing every dimension');
  end
  M = dims(1);
  N = dims(2);
  bands = band (J, 'approximation', [1 M / 2^J], [1 max(N / 2^J, 1)], M, one_d);
  for j = J:-1:1
    r = [M / 2^j + 1, M / 2^(j - 1)];
    lo = [1, M / 2^j];
    if (one_d)
      bands(end + 1) = band (j, 'detail', r, [1 1], M, one_d);
    else
      c = [N / 2^j + 1, N / 2^(j - 1)];
      clo = [1, N / 2^j];
      bands(end + 1) = band (j, 'low-high', lo, c, M, one_d);
      bands(end + 1) = band (j, 'high-low', r, clo, M, one_d);
      bands(end + 1) = band (j, 'high-high', r, c, M, one_d);
    end
  end
  if (nargout > 1)
    levels = zeros (dims);
    for k = 2:numel (bands)
      levels(bands(k).index) = bands(k).level;
    end
  end
end

function b = band (level, orientation, rows, columns, M, one_d)
  [r, c] = ndgrid (rows(1):rows(2), columns(1):columns(2));
  b = struct ('level', level, 'orientation', orientation, 'rows', rows, 'columns', columns, ...
              'index', (c(:) - 1) * M + r(:));
  if (one_d)
    b.columns = [1 1];
  end
end

%!test
%! % Every coefficient in exactly one band, and the level map the one
%! % dyxshrink reads: shrinking by per-level thresholds with an Octave loop
%! % over the bands gives dyxshrink's result.
%! for dims = {64, [32 16], [48 80]}
%!   d = dims{1};
%!   J = 3;
%!   [b, L] = dyxbands (d, J);
%!   all_index = vertcat (b.index);
%!   assert (sort (all_index), (1:prod (d))');
%!   c = randn ([d 1](1:2));
%!   t = [0.3 0.2 0.1];
%!   z = c;
%!   for k = 2:numel (b)
%!     v = c(b(k).index);
%!     z(b(k).index) = sign (v) .* max (abs (v) - t(b(k).level), 0);
%!   end
%!   assert (dyxshrink (c, t, J), z);
%!   m = L > 0;
%!   w = c;
%!   w(m) = sign (c(m)) .* max (abs (c(m)) - t(L(m))(:), 0);
%!   assert (dyxshrink (c, t, J), w);
%! end
%!test
%! b = dyxbands ([8 8], 2);
%! assert ({b.orientation}, {'approximation', 'low-high', 'high-low', 'high-high', ...
%!                           'low-high', 'high-low', 'high-high'});
%! assert (b(1).index', [1 2 9 10]);
%! assert ([b(2).rows b(2).columns], [1 2 3 4]);
%! [~, L] = dyxbands (16, 2);
%! assert (L', [0 0 0 0 2 2 2 2 1 1 1 1 1 1 1 1]);
%!error <J must be a whole number> dyxbands ([12 8], 3)
%!error <dims must be> dyxbands ([4 4 4], 1)
