"""The toolbox's eight functions for NumPy arrays, with the Octave functions'
arguments, checks, messages and results."""

from . import _core

__all__ = ["dyx", "idyx", "adyx", "aidyx", "dyx2", "idyx2", "adyx2", "aidyx2", "colmul",
           "tarvex", "dyxshrink"]

_ARRAYS = """
    Arrays: float64 NumPy arrays, or Python numbers and lists (read as
    float64, as Octave's literals are double). X[i, j] in Python is X(i+1, j+1)
    in Octave, and the same mathematical array gives the Octave function's
    result bit for bit whatever its memory order. A 1-d array of n elements is
    the column n x 1. Arrays whose memory already holds the Octave layout are
    read in place: any contiguous 1-d array (or n x 1 column) and
    Fortran-ordered matrices (order='F'). A C-ordered matrix (NumPy's default)
    is the transpose in memory, so it, like any strided view, costs one copy
    into Fortran order; keep images in order='F' to avoid it. The result is a
    new float64 array of the input's shape in Fortran order."""

_OUT_THREADS = """
    out: a writeable float64 array of the result's shape to write the result
    into (returned): written in place when Fortran-ordered (any contiguous 1-d
    array) and sharing no memory with an input, else through one temporary,
    so out=x is allowed. With out given a call allocates nothing beyond the
    copies named above.
    threads: how many threads the call may use (capped to the cores this
    process may run on); None, the default, reads WAVELET_TOOLBOX_THREADS as
    the Octave functions do, else one. Results are bit for bit the same at
    every count. The GIL is released while the transform runs, and calls from
    several Python threads at once are safe.

    Errors: arguments the Octave function refuses raise
    waveletops.ArgumentError (a ValueError) or, for data of the wrong class
    (an integer, float32, complex64, boolean or sparse array, a string),
    waveletops.ArgumentTypeError (a TypeError); str(e) is the message as Octave
    shows it and e.identifier its identifier, checked in the same order.
    A bad out raises TypeError (not a float64 array) or ValueError (wrong
    shape, read-only); a bad threads TypeError."""

_WAVELET_ERRORS = """
    Messages, in the order of the checks:
      "{d}: Input x must be a column vector"        (1-D: data with more than one column)
      "{d}: Input {v} must be a matrix"              (2-D: more than two dimensions)
      "{d}: Input {v} must be a full double array"  (TypeError)
      "{d}: Input {v} must be real"
      "{d}: Input {v} must have fewer than 2^31 rows and columns"
      "{d}: Vector length must be greater than 1."
      {dyadic}
      "{d}: {jmsg}"
      "{d}: Filters must be full double arrays"     (TypeError)
      "{d}: Filters must be vectors" / "Filters must be real" / "Filters must be the same length"
      "{d}: Symmetry flag must be 0, 1, or 2"
    J and flag are read from their first element and truncated toward zero
    (2.7 is 2); NaN, infinities and values of 2^31 or more fail their check."""

_LAYOUT_1D = """
    Layout of the coefficients after J levels (n/2 approximation then n/2
    detail coefficients per level, only the approximation transformed again):
      [ a_J | d_J | d_J-1 | ... | d_1 ]   with n/2^J, n/2^J, ..., n/2 entries."""

_LAYOUT_2D = """
    Layout: level j transforms the top-left M/2^j x N/2^j block, columns first
    and then rows; its top-left quarter is low/low (the next level's input),
    top-right low down the columns and high along the rows, bottom-left high
    down the columns and low along the rows, bottom-right high/high."""

_FLAG = """
    flag: boundary extension, 0 periodic, 1 whole-point symmetric (ends not
    repeated), 2 half-point symmetric (ends repeated)."""


