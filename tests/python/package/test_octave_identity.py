"""Bit-identity with the Octave build (build/mex) on shared fixtures: the
same mathematical arrays, written here and read by one octave-cli run, give
the same bits in Python whatever their memory order and thread count; and
waveletops.filters gives dyxfilters' banks bit for bit."""

import numpy as np
import pytest

import waveletops as wo
from conftest import same_bits

RNG = np.random.default_rng(20270103)
ODD7 = RNG.standard_normal(7)

# (function, shape, bank or taps, J, flag): sizes below and above the
# thresholds at which the drivers share work among threads.
WAVELET_CASES = [
    ("dyx", (96,), "db4", 3, 0), ("dyx", (1 << 17,), "bior4.4", 6, 1),
    ("dyx", (64,), "odd7", 2, 2), ("idyx", (128,), "db4", 4, 0),
    ("idyx", (1 << 17,), "bior2.2", 5, 1), ("idyx", (64,), "bior3.3", 3, 2),
    ("adyx", (256,), "db2", 5, 0), ("adyx", (1 << 17,), "sym8", 7, 2),
    ("adyx", (64,), "odd7", 3, 1),
    ("dyx2", (32, 48), "db4", 2, 0), ("dyx2", (512, 256), "bior4.4", 3, 1),
    ("idyx2", (64, 32), "bior3.3", 3, 2), ("idyx2", (512, 256), "db4", 4, 0),
    ("adyx2", (32, 32), "odd7", 2, 1), ("adyx2", (256, 512), "coif2", 3, 2),
    ("aidyx", (96,), "bior2.2", 3, 1), ("aidyx", (1 << 17,), "odd7", 6, 2),
    ("aidyx2", (32, 48), "bior3.3", 2, 2), ("aidyx2", (512, 256), "bior4.4", 3, 1),
]


def _taps(bank, function):
    if bank == "odd7":
        return ODD7, ODD7[::-1] * (-1.0) ** np.arange(7)
    h0, h1, g0, g1 = wo.filters(bank)
    return (g0, g1) if function.startswith(("idyx", "aidyx")) else (h0, h1)


def _write(folder, name, array):
    np.asarray(array, dtype="<f8").ravel(order="F").tofile(str(folder / (name + ".bin")))


def _read(folder, name, shape):
    return np.fromfile(str(folder / (name + ".bin")), dtype="<f8").reshape(shape, order="F")


READER = """
function a = rd (name, dims)
  f = fopen ([name '.bin'], 'r'); a = reshape (fread (f, Inf, 'double'), dims); fclose (f);
end
function wr (name, a)
  f = fopen ([name '.bin'], 'w'); fwrite (f, a, 'double'); fclose (f);
end
"""


def _dims(shape):
    return "[%d %d]" % (shape[0], shape[1] if len(shape) > 1 else 1)


@pytest.fixture(scope="module")
def octave_results(octave, tmp_path_factory):
    folder = tmp_path_factory.mktemp("octave")
    inputs, lines = {}, ["1;", READER]
    for k, (function, shape, bank, J, flag) in enumerate(WAVELET_CASES):
        data = RNG.standard_normal(shape)
        h0, h1 = _taps(bank, function)
        inputs[k] = (data, h0, h1)
        for name, array in (("x%d" % k, data), ("a%d" % k, h0), ("b%d" % k, h1)):
            _write(folder, name, array)
        lines.append("wr ('y%d', %s (rd ('x%d', %s), rd ('a%d', [1 %d]), rd ('b%d', [1 %d]), %d, %d));"
                     % (k, function, k, _dims(shape), k, h0.size, k, h1.size, J, flag))
    A = RNG.standard_normal((200, 300))
    x = RNG.standard_normal(300)
    y = RNG.standard_normal(200)
    gamma = np.array([7.0, 300.0, 1.0, 7.0, 150.5, 42.0])
    X = RNG.standard_normal((1 << 12, 3))
    for name, array in (("A", A), ("xc", x), ("yc", y), ("g", gamma), ("X", X)):
        _write(folder, name, array)
    lines += ["A = rd ('A', [200 300]); g = rd ('g', [6 1]);",
              "wr ('c0', colmul (A, rd ('xc', [300 1]), g, 0));",
              "wr ('c1', colmul (A, rd ('yc', [200 1]), g, 1));",
              "wr ('c2', colmul (A + 2i * A, rd ('xc', [300 1]), g, 0));",
              "wr ('t', tarvex (rd ('X', [4096 3])));",
              "wr ('s1', dyxshrink (A(:, 1:64), [0.5 1 0], 3));",
              "z = dyxshrink (A(:, 1:64) + 1i * A(:, 65:128), [0.5 1], 2);",
              "wr ('s2r', real (z)); wr ('s2i', imag (z));"]
    for k, name in enumerate(wo.filters()):
        lines.append("[h0, h1, g0, g1] = dyxfilters ('%s'); wr ('f%d', [h0; h1; g0; g1]);"
                     % (name, k))
    octave("\n".join(lines) + "\n", str(folder))
    return folder, inputs, (A, x, y, gamma, X)


