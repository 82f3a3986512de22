classdef colmulop < linearop
  % COLMULOP  A matrix restricted to a list of its columns, as an operator.
  %
  %   C = colmulop(A, gamma)
  %
  %   A      a real full double matrix, M-by-N
  %   gamma  the columns kept: K whole numbers in 1 ... N (repeats allowed)
  %
  %   C is A(:, gamma), M-by-K, without forming it:
  %   C*x    is A(:, gamma) * x for x of K elements, through colmul's plain
  %          product (x spread to the columns it belongs to)
  %   C'*y   is A(:, gamma)' * y for y of M elements, colmul's transposed one
  %   C is a LINEAROP: it composes, scales, takes complex x and y, and has
  %   dottest, modehandle and plainhandles.
  %
  %   Example:
  %     A = reshape(1:12, 3, 4);
  %     C = colmulop(A, [2 4]);
  %     y = C * [1; 1]             % gives [14 16 18]'
  %     z = C' * [1; 1; 1]         % gives [15 33]'
  %
  %   Errors: "A must be a real full double matrix" (colmulop:A), "gamma must
  %   hold column numbers of A" (colmulop:gamma), "colmulop: input has K
  %   elements, expected N" (linearop:wrongSize).
  %
  %   See also LINEAROP, COLMUL.

  properties (SetAccess = private)
    gamma = zeros (0, 1);   % the columns kept, a column
  end

  methods
    function C = colmulop (A, gamma)
      if (~isa (A, 'double') || ~isreal (A) || issparse (A) || ~ismatrix (A))
        error ('colmulop:A', 'A must be a real full double matrix');
      end
      N = size (A, 2);
      g = double (gamma(:));
      if (~isnumeric (gamma) || ~isreal (gamma) || any (g ~= fix (g)) || any (g < 1) || any (g > N))
        error ('colmulop:gamma', 'gamma must hold column numbers of A');
      end
      % colmul's plain product reads x by column number, so a column listed
      % twice takes the sum of its two entries, once.
      [~, first] = unique (g, 'first');
      listed = g(sort (first));
      if (numel (listed) == numel (g))
        spread = @(x) scatter_unique (x, g, N);
      else
        spread = @(x) accumarray (g, x, [N 1]);
      end
      C = C@linearop ([size(A, 1) numel(g)], @(x) colmul (A, spread (x), listed, 0), ...
                      @(y) colmul (A, y, g, 1), 'colmulop');
      C.gamma = g;
    end
  end
end

function z = scatter_unique (x, g, N)
  z = zeros (N, 1);
  z(g) = x;
end

%!test
%! A = randn (5, 7);
%! C = colmulop (A, [6 2 6]);
%! assert (full (C), A(:, [6 2 6]), 1e-14);
%! assert (full (C'), A(:, [6 2 6])', 1e-14);
%! assert (dottest (C));
%!error <gamma must hold column numbers of A> colmulop (eye (3), 4)
