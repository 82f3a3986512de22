"""SciPy linear operators over the toolbox's functions, each with its exact
adjoint as rmatvec, composable like any scipy.sparse.linalg.LinearOperator
(A @ B, A.T, A.H, A + B, c * A). Complex vectors are applied as their real
and imaginary parts (every operator is real)."""

import numpy as np
from scipy.sparse.linalg import LinearOperator

from . import transforms as _t

__all__ = ["WaveletAnalysis", "WaveletSynthesis", "WaveletAnalysis2D", "WaveletSynthesis2D",
           "WaveletInverse", "WaveletInverse2D",
           "Restriction", "NoiseletMeasurement", "RestrictedColumns", "dottest"]


class _RealOperator(LinearOperator):
    """A real operator: _apply(v) and _apply_adjoint(v) take and give real
    1-d float64 vectors."""

    def __init__(self, shape):
        super().__init__(dtype=np.float64, shape=shape)

    @staticmethod
    def _split(function, v):
        v = np.asarray(v).reshape(-1)
        if np.iscomplexobj(v):
            return function(np.ascontiguousarray(v.real)) + 1j * function(
                np.ascontiguousarray(v.imag))
        return function(np.ascontiguousarray(v, dtype=np.float64))

    def _matvec(self, v):
        return self._split(self._apply, v)

    def _rmatvec(self, v):
        return self._split(self._apply_adjoint, v)


def _check_order(order):
    if order not in ("C", "F"):
        raise ValueError("order must be 'C' or 'F'")
    return order


class WaveletAnalysis(_RealOperator):
    """W = WaveletAnalysis(n, h0, h1, J, flag, threads=None)

    The forward 1-D transform dyx as an n x n operator: W @ x is
    dyx(x, h0, h1, J, flag), W.T @ c (rmatvec) is adyx(c, h0, h1, J, flag),
    its exact transpose. n must be a power of two (what adyx takes)."""

    def __init__(self, n, h0, h1, J, flag, threads=None):
        self._args = (np.asarray(h0, dtype=np.float64), np.asarray(h1, dtype=np.float64), J, flag)
        self.threads = threads
        # Both directions are checked once, with the functions' own messages.
        zero = np.zeros(int(n))
        _t.dyx(zero, *self._args)
        _t.adyx(zero, *self._args)
        super().__init__((int(n), int(n)))

    def _apply(self, v):
        return _t.dyx(v, *self._args, threads=self.threads)

    def _apply_adjoint(self, v):
        return _t.adyx(v, *self._args, threads=self.threads)


class WaveletSynthesis(WaveletAnalysis):
    """S = WaveletSynthesis(n, h0, h1, J, flag, threads=None)

    The transpose of WaveletAnalysis with the same filters: S @ c is
    adyx(c, ...), S.T @ x is dyx(x, ...). With an orthonormal bank under
    flag 0 it is the inverse transform; in general it is the synthesis
    operator whose adjoint is the analysis, what sparse-recovery solvers
    pair with a wavelet dictionary. WaveletInverse is idyx itself."""

    def _apply(self, v):
        return WaveletAnalysis._apply_adjoint(self, v)

    def _apply_adjoint(self, v):
        return WaveletAnalysis._apply(self, v)


class WaveletAnalysis2D(_RealOperator):
    """W = WaveletAnalysis2D(dims, h0, h1, J, flag, order='C', threads=None)

    The forward 2-D transform dyx2 on images of dims = (M, N), as an
    M*N x M*N operator on flattened images (like pylops' dims): W @ x is
    dyx2(x.reshape(dims, order=order), ...) flattened the same way, W.T its
    exact transpose adyx2. order='C' flattens as NumPy's ravel does; order='F'
    reads and writes every vector in place (no copy), as Octave's x(:)."""

    def __init__(self, dims, h0, h1, J, flag, order="C", threads=None):
        self.dims = tuple(int(d) for d in dims)
        if len(self.dims) != 2:
            raise ValueError("dims must be (M, N)")
        self.order = _check_order(order)
        self._args = (np.asarray(h0, dtype=np.float64), np.asarray(h1, dtype=np.float64), J, flag)
        self.threads = threads
        zero = np.zeros(self.dims, order="F")
        _t.dyx2(zero, *self._args)
        _t.adyx2(zero, *self._args)
        size = self.dims[0] * self.dims[1]
        super().__init__((size, size))

    def _image(self, v):
        return v.reshape(self.dims, order=self.order)

    def _flat(self, image):
        return image.reshape(-1, order=self.order)

    def _apply(self, v):
        return self._flat(_t.dyx2(self._image(v), *self._args, threads=self.threads))

    def _apply_adjoint(self, v):
        return self._flat(_t.adyx2(self._image(v), *self._args, threads=self.threads))


class WaveletSynthesis2D(WaveletAnalysis2D):
    """S = WaveletSynthesis2D(dims, h0, h1, J, flag, order='C', threads=None)

    The transpose of WaveletAnalysis2D: S @ c is adyx2, S.T @ x is dyx2."""

    def _apply(self, v):
        return WaveletAnalysis2D._apply_adjoint(self, v)

    def _apply_adjoint(self, v):
        return WaveletAnalysis2D._apply(self, v)


