classdef noiseletop < linearop
  % NOISELETOP  Rows of the orthonormal real noiselet transform, as an operator.
  %
  %   R = noiseletop(n, rows)
  %
  %   n     the signal length, a power of two, or the size [M N] of an image
  %         taken as one column of M*N samples (M*N a power of two)
  %   rows  which rows of the transform to keep: indices in 1 ... prod(n) (in
  %         any order, repeats allowed) or a logical mask of prod(n) entries
  %
  %   R*x   is tarvex(x(:)) / sqrt(prod(n)) at the rows kept: x any array of
  %         prod(n) elements, the result a column of numel(rows) (nnz(rows)
  %         for a mask)
  %   R'*y  is its exact transpose: y put at the rows kept (repeats added),
  %         zeros elsewhere, transformed by tarvex and scaled alike; a column
  %         of prod(n), reshape(R'*y, n) for an image
  %
  %   The full transform tarvex(eye(N)) / sqrt(N) is orthogonal and symmetric,
  %   so R*R' is the identity when no row repeats, and R'*y is the
  %   minimum-norm solution of R*x = y. R is a LINEAROP: it composes, scales,
  %   takes complex data, and has dottest, modehandle and plainhandles.
  %
  %   Example:
  %     keep = rand(64*64, 1) < 0.25;
  %     R = noiseletop([64 64], keep);
  %     X = rand(64);
  %     y = R * X;                          % 25 % of the noiselet coefficients
  %     Xbp = reshape(R' * y, 64, 64);      % the back-projection
  %     ok = dottest(R)                     % gives [1]
  %
  %   Errors: "n must be a power of two, or [M N] with M*N a power of two"
  %   (noiseletop:length), "rows must be indices in 1 ... N or a logical mask
  %   of N entries" (noiseletop:rows), "noiseletop: input has K elements,
  %   expected N" (linearop:wrongSize).
  %
  %   See also LINEAROP, TARVEX, DYXOP, DYXSOLVE.

  properties (SetAccess = private)
    dims = [1 1];   % the signal's size
    rows = [];      % the rows kept, as indices
  end

  methods
    function R = noiseletop (n, rows)
      [dims, N] = checked_length (n);
      index = checked_rows (rows, N);
      scale = 1 / sqrt (N);
      if (numel (unique (index)) == numel (index))
        spread = @(y) scatter_unique (y, index, N);
      else
        spread = @(y) accumarray (index, y, [N 1]);
      end
      % Scaled on the short side, the kept rows: the same products (the
      % scale is a power of two when N is a power of four) at a fraction of
      % the passes over the signal.
      R = R@linearop ([numel(index) N], @(x) pick (tarvex (x), index) * scale, ...
                      @(y) tarvex (spread (y * scale)), 'noiseletop');
      R.dims = dims;
      R.rows = index;
    end
  end
end

function [dims, N] = checked_length (n)
  ok = isnumeric (n) && isreal (n) && any (numel (n) == [1 2]) && all (n == fix (n)) && all (n >= 1);
  if (ok)
    N = prod (double (n));
    ok = N >= 2 && 2 ^ round (log2 (N)) == N;
  end
  if (~ok)
    error ('noiseletop:length', 'n must be a power of two, or [M N] with M*N a power of two');
  end
  dims = double (n(:)');
  if (numel (dims) == 1)
    dims = [dims 1];
  end
end

function index = checked_rows (rows, N)
  if (islogical (rows) && numel (rows) == N)
    index = find (rows(:));
    return;
  end
  ok = isnumeric (rows) && isreal (rows) && all (rows(:) == fix (rows(:))) && ...
       all (rows(:) >= 1) && all (rows(:) <= N);
  if (~ok)
    error ('noiseletop:rows', 'rows must be indices in 1 ... N or a logical mask of N entries');
  end
  index = double (rows(:));
end

function y = pick (v, index)
  y = v(index);
end

function z = scatter_unique (y, index, N)
  z = zeros (N, 1);
  z(index) = y;
end

%!test
%! T = tarvex (eye (16)) / 4;
%! R = noiseletop (16, [3 9 3 16]);
%! assert (full (R), T([3 9 3 16], :), 1e-15);
%! assert (dottest (R));
%! R = noiseletop ([4 8], logical (mod (1:32, 2)));
%! assert (R * R' * (1:16)', (1:16)', 1e-12);
%!error <power of two> noiseletop (12, 1)
