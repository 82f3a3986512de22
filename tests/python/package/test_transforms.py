"""The transforms' mathematics from Python (dot-product tests, perfect
reconstruction, PyWavelets), out=, threads, and calls that must fail
cleanly instead of crashing the interpreter."""

import os
import subprocess
import sys
import threading

import numpy as np
import pytest

import waveletops as wo
from conftest import same_bits

RNG = np.random.default_rng(7)


# (n, L, J, flag): odd and even filter lengths, filters longer than the
# coarsest level, every flag, zero levels.
DOT_CASES_1D = [(8, 2, 3, 0), (16, 3, 2, 1), (64, 7, 4, 2), (256, 8, 8, 0), (32, 9, 4, 1),
                (64, 12, 5, 2), (128, 5, 0, 1), (1 << 16, 10, 9, 2)]
DOT_CASES_2D = [(8, 8, 2, 3, 0), (16, 32, 3, 2, 1), (64, 16, 7, 3, 2), (32, 32, 10, 4, 0),
                (128, 64, 5, 2, 1)]


@pytest.mark.parametrize("n,L,J,flag", DOT_CASES_1D)
def test_adyx_is_the_transpose_of_dyx(n, L, J, flag):
    h0, h1 = RNG.standard_normal(L), RNG.standard_normal(L)
    x, w = RNG.standard_normal(n), RNG.standard_normal(n)
    lhs = np.dot(wo.dyx(x, h0, h1, J, flag), w)
    rhs = np.dot(x, wo.adyx(w, h0, h1, J, flag))
    assert abs(lhs - rhs) <= 1e-12 * np.sqrt(n) * (abs(lhs) + 1)


@pytest.mark.parametrize("n,L,J,flag", DOT_CASES_1D)
def test_aidyx_is_the_transpose_of_idyx(n, L, J, flag):
    g0, g1 = RNG.standard_normal(L), RNG.standard_normal(L)
    c, x = RNG.standard_normal(n), RNG.standard_normal(n)
    lhs = np.dot(wo.idyx(c, g0, g1, J, flag), x)
    rhs = np.dot(c, wo.aidyx(x, g0, g1, J, flag))
    assert abs(lhs - rhs) <= 1e-12 * np.sqrt(n) * (abs(lhs) + 1)


@pytest.mark.parametrize("M,N,L,J,flag", DOT_CASES_2D)
def test_aidyx2_is_the_transpose_of_idyx2(M, N, L, J, flag):
    g0, g1 = RNG.standard_normal(L), RNG.standard_normal(L)
    c, x = RNG.standard_normal((M, N)), RNG.standard_normal((M, N))
    lhs = np.vdot(wo.idyx2(c, g0, g1, J, flag), x)
    rhs = np.vdot(c, wo.aidyx2(x, g0, g1, J, flag))
    assert abs(lhs - rhs) <= 1e-12 * np.sqrt(M * N) * (abs(lhs) + 1)


@pytest.mark.parametrize("M,N,L,J,flag", DOT_CASES_2D)
def test_adyx2_is_the_transpose_of_dyx2(M, N, L, J, flag):
    h0, h1 = RNG.standard_normal(L), RNG.standard_normal(L)
    x, w = RNG.standard_normal((M, N)), RNG.standard_normal((M, N))
    lhs = np.vdot(wo.dyx2(x, h0, h1, J, flag), w)
    rhs = np.vdot(x, wo.adyx2(w, h0, h1, J, flag))
    assert abs(lhs - rhs) <= 1e-12 * np.sqrt(M * N) * (abs(lhs) + 1)


@pytest.mark.parametrize("bank,flag", [("db4", 0), ("sym8", 0), ("bior4.4", 1), ("bior3.5", 2),
                                       ("haar", 2)])