def _doc(signature, summary, name, v, twod, one_argument):
    if twod:
        dyadic = '"%s: Image is not dyadic upto the specified scale---use smaller J."' % name
        jmsg = ("Input J must be an integer between 0 and log2(n), and dyadic for ROW and "
                "COL---use smaller J.")
    elif one_argument:
        dyadic = '"%s: Vector length must be power of 2."' % name
        jmsg = "Input J must be an integer between 0 and log2(n)"
    else:
        dyadic = '"%s: Image is not dyadic upto the specified scale---use smaller J."' % name
        jmsg = "Input J must be an integer between 0 and log2(n)"
    errors = _WAVELET_ERRORS.format(d=name, v=v, dyadic=dyadic, jmsg=jmsg)
    if twod:
        errors = errors.replace('      "%s: Input x must be a column vector"        '
                                '(1-D: data with more than one column)\n' % name, "")
    else:
        errors = errors.replace('      "%s: Input %s must be a matrix"              '
                                '(2-D: more than two dimensions)\n' % (name, v), "")
    layout = _LAYOUT_2D if twod else _LAYOUT_1D
    return "\n".join([signature, "\n    " + summary, layout, _FLAG, _ARRAYS, _OUT_THREADS,
                      errors])


def dyx(x, h0, h1, J, flag, *, out=None, threads=None):
    return _core.dyx(x, h0, h1, J, flag, out=out, threads=threads)


def idyx(x, h0, h1, J, flag, *, out=None, threads=None):
    return _core.idyx(x, h0, h1, J, flag, out=out, threads=threads)


def adyx(w, h0, h1, J, flag, *, out=None, threads=None):
    return _core.adyx(w, h0, h1, J, flag, out=out, threads=threads)


def dyx2(x, h0, h1, J, flag, *, out=None, threads=None):
    return _core.dyx2(x, h0, h1, J, flag, out=out, threads=threads)


def idyx2(w, h0, h1, J, flag, *, out=None, threads=None):
    return _core.idyx2(w, h0, h1, J, flag, out=out, threads=threads)


def adyx2(w, h0, h1, J, flag, *, out=None, threads=None):
    return _core.adyx2(w, h0, h1, J, flag, out=out, threads=threads)


def aidyx(x, h0, h1, J, flag, *, out=None, threads=None):
    return _core.aidyx(x, h0, h1, J, flag, out=out, threads=threads)


def aidyx2(x, h0, h1, J, flag, *, out=None, threads=None):
    return _core.aidyx2(x, h0, h1, J, flag, out=out, threads=threads)


def dyxshrink(c, t, J, *, out=None, threads=None):
    return _core.dyxshrink(c, t, J, out=out, threads=threads)


def colmul(A, x, gamma, flag, *, out=None, threads=None):
    return _core.colmul(A, x, gamma, flag, out=out, threads=threads)


def tarvex(X, *, out=None, threads=None):
    return _core.tarvex(X, out=out, threads=threads)


dyx.__doc__ = _doc(
    "y = dyx(x, h0, h1, J, flag, *, out=None, threads=None)",
    "Forward wavelet transform of the n samples x over J levels with the\n"
    "    analysis filters h0 (lowpass) and h1 (highpass); n must be a multiple of\n"
    "    2^J. Example: dyx(np.arange(1., 9.), [1, 1], [1, -1], 2, 0).",
    "dyx", "x", False, False)
idyx.__doc__ = _doc(
    "x = idyx(c, h0, h1, J, flag, *, out=None, threads=None)",
    "Inverse of dyx: the n samples rebuilt from coefficients c in dyx's layout\n"
    "    with the synthesis filters h0, h1 (waveletops.filters gives them).",
    "idyx", "x", False, False)
adyx.__doc__ = _doc(
    "y = adyx(w, h0, h1, J, flag, *, out=None, threads=None)",
    "Exact adjoint (transpose) of dyx with the same filters, J and flag:\n"
    "    <adyx(w), x> == <w, dyx(x)> to rounding. The length must be a power of two.",
    "adyx", "w", False, True)
dyx2.__doc__ = _doc(
    "Y = dyx2(X, h0, h1, J, flag, *, out=None, threads=None)",
    "Separable forward wavelet transform of the M x N image X over J levels;\n"
    "    M and N must be multiples of 2^J.",
    "dyx2", "x", True, False)
idyx2.__doc__ = _doc(
    "X = idyx2(W, h0, h1, J, flag, *, out=None, threads=None)",
    "Inverse of dyx2 with the synthesis filters h0, h1.",
    "idyx2", "w", True, False)
adyx2.__doc__ = _doc(
    "Y = adyx2(W, h0, h1, J, flag, *, out=None, threads=None)",
    "Exact adjoint (transpose) of dyx2 with the same filters, J and flag.",
    "adyx2", "w", True, False)