def _layouts(a):
    """The same mathematical array in several memory orders."""
    yield "F", np.asfortranarray(a)
    yield "C", np.ascontiguousarray(a)
    wide = np.zeros((a.shape[0] * 2,) + a.shape[1:], order="F")
    wide[::2] = a
    yield "strided", wide[::2]


@pytest.mark.parametrize("k", range(len(WAVELET_CASES)),
                         ids=["%s-%s-%s-J%d-flag%d" % (c[0], "x".join(map(str, c[1])), c[2], c[3],
                                                       c[4]) for c in WAVELET_CASES])
def test_wavelets_match_octave(octave_results, k):
    folder, inputs, _ = octave_results
    function, shape, bank, J, flag = WAVELET_CASES[k]
    data, h0, h1 = inputs[k]
    expected = _read(folder, "y%d" % k, shape)
    run = getattr(wo, function)
    for layout, array in _layouts(data):
        for threads in (1, 4):
            got = run(array, h0, h1, J, flag, threads=threads)
            assert same_bits(got, expected), (layout, threads)
    out = np.empty(shape, order="F")
    assert run(data, list(h0), list(h1), float(J) + 0.7, flag, out=out) is out
    assert same_bits(out, expected)


def test_colmul_and_tarvex_match_octave(octave_results):
    folder, _, (A, x, y, gamma, X) = octave_results
    for threads in (1, 4):
        for layout, a in _layouts(A):
            assert same_bits(wo.colmul(a, x, gamma, 0, threads=threads), _read(folder, "c0", (200,))), layout
            assert same_bits(wo.colmul(a, y, gamma, 1, threads=threads), _read(folder, "c1", (6,))), layout
            # a complex A is read by its real part, as Octave's mxGetPr gives it
            assert same_bits(wo.colmul(a + 2j * a, x, gamma, 0, threads=threads),
                             _read(folder, "c2", (200,))), layout
        for layout, a in _layouts(X):
            assert same_bits(wo.tarvex(a, threads=threads), _read(folder, "t", X.shape)), layout


def test_dyxshrink_matches_octave(octave_results):
    folder, _, (A, x, y, gamma, X) = octave_results
    for threads in (1, 4):
        for layout, a in _layouts(A[:, :64]):
            assert same_bits(wo.dyxshrink(a, [0.5, 1, 0], 3, threads=threads),
                             _read(folder, "s1", (200, 64))), layout
            z = wo.dyxshrink(a + 1j * A[:, 64:128], [0.5, 1], 2, threads=threads)
            assert same_bits(z.real, _read(folder, "s2r", (200, 64))), layout
            assert same_bits(z.imag, _read(folder, "s2i", (200, 64))), layout


def test_filters_match_dyxfilters(octave_results):
    folder = octave_results[0]
    for k, name in enumerate(wo.filters()):
        bank = wo.filters(name)
        expected = _read(folder, "f%d" % k, (4, bank.h0.size))
        assert same_bits(np.vstack(bank), expected), name