def test_banks_reconstruct(bank, flag):
    h0, h1, g0, g1 = wo.filters(bank, flag)
    x = RNG.standard_normal(512)
    assert np.max(np.abs(wo.idyx(wo.dyx(x, h0, h1, 4, flag), g0, g1, 4, flag) - x)) < 1e-12
    X = RNG.standard_normal((64, 128), )
    assert np.max(np.abs(wo.idyx2(wo.dyx2(X, h0, h1, 3, flag), g0, g1, 3, flag) - X)) < 1e-12


@pytest.mark.parametrize("bank", ["db1", "db4", "sym5", "coif3", "bior2.2", "bior4.4", "bior3.3"])
def test_flag_zero_is_pywavelets_periodization(bank):
    """dyx with flag 0 and the bank's h0, h1 (PyWavelets' dec_lo, dec_hi) is
    wavedec with mode 'periodization', unshifted: dyx anchors tap
    floor(L/2), which is where PyWavelets' periodized convolution of an
    even-length filter puts its output, so [a_J | d_J | ... | d_1] is
    np.concatenate(wavedec(...)); idyx with g0, g1 (rec_lo, rec_hi) is waverec."""
    pywt = pytest.importorskip("pywt")
    h0, h1, g0, g1 = wo.filters(bank)
    wavelet = pywt.Wavelet(bank + "-exact", filter_bank=(h0, h1, g0, g1))
    x = RNG.standard_normal(256)
    c = wo.dyx(x, h0, h1, 4, 0)
    expected = np.concatenate(pywt.wavedec(x, wavelet, mode="periodization", level=4))
    assert np.max(np.abs(c - expected)) < 1e-12
    parts = np.split(c, [16, 32, 64, 128])
    assert np.max(np.abs(wo.idyx(c, g0, g1, 4, 0)
                         - pywt.waverec(parts, wavelet, mode="periodization"))) < 1e-12


def _shrink_reference(c, t, J):
    """Soft-thresholding written out: level j's details (the finer of the
    row's and the column's level in an image) shrunk by t[j-1], the
    level-J approximation kept."""
    c = np.asarray(c)
    t = np.broadcast_to(np.asarray(t, dtype=float).ravel(), (J,)) if J else []
    image = c.reshape(c.shape[0], -1)

    def level(k, n):   # 1 for the finest half, J + 1 for the approximation
        j = 1
        while j <= J and k < n >> j:
            j += 1
        return j

    one_d = image.shape[1] == 1
    z = np.empty_like(image)
    for r in range(image.shape[0]):
        for k in range(image.shape[1]):
            j = level(r, image.shape[0]) if one_d else min(level(r, image.shape[0]),
                                                          level(k, image.shape[1]))
            v = image[r, k]
            if j > J:
                z[r, k] = v
            elif np.iscomplexobj(image):
                z[r, k] = v * (1 - t[j - 1] / abs(v)) if abs(v) > t[j - 1] else 0
            else:
                z[r, k] = v - t[j - 1] if v > t[j - 1] else (v + t[j - 1] if v < -t[j - 1] else 0.0)
    return z.reshape(c.shape)


@pytest.mark.parametrize("shape,t,J", [((64,), [0.5, 1.0, 0.0], 3), ((16, 32), 0.3, 2),
                                       ((32, 8), [0.2, 0.9, 0.4], 3), ((8, 1), 1.0, 0)])
def test_dyxshrink_is_soft_thresholding(shape, t, J):
    c = RNG.standard_normal(shape)
    assert same_bits(wo.dyxshrink(c, t, J), _shrink_reference(c, t, J))
    assert same_bits(wo.dyxshrink(c, t, J, threads=4), _shrink_reference(c, t, J))
    z = c + 1j * RNG.standard_normal(shape)
    got = wo.dyxshrink(z, t, J)
    assert got.dtype == np.complex128 and got.shape == z.shape
    assert np.allclose(got, _shrink_reference(z, t, J), rtol=1e-15, atol=0)
    out = np.empty(shape, complex)
    assert wo.dyxshrink(z, t, J, out=out) is out and np.array_equal(out, got)