aidyx.__doc__ = _doc(
    "c = aidyx(x, h0, h1, J, flag, *, out=None, threads=None)",
    "Exact adjoint (transpose) of idyx with the same synthesis filters, J and\n"
    "    flag: <aidyx(x), c> == <x, idyx(c)> to rounding; the result is in dyx's\n"
    "    layout. n must be a multiple of 2^J.",
    "aidyx", "x", False, False)
aidyx2.__doc__ = _doc(
    "C = aidyx2(X, h0, h1, J, flag, *, out=None, threads=None)",
    "Exact adjoint (transpose) of idyx2 with the same synthesis filters, J and\n"
    "    flag; the result is in dyx2's layout.",
    "aidyx2", "x", True, False)

colmul.__doc__ = """y = colmul(A, x, gamma, flag, *, out=None, threads=None)

    flag 0: y = A[:, gamma - 1] @ x[gamma - 1]   (M entries)
    flag 1: y = A[:, gamma - 1].T @ x            (K entries, x has M)
    without forming the submatrix. gamma holds column numbers counted from 1,
    as float64 (exactly the Octave function's argument; entries are truncated
    toward zero); waveletops.RestrictedColumns takes Python's 0-based
    integer indices.
""" + _ARRAYS.replace("The result is a\n    new float64 array of the input's shape in Fortran order.",
                      "The result is a\n    new 1-d float64 array.") + """

    A is read in place when Fortran-ordered; a C-ordered A costs a copy of the
    whole matrix on every call, so convert it once with np.asfortranarray.
""" + _OUT_THREADS + """

    Messages, in the order of the checks: "colmul: Input x must be a column
    vector", "colmul: Input x must be real", "colmul: Gamma must be a column
    vector", "colmul: Flag must be 0 or 1", "colmul: Input A must be a full
    double array" (and x, gamma; TypeError), "colmul: Input gamma must be
    real", "colmul: Input A must have fewer than 2^31 rows and columns" (and
    x, gamma), "colmul: Dimensions of A and x do not match", "colmul:
    Dimensions of A' and y do not match", "colmul: Gamma entries must be
    column numbers of A". A complex A is read by its real part, as in Octave."""

tarvex.__doc__ = """Y = tarvex(X, *, out=None, threads=None)

    The real noiselet transform of every column of X (n rows, n a power of
    two); the transform matrix has entries +-1, is symmetric, and applying it
    twice multiplies by n. An array of more dimensions is transformed as the
    matrix of its columns and keeps its shape.
""" + _ARRAYS + "\n" + _OUT_THREADS + """

    Messages, in the order of the checks: "tarvex: Vector length must be
    greater than 1.", "tarvex: Vector length must be power of 2.", "tarvex:
    Input must be real.", "tarvex: Input X must be a full double array"
    (TypeError), "tarvex: Input X must have fewer than 2^31 rows and columns"."""

dyxshrink.__doc__ = """z = dyxshrink(c, t, J, *, out=None, threads=None)

    Soft-thresholding of wavelet coefficients c in dyx's layout (a column:
    a 1-d array or n x 1) or dyx2's (any other matrix), the level-J
    approximation kept. t is the threshold, a scalar or one per level (t[0]
    the finest); real v of level j becomes v - t[j-1] above t[j-1], v + t[j-1]
    below -t[j-1], else +0; complex v is shrunk in magnitude, its phase kept.
    The result has c's shape and complexity. Example:
    dyxshrink([4, -1, 3, -0.5], 1, 1) gives array([4., -1., 2., 0.]).
""" + _ARRAYS + """
    Complex c (complex128) is read as its two parts, as Octave holds them:
    that costs a copy of each part and of the result; out= for complex c
    must be a complex128 array.
""" + _OUT_THREADS + """

    Messages, in the order of the checks: "dyxshrink: Input c must be a full
    double array" (TypeError), "dyxshrink: Input c must be a matrix",
    "dyxshrink: Input t must be a full double array" (TypeError),
    "dyxshrink: Input t must be real", "dyxshrink: Input J must be an integer
    from 0 to 31 with 2^J dividing the length of a column or the rows and
    columns of an image", "dyxshrink: Input t must be a scalar or hold one
    threshold per level", "dyxshrink: Thresholds must be finite and
    non-negative"."""