class WaveletInverse(_RealOperator):
    """S = WaveletInverse(n, g0, g1, J, flag, threads=None)

    The inverse 1-D transform idyx as an n x n operator on coefficients in
    dyx's layout, S.T its exact transpose aidyx, for any bank and flag."""

    def __init__(self, n, g0, g1, J, flag, threads=None):
        self._args = (np.asarray(g0, dtype=np.float64), np.asarray(g1, dtype=np.float64), J, flag)
        self.threads = threads
        zero = np.zeros(int(n))
        _t.idyx(zero, *self._args)
        super().__init__((int(n), int(n)))

    def _apply(self, v):
        return _t.idyx(v, *self._args, threads=self.threads)

    def _apply_adjoint(self, v):
        return _t.aidyx(v, *self._args, threads=self.threads)


class WaveletInverse2D(WaveletAnalysis2D):
    """S = WaveletInverse2D(dims, g0, g1, J, flag, order='C', threads=None)

    The inverse 2-D transform idyx2 on flattened coefficients of dims =
    (M, N), S.T its exact transpose aidyx2."""

    def _apply(self, v):
        return self._flat(_t.idyx2(self._image(v), *self._args, threads=self.threads))

    def _apply_adjoint(self, v):
        return self._flat(_t.aidyx2(self._image(v), *self._args, threads=self.threads))


def _indices(rows, size, what):
    rows = np.asarray(rows)
    if rows.ndim != 1 or not (rows.size == 0 or np.issubdtype(rows.dtype, np.integer)):
        raise TypeError("%s must be a 1-d array of integer indices" % what)
    rows = rows.astype(np.int64)
    if rows.size and (rows.min() < 0 or rows.max() >= size):
        raise ValueError("%s must lie in [0, %d)" % (what, size))
    if np.unique(rows).size != rows.size:
        raise ValueError("%s must not repeat an index" % what)
    return rows


class Restriction(_RealOperator):
    """R = Restriction(n, indices)

    The entries of an n-vector at some indices: R @ x is x[indices]
    (len(indices) x n), R.T @ y places y at those indices among zeros.
    indices are distinct 0-based indices. R.T restricts a dictionary to a
    support: WaveletSynthesis(...) @ R.T."""

    def __init__(self, n, indices):
        self.indices = _indices(indices, int(n), "indices")
        self._n = int(n)
        super().__init__((self.indices.size, self._n))

    def _apply(self, v):
        return v[self.indices]

    def _apply_adjoint(self, v):
        full = np.zeros(self._n)
        full[self.indices] = v
        return full


class NoiseletMeasurement(_RealOperator):
    """Phi = NoiseletMeasurement(n, rows, threads=None)

    The real noiselet transform restricted to some of its outputs: Phi @ x is
    tarvex(x)[rows] (len(rows) x n), Phi.T @ y is tarvex of y placed at rows
    (the transform is symmetric). rows are distinct 0-based indices; n a
    power of two. tarvex applied twice multiplies by n, so Phi / sqrt(n) has
    orthonormal rows."""

    def __init__(self, n, rows, threads=None):
        n = int(n)
        _t.tarvex(np.zeros(n))  # the length's own messages
        self.rows = _indices(rows, n, "rows")
        self.threads = threads
        self._n = n
        super().__init__((self.rows.size, n))

    def _apply(self, v):
        return _t.tarvex(v, threads=self.threads)[self.rows]

    def _apply_adjoint(self, v):
        full = np.zeros(self._n)
        full[self.rows] = v
        return _t.tarvex(full, out=full, threads=self.threads)


class RestrictedColumns(_RealOperator):
    """C = RestrictedColumns(A, columns, threads=None)

    The matrix A restricted to some of its columns, never formed: C @ v is
    A[:, columns] @ v (colmul flag 0) and C.T @ y is A[:, columns].T @ y
    (colmul flag 1). columns are distinct 0-based indices. A is kept in
    Fortran order (one copy here if it is not), so every product reads it in
    place."""

    def __init__(self, A, columns, threads=None):
        A = np.asfortranarray(A)
        if A.ndim != 2 or A.dtype != np.float64:
            raise TypeError("A must be a 2-d float64 array")
        self.A = A
        self.columns = _indices(columns, A.shape[1], "columns")
        self._gamma = self.columns.astype(np.float64) + 1.0   # colmul counts from 1
        self.threads = threads
        super().__init__((A.shape[0], self.columns.size))

    def _apply(self, v):
        # colmul reads x at the listed columns only: the other entries stay 0.
        full = np.zeros(self.A.shape[1])
        full[self.columns] = v
        return _t.colmul(self.A, full, self._gamma, 0, threads=self.threads)

    def _apply_adjoint(self, v):
        return _t.colmul(self.A, v, self._gamma, 1, threads=self.threads)


def dottest(op, rtol=1e-12, complex=False, rng=None, raise_error=True):
    """dottest(op, rtol=1e-12, complex=False, rng=None, raise_error=True)

    The dot-product test of a linear operator: for random u and v,
    |<op @ u, v> - <u, op.H @ v>| <= rtol * |<op @ u, v>|. Returns
    (passed, lhs, rhs); raises AssertionError on failure when raise_error."""
    rng = np.random.default_rng(rng)
    m, n = op.shape
    u = rng.standard_normal(n)
    v = rng.standard_normal(m)
    if complex:
        u = u + 1j * rng.standard_normal(n)
        v = v + 1j * rng.standard_normal(m)
    lhs = np.vdot(v, op.matvec(u))
    rhs = np.vdot(op.rmatvec(v), u)
    passed = abs(lhs - rhs) <= rtol * max(abs(lhs), abs(rhs))
    if raise_error and not passed:
        raise AssertionError("dot-product test failed: <Au, v> = %r, <u, A^H v> = %r"
                             % (lhs, rhs))
    return passed, lhs, rhs