def test_out_and_layouts():
    h0, h1, g0, g1 = wo.filters("db4")
    X = RNG.standard_normal((64, 32))
    expected = wo.dyx2(X, h0, h1, 3, 0)
    assert expected.flags.f_contiguous
    out = np.empty((64, 32), order="F")
    assert wo.dyx2(X, h0, h1, 3, 0, out=out) is out and same_bits(out, expected)
    # C-ordered out and out=x (memory shared with the input) go through a temporary.
    out_c = np.empty((64, 32))
    assert wo.dyx2(X, h0, h1, 3, 0, out=out_c) is out_c and same_bits(out_c, expected)
    Y = np.asfortranarray(X)
    assert wo.dyx2(Y, h0, h1, 3, 0, out=Y) is Y and same_bits(Y, expected)
    x = RNG.standard_normal(64)
    expected = wo.dyx(x, h0, h1, 3, 0)
    strided_out = np.empty(128)[::2]
    assert wo.dyx(x, h0, h1, 3, 0, out=strided_out) is strided_out
    assert same_bits(strided_out, expected)
    # data not aligned to its doubles, in and out
    unaligned = np.frombuffer(bytearray(8 * 64 + 1), dtype=np.float64, offset=1)
    assert not unaligned.flags.aligned
    unaligned[:] = x
    assert same_bits(wo.dyx(unaligned, h0, h1, 3, 0), expected)
    assert wo.dyx(x, h0, h1, 3, 0, out=unaligned) is unaligned and same_bits(unaligned, expected)
    column = x.reshape(64, 1)
    assert wo.dyx(column, h0, h1, 3, 0).shape == (64, 1)
    with pytest.raises(ValueError, match="writeable"):
        ro = np.empty(64)
        ro.flags.writeable = False
        wo.dyx(x, h0, h1, 3, 0, out=ro)
    for bad, error in ((np.empty(64, np.float32), TypeError), (np.empty(32), ValueError),
                       (np.empty((64, 1)), ValueError), ([0.0] * 64, TypeError)):
        with pytest.raises(error):
            wo.dyx(x, h0, h1, 3, 0, out=bad)
    with pytest.raises(TypeError):
        wo.dyx(x, h0, h1, 3, 0, threads=2.5)


def test_threads_bit_identical_and_from_many_python_threads():
    h0, h1, g0, g1 = wo.filters("bior4.4")
    signal = RNG.standard_normal(1 << 17)
    image = RNG.standard_normal((512, 512), )
    calls = [(wo.dyx, signal, h0, h1, 8, 1), (wo.adyx, signal, h0, h1, 8, 1),
             (wo.idyx, signal, g0, g1, 8, 1), (wo.dyx2, image, h0, h1, 4, 1),
             (wo.adyx2, image, h0, h1, 4, 1), (wo.idyx2, image, g0, g1, 4, 1)]
    expected = [f(a, p, q, J, flag, threads=1) for f, a, p, q, J, flag in calls]
    for threads in (2, 3, 8, 10 ** 30, -1):
        for (f, a, p, q, J, flag), e in zip(calls, expected):
            assert same_bits(f(a, p, q, J, flag, threads=threads), e), (f.__name__, threads)
    failures = []

    def worker(seed):
        order = np.random.default_rng(seed).permutation(len(calls) * 3) % len(calls)
        for k in order:
            f, a, p, q, J, flag = calls[k]
            if not same_bits(f(a, p, q, J, flag, threads=1 + seed % 4), expected[k]):
                failures.append((seed, f.__name__))

    pool = [threading.Thread(target=worker, args=(s,)) for s in range(8)]
    for t in pool:
        t.start()
    for t in pool:
        t.join()
    assert not failures


def test_environment_variable_sets_the_default(monkeypatch):
    h0, h1, _, _ = wo.filters("db4")
    image = RNG.standard_normal((512, 512))
    one = wo.dyx2(image, h0, h1, 3, 0, threads=1)
    for text in ("8", "", "abc", "0"):
        monkeypatch.setenv("WAVELET_TOOLBOX_THREADS", text)
        assert same_bits(wo.dyx2(image, h0, h1, 3, 0), one)


