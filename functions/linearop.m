classdef linearop
  % LINEAROP  A linear operator given by its product and its transpose.
  %
  %   A = linearop(shape, forward, adjoint)
  %   A = linearop(shape, forward, adjoint, name)
  %
  %   shape    [m n]: A maps columns of n elements to columns of m
  %   forward  handle: forward(x) = A*x for a real column x of n elements
  %   adjoint  handle: adjoint(y) = A'*y for a real column y of m elements
  %   name     what messages call the operator (default 'linearop')
  %
  %   The operators of this toolbox (DYXOP, NOISELETOP, COLMULOP) are
  %   linearops; products, sums and scalar multiples of them are too:
  %     A*x      the product with any array of n elements (taken as x(:)),
  %              or with an n-by-k matrix, column by column; a column result
  %     A'       the transpose (for complex scalar multiples, the conjugate
  %              transpose)
  %     A*B, A+B, A-B, -A, s*A   operators again, s a scalar (complex too)
  %     M*A, A*M a plain matrix M as an operator
  %     size(A), size(A, k)
  %   Complex x: the real and imaginary parts are transformed alike.
  %
  %   Methods:
  %     [ok, err] = dottest(A)        checks <A*x, y> = <x, A'*y> for random
  %                                   real and complex x, y; err is the
  %                                   largest relative gap, ok = err < 1e-10
  %     [ok, err] = dottest(A, tol, trials)
  %     h = modehandle(A)             @(x, mode): mode 1 A*x, mode 2 A'*x,
  %                                   mode 0 [m n], as SPGL1-style solvers
  %                                   call an operator
  %     [f, ft] = plainhandles(A)     @(x) A*x and @(y) A'*y, for PCG,
  %                                   GMRES, BICGSTAB and LSQR-style code
  %     F = full(A)                   the m-by-n matrix (column by column)
  %
  %   Example:
  %     A = linearop([3 2], @(x) [x; sum(x)], @(y) y(1:2) + y(3));
  %     B = 2 * A' * A;             % a 2-by-2 operator
  %     y = B * [1; 2]              % gives [8; 10]
  %     ok = dottest(A)             % gives [1]
  %
  %   Errors: "NAME: input has K elements, expected N" (identifier
  %   linearop:wrongSize), "Inner dimensions of the product differ: M-by-N
  %   times P-by-Q" (linearop:innerDimensions), "Operators to add must have
  %   the same size" (linearop:sizeMismatch), "Operators multiply arrays,
  %   scalars and other operators" (linearop:operand).
  %
  %   See also DYXOP, NOISELETOP, COLMULOP, DYXSOLVE.

  properties (SetAccess = protected)
    shape = [0 0];      % [rows columns]
    name = 'linearop';  % the operator's name in messages
  end
  properties (Access = protected)
    forward_map         % real column of shape(2) -> column of shape(1)
    adjoint_map         % real column of shape(1) -> column of shape(2)
  end

  methods
    function A = linearop (shape, forward, adjoint, name)
      if (nargin == 0)
        return;
      end
      A.shape = double (shape(:)');
      A.forward_map = forward;
      A.adjoint_map = adjoint;
      if (nargin > 3)
        A.name = name;
      end
    end

    function varargout = size (A, k)
      if (nargin > 1)
        varargout = {A.shape(k)};
      elseif (nargout <= 1)
        varargout = {A.shape};
      else
        varargout = num2cell ([A.shape, ones(1, nargout - 2)]);
      end
    end

    function y = mtimes (a, b)
      if (isa (a, 'linearop') && isa (b, 'linearop'))
        y = product (a, b);
      elseif (isa (a, 'linearop'))
        if (isnumeric (b) && isscalar (b) && a.shape(2) ~= 1)
          y = scaled (a, b);
        elseif (isnumeric (b) || islogical (b))
          y = apply (a, b);
        else
          error ('linearop:operand', 'Operators multiply arrays, scalars and other operators');
        end
      elseif (isnumeric (a) && isscalar (a))
        y = scaled (b, a);
      elseif (isnumeric (a) && ismatrix (a))
        y = product (matrix_operator (a), b);
      else
        error ('linearop:operand', 'Operators multiply arrays, scalars and other operators');
      end
    end

    function B = ctranspose (A)
      B = linearop (A.shape([2 1]), A.adjoint_map, A.forward_map, [A.name '''']);
    end

    function C = plus (A, B)
      A = as_operator (A);
      B = as_operator (B);
      if (~isequal (A.shape, B.shape))
        error ('linearop:sizeMismatch', 'Operators to add must have the same size');
      end
      C = linearop (A.shape, @(x) apply (A, x) + apply (B, x), ...
                    @(y) apply (A', y) + apply (B', y), 'sum');
    end

    function C = minus (A, B)
      C = plus (A, -1 * as_operator (B));
    end

    function B = uminus (A)
      B = scaled (A, -1);
    end

    function F = full (A)
      F = zeros (A.shape);
      for k = 1:A.shape(2)
        e = zeros (A.shape(2), 1);
        e(k) = 1;
        F(:, k) = apply (A, e);
      end
    end

    function [ok, err] = dottest (A, tol, trials)
      if (nargin < 2)
        tol = 1e-10;
      end
      if (nargin < 3)
        trials = 3;
      end
      m = A.shape(1);
      n = A.shape(2);
      err = 0;
      for k = 1:trials
        for complex_data = [false true]
          x = randn (n, 1);
          y = randn (m, 1);
          if (complex_data)
            x = x + 1i * randn (n, 1);
            y = y + 1i * randn (m, 1);
          end
          Ax = apply (A, x);
          Aty = apply (A', y);
          gap = abs (y' * Ax - Aty' * x);
          scale = max (norm (Ax) * norm (y), norm (Aty) * norm (x));
          err = max (err, gap / max (scale, realmin));
        end
      end
      ok = err < tol;
    end

    function h = modehandle (A)
      At = A';
      h = @(x, mode) mode_call (A, At, x, mode);
    end

    function [f, ft] = plainhandles (A)
      At = A';
      f = @(x) apply (A, x);
      ft = @(y) apply (At, y);
    end

    % The product with data: x of n elements as a column, an n-by-k matrix
    % column by column; complex data in two real halves (the maps are linear,
    % so this holds for every operator, and the plug-ins take real data only).
    function y = apply (A, x)
      n = A.shape(2);
      if (numel (x) == n)
        x = double (x(:));
        if (~isreal (x))
          y = A.forward_map (real (x)) + 1i * A.forward_map (imag (x));
        else
          y = A.forward_map (x);
        end
      elseif (ismatrix (x) && size (x, 1) == n && n > 0)
        y = zeros (A.shape(1), size (x, 2));
        for k = 1:size (x, 2)
          y(:, k) = apply (A, x(:, k));
        end
      else
        error ('linearop:wrongSize', '%s: input has %d elements, expected %d', ...
               A.name, numel (x), n);
      end
    end
  end
end

% ---------------------------------------------------------------- helpers

function C = product (A, B)
  A = as_operator (A);
  B = as_operator (B);
  if (A.shape(2) ~= B.shape(1))
    error ('linearop:innerDimensions', 'Inner dimensions of the product differ: %d-by-%d times %d-by-%d', ...
           A.shape(1), A.shape(2), B.shape(1), B.shape(2));
  end
  At = A';
  Bt = B';
  C = linearop ([A.shape(1) B.shape(2)], @(x) A * (B * x), @(y) Bt * (At * y), ...
                [A.name '*' B.name]);
end

function B = scaled (A, s)
  Bt = A';
  B = linearop (A.shape, @(x) s * (A * x), @(y) conj (s) * (Bt * y), A.name);
end

function A = as_operator (A)
  if (~isa (A, 'linearop'))
    if (isnumeric (A) && isscalar (A))
      error ('linearop:operand', 'Operators multiply arrays, scalars and other operators');
    end
    A = matrix_operator (A);
  end
end

function A = matrix_operator (M)
  A = linearop (size (M), @(x) M * x, @(y) M' * y, 'matrix');
end

function y = mode_call (A, At, x, mode)
  switch (mode)
    case 0
      y = A.shape;
    case 1
      y = A * x;
    case 2
      y = At * x;
    otherwise
      error ('linearop:mode', 'mode must be 0 (sizes), 1 (A*x) or 2 (A''*x)');
  end
end

%!test
%! % Products, sums and multiples against the matrices they stand for.
%! M = [1 2; 3 4; 5 6];
%! A = linearop ([3 2], @(x) M * x, @(y) M' * y);
%! B = linearop ([2 2], @(x) [x(2); -x(1)], @(y) [-y(2); y(1)]);
%! F = full (B);
%! assert (full ((2 - 1i) * A * B - A), (2 - 1i) * M * F - M, 1e-14);
%! assert (full ((A * B)'), (M * F)', 1e-14);
%! assert (dottest (A * B + 3 * A));
%!test
%! A = linearop ([3 2], @(x) [x; sum(x)], @(y) y(1:2) + y(3));
%! h = modehandle (A);
%! [f, ft] = plainhandles (A);
%! assert (h ([], 0), [3 2]);
%! assert (h ([1; 2], 1), [1; 2; 3]);
%! assert (ft ([1; 1; 1]), [2; 2]);
%! assert (A * [1 1; 2 0], [1 1; 2 0; 3 1]);
%!error <input has 3 elements, expected 2> linearop ([3 2], @(x) x, @(y) y) * [1 2 3]
