"""The SciPy operators: exact adjoints (dot-product tests, real and complex),
agreement with the functions they wrap and with dense matrices, composition,
and lsqr solving a restricted wavelet problem through them."""

import numpy as np
import pytest
from scipy.sparse.linalg import lsqr

import waveletops as wo

RNG = np.random.default_rng(11)


def _operators():
    h0, h1, _, _ = wo.filters("bior4.4")
    d0, d1, _, _ = wo.filters("db4")
    A = RNG.standard_normal((40, 60))
    return [
        ("analysis", wo.WaveletAnalysis(128, h0, h1, 4, 1)),
        ("synthesis", wo.WaveletSynthesis(64, d0, d1, 3, 0)),
        ("analysis2d-C", wo.WaveletAnalysis2D((16, 32), h0, h1, 2, 1)),
        ("analysis2d-F", wo.WaveletAnalysis2D((32, 16), d0, d1, 3, 2, order="F")),
        ("synthesis2d", wo.WaveletSynthesis2D((16, 16), d0, d1, 2, 0)),
        ("inverse", wo.WaveletInverse(96, *wo.filters("bior2.2")[2:], 3, 1)),
        ("inverse2d", wo.WaveletInverse2D((16, 24), *wo.filters("bior3.3")[2:], 2, 2, order="F")),
        ("noiselet", wo.NoiseletMeasurement(256, RNG.permutation(256)[:40])),
        ("columns", wo.RestrictedColumns(A, [5, 0, 59, 17])),
        ("restriction", wo.Restriction(50, [49, 3, 7])),
        ("composed", wo.NoiseletMeasurement(64, [3, 9, 1, 60]) @ wo.WaveletSynthesis(64, d0, d1, 3, 0)),
    ]


@pytest.mark.parametrize("name,op", _operators(), ids=[n for n, _ in _operators()])
def test_dot_product_and_dense_form(name, op):
    assert wo.dottest(op, rng=1)[0]
    assert wo.dottest(op, complex=True, rng=2)[0]
    dense = op @ np.eye(op.shape[1])
    dense_adjoint = op.H @ np.eye(op.shape[0])
    # rmatvec is the transpose exactly as a matrix, not merely in one product
    assert np.max(np.abs(dense.T - dense_adjoint)) <= 1e-13 * max(1.0, np.max(np.abs(dense)))
    z = RNG.standard_normal(op.shape[1]) + 1j * RNG.standard_normal(op.shape[1])
    assert np.allclose(op @ z, dense @ z, rtol=0, atol=1e-12 * np.max(np.abs(dense)))


def test_operators_apply_the_functions():
    h0, h1, _, _ = wo.filters("db4")
    X = RNG.standard_normal((16, 32))
    for order in ("C", "F"):
        op = wo.WaveletAnalysis2D(X.shape, h0, h1, 2, 0, order=order)
        got = (op @ X.ravel(order=order)).reshape(X.shape, order=order)
        assert np.array_equal(got, wo.dyx2(X, h0, h1, 2, 0))
    A = RNG.standard_normal((10, 20))
    columns = [4, 2, 19]
    op = wo.RestrictedColumns(A, columns)
    v = RNG.standard_normal(3)
    assert np.allclose(op @ v, A[:, columns] @ v)
    x = RNG.standard_normal(64)
    rows = [5, 0, 33]
    assert np.array_equal(wo.NoiseletMeasurement(64, rows) @ x, wo.tarvex(x)[rows])


@pytest.mark.parametrize("make", [
    lambda: wo.WaveletAnalysis(96, [1, 1], [1, -1], 2, 0),   # adyx needs a power of two
    lambda: wo.WaveletAnalysis2D((16, 12), [1, 1], [1, -1], 3, 0),
    lambda: wo.NoiseletMeasurement(48, [1]),
    lambda: wo.NoiseletMeasurement(64, [64]),
    lambda: wo.RestrictedColumns(np.eye(4), [1, 1]),
    lambda: wo.RestrictedColumns(np.eye(4), [0.5]),
])
def test_operators_refuse_what_the_functions_refuse(make):
    with pytest.raises((ValueError, TypeError)):
        make()


def test_lsqr_recovers_a_sparse_image_from_noiselet_measurements():
    """A compressed-sensing client: an image sparse in db4 coefficients on a
    support we know, measured by a third of the noiselet rows, recovered by
    lsqr over the restricted synthesis operator to its tolerance."""
    n, J = 32, 3
    h0, h1, _, _ = wo.filters("db4", 0)
    synthesis = wo.WaveletSynthesis2D((n, n), h0, h1, J, 0)
    support = RNG.permutation(n * n)[:60]
    coefficients = np.zeros(n * n)
    coefficients[support] = RNG.standard_normal(60)
    image = synthesis @ coefficients
    rows = RNG.permutation(n * n)[:n * n // 3]
    measure = (1 / np.sqrt(n * n)) * wo.NoiseletMeasurement(n * n, rows)
    restrict = wo.Restriction(n * n, support).T
    problem = measure @ synthesis @ restrict
    b = measure @ image
    solution = lsqr(problem, b, atol=1e-14, btol=1e-14, iter_lim=500)
    assert solution[1] in (1, 2)   # stopped on its tolerance
    recovered = synthesis @ (restrict @ solution[0])
    assert np.linalg.norm(recovered - image) <= 1e-9 * np.linalg.norm(image)