def test_filters_without_taps_give_zeros_as_in_octave():
    for h0, h1 in (([], []), (np.zeros((1, 0)), np.zeros((0, 1)))):
        assert np.array_equal(wo.dyx(np.arange(8.0), h0, h1, 2, 0), np.zeros(8))


def _huge(shape):
    # an array of that shape over a single double: no memory behind it
    return np.lib.stride_tricks.as_strided(np.zeros(1), shape=shape, strides=(0,) * len(shape))


@pytest.mark.parametrize("call", [
    lambda: wo.dyx(_huge((1 << 31,)), [1, 1], [1, -1], 1, 0),
    lambda: wo.dyx2(_huge((1 << 31, 2)), [1, 1], [1, -1], 1, 0),
    lambda: wo.tarvex(_huge((1 << 32, 1))),
    lambda: wo.colmul(_huge((2, 1 << 31)), _huge((1 << 31,)), [1.0], 0),
    lambda: wo.dyx(np.zeros(0), [1, 1], [1, -1], 1, 0),
    lambda: wo.dyx2(np.zeros((0, 8)), [1, 1], [1, -1], 1, 0),
    lambda: wo.tarvex(np.zeros((0, 0))),
    lambda: wo.dyx(np.arange(8.0), [1, 1], [1, -1], float("nan"), 0),
    lambda: wo.dyx(np.arange(8.0), [1, 1], [1, -1], 1, float("inf")),
    lambda: wo.dyx(np.arange(8.0), [1, 1], [1, -1], 1e300, 0),
    lambda: wo.dyx(np.arange(8.0), [1, 1], [1, -1], None, 0),
    lambda: wo.dyx("abcdefgh", [1, 1], [1, -1], 1, 0),
    lambda: wo.dyx([[1, 2], [3]], [1, 1], [1, -1], 1, 0),
    lambda: wo.dyx(object(), [1, 1], [1, -1], 1, 0),
    lambda: wo.dyx2(np.arange(16, dtype=np.int64).reshape(4, 4), [1, 1], [1, -1], 1, 0),
    lambda: wo.colmul(np.eye(3), np.ones(3), [float("nan")], 0),
    lambda: wo.colmul(np.eye(3), np.ones(3), [1e20], 1),
])
def test_bad_calls_raise(call):
    with pytest.raises((ValueError, TypeError)):
        call()


@pytest.mark.parametrize("seed", [1, 2, 3, 4])
def test_random_calls_never_crash(seed):
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "random_calls.py")
    done = subprocess.run([sys.executable, "-X", "faulthandler", script, str(seed), "20000"],
                          capture_output=True, text=True, timeout=600)
    assert done.returncode == 0, done.stderr[-3000:]
    assert int(done.stdout) > 100   # some calls were valid and returned


def test_in_place_layouts_allocate_nothing():
    """NumPy reports its allocations to tracemalloc: with out= given, a
    Fortran-ordered image and a contiguous signal are read in place (no copy
    of the data), and a C-ordered image costs exactly its one copy."""
    import tracemalloc
    h0, h1, _, _ = wo.filters("db4")
    image = np.asfortranarray(RNG.standard_normal((512, 256)))
    signal = RNG.standard_normal(1 << 16)
    out2, out1 = np.empty_like(image, order="F"), np.empty_like(signal)
    cases = [(wo.dyx2, np.asfortranarray(image), out2, 0), (wo.adyx2, image, out2, 0),
             (wo.dyx, signal, out1, 0), (wo.idyx, signal, out1, 0),
             (wo.dyx2, np.ascontiguousarray(image), out2, image.nbytes)]
    for f, data, out, copied in cases:
        f(data, h0, h1, 3, 0, out=out)   # first call: imports and caches outside the count
        tracemalloc.start()
        f(data, h0, h1, 3, 0, out=out)
        peak = tracemalloc.get_traced_memory()[1]
        tracemalloc.stop()
        assert copied <= peak < copied + 64 * 1024, (f.__name__, data.flags.c_contiguous, peak)
