#!/usr/bin/python3
"""Writes the coefficient table of dyxfilters.m and the same table for the
Python package, python/waveletops/_filter_table.py (a developer's tool,
never run by the build or the tests).

    /usr/bin/python3 functions/make_dyxfilters_table.py

Needs Debian's python3-pywt and python3-mpmath. For every bank it starts from
PyWavelets' lowpass filters (its Wavelet(name).dec_lo and .rec_lo) and
refines them, in 100-digit arithmetic, to the nearest exact solution of the
equations that define the bank: perfect reconstruction (orthonormality of
the even shifts for an orthogonal bank, biorthogonality of the analysis and
synthesis lowpass filters otherwise), the vanishing moments the bank has
(the Coiflets' scaling functions' too), and for the biorthogonal banks
symmetry and a DC gain of sqrt(2). The script stops unless those equations
leave no tap free, so that the solution is the bank itself and not merely
some point near PyWavelets' table. The refined taps are rounded to the
nearest double. PyWavelets' own tables hold the Daubechies, Coiflet and
spline banks to the last bit or so but the Symlets and bior4.4, bior5.5 and
bior6.8 to only 11 to 13 digits; the refinement moves no tap further than
100 times the residual of PyWavelets' table, which the script checks (it
prints the largest moves). A run takes about three minutes and writes the
same table every time. The highpass filters are not
tabulated: dyxfilters makes them by reversal and sign changes, which are
exact, and this script checks that doing so gives PyWavelets' highpass
filters from its lowpass ones.

The table is the part of dyxfilters.m between the two marker lines; the
rest of the file is left as it is. The Python table is written whole from
the same rounded taps, so the two languages give the same banks bit for bit.
"""
import os
import sys

import mpmath
import pywt

mp = mpmath.mp
mp.dps = 100

HERE = os.path.dirname(os.path.abspath(__file__))
TARGET = os.path.join(HERE, 'dyxfilters.m')
PYTHON_TARGET = os.path.join(HERE, '..', 'python', 'waveletops', '_filter_table.py')
BEGIN = '% ---- coefficient table (begin)'
END = '% ---- coefficient table (end)'

ORTHOGONAL = (['db%d' % n for n in range(1, 21)] + ['sym%d' % n for n in range(2, 21)]
              + ['coif%d' % n for n in range(1, 6)])
BIORTHOGONAL = ['bior1.1', 'bior1.3', 'bior1.5', 'bior2.2', 'bior2.4', 'bior2.6', 'bior2.8',
                'bior3.1', 'bior3.3', 'bior3.5', 'bior3.7', 'bior3.9', 'bior4.4', 'bior5.5',
                'bior6.8']


def vanishing_moments(taps):
    """The order of the zero of a lowpass filter at the frequency pi: how many of
    its scaled moments (below) vanish. PyWavelets' tables give those that
    vanish as 1e-12 or less and the first that does not as 1e-8 or more."""
    h = [mpmath.mpf(v) for v in taps]
    count = 0
    while count < len(h) and abs(moment(h, count)) < 1e-10:
        count += 1
    return count


def moment(h, p):
    """sum (-1)^k t_k^p h[k] with t_k = k scaled to -1 ... 1 over the filter, which
    vanishes for p < V exactly when the plain moments do, and keeps the
    equations of long filters well scaled."""
    c = mpmath.mpf(len(h) - 1) / 2
    return mpmath.fsum(((-1) ** k) * ((k - c) / c) ** p * v for k, v in enumerate(h))


def refine(x0, residual):
    """Minimum-norm Newton steps from x0 to a zero of residual(x) (a list of mpf)."""
    x = mpmath.matrix([mpmath.mpf(v) for v in x0])
    converged = False
    for _ in range(40):
        f = mpmath.matrix(residual(list(x)))
        converged = mpmath.norm(f) < mpmath.mpf(10) ** -80
        # Jacobian by central differences: every residual is a polynomial of
        # degree at most two in the taps, so these differences are exact up
        # to the working precision.
        step = mpmath.mpf(10) ** -40
        jac = mpmath.matrix(f.rows, x.rows)
        for j in range(x.rows):
            xp = x.copy(); xm = x.copy()
            xp[j] += step; xm[j] -= step
            fp = residual(list(xp)); fm = residual(list(xm))
            for i in range(f.rows):
                jac[i, j] = (fp[i] - fm[i]) / (2 * step)
        u, s, v = mpmath.svd_r(jac)
        if converged:
            # The solution must be isolated: with fewer independent equations
            # than taps the steps would stop anywhere on a family of
            # solutions, merely near PyWavelets' table.
            rank = sum(1 for k in range(len(s)) if s[k] > mpmath.mpf(10) ** -70 * s[0])
            if rank < x.rows:
                sys.exit('the equations leave %d of %d taps free' % (x.rows - rank, x.rows))
            return [x[i] for i in range(x.rows)]
        delta = mpmath.matrix(x.rows, 1)
        for k in range(len(s)):
            if s[k] > mpmath.mpf(10) ** -70 * s[0]:
                coeff = sum(u[i, k] * f[i] for i in range(f.rows)) / s[k]
                for j in range(x.rows):
                    delta[j] -= coeff * v[k, j]
        x = x + delta
    sys.exit('refinement did not converge')


def orthogonal_residual(moments, scaling_moments=0, centre=0):
    """Orthonormality of the even shifts, the zero of order `moments` at pi and,
    for the Coiflets, `scaling_moments` vanishing moments sum ((k - centre)/n)^p h[k],
    p = 1, 2, ..., of the lowpass filter itself."""
    def residual(h):
        n = len(h)
        out = [mpmath.fsum(h[k] * h[k + 2 * m] for k in range(n - 2 * m)) - (1 if m == 0 else 0)
               for m in range((n + 1) // 2)]
        out += [moment(h, p) for p in range(moments)]
        out += [mpmath.fsum(((k - centre) / mpmath.mpf(n)) ** p * h[k] for k in range(n))
                for p in range(1, scaling_moments + 1)]
        return out
    return residual


def biorthogonal_residual(length, dec_support, rec_support, dec_moments, rec_moments):
    """Unknowns: the taps of dec_lo on dec_support, then those of rec_lo on rec_support."""
    nd = len(dec_support)

    def spread(x):
        d = [mpmath.mpf(0)] * length
        r = [mpmath.mpf(0)] * length
        for i, k in enumerate(dec_support):
            d[k] = x[i]
        for i, k in enumerate(rec_support):
            r[k] = x[nd + i]
        return d, r

    def residual(x):
        d, r = spread(x)
        # The product filter conv(dec_lo, rec_lo) has the single even-offset
        # tap 1 at the centre, index length - 1.
        out = []
        for m in range(-(length // 2), length // 2 + 1):
            idx = length - 1 + 2 * m
            if 0 <= idx <= 2 * length - 2:
                c = mpmath.fsum(d[k] * r[idx - k] for k in range(length) if 0 <= idx - k < length)
                out.append(c - (1 if m == 0 else 0))
        sq2 = mpmath.sqrt(2)
        out.append(mpmath.fsum(d) - sq2)
        out.append(mpmath.fsum(r) - sq2)
        out += [moment(d, p) for p in range(dec_moments)]
        out += [moment(r, p) for p in range(rec_moments)]
        for taps, support in ((d, dec_support), (r, rec_support)):
            lo, hi = support[0], support[-1]
            out += [taps[lo + i] - taps[hi - i] for i in range((hi - lo + 1) // 2)]
        return out
    return residual, spread


def exact_modulation(lo, rec_lo):
    """The four filters as dyxfilters makes them from its two lowpass filters."""
    dec_hi = [(-1.0) ** (i + 1) * v for i, v in enumerate(rec_lo)]
    rec_hi = [(-1.0) ** i * v for i, v in enumerate(lo)]
    return [list(lo), dec_hi, list(rec_lo), rec_hi]


def same_bits(a, b):
    return all(x == y for x, y in zip(a, b)) and len(a) == len(b)


def main():
    entries = []
    worst = []
    for name in ORTHOGONAL + BIORTHOGONAL:
        w = pywt.Wavelet(name)
        bank = [list(f) for f in w.filter_bank]
        if not same_bits(exact_modulation(bank[0], bank[2]), bank):
            sys.exit('%s: PyWavelets\' highpass filters are not the modulated lowpass ones' % name)
        if name in ORTHOGONAL:
            if not same_bits(bank[2], bank[0][::-1]):
                sys.exit('%s: rec_lo is not dec_lo reversed' % name)
            moments = vanishing_moments(bank[0])
            order = int(name.lstrip('dbsymcoif'))
            if moments != (2 * order if name.startswith('coif') else order):
                sys.exit('%s: %d vanishing moments in PyWavelets\' table' % (name, moments))
            if name.startswith('coif'):
                # A Coiflet's scaling function has as many vanishing moments
                # as its wavelet, less the first, about the tap 4N - 1.
                residual = orthogonal_residual(moments, moments - 1, 2 * moments - 1)
            else:
                residual = orthogonal_residual(moments)
            start = bank[0]
            res0 = max(abs(v) for v in residual([mpmath.mpf(t) for t in start]))
            taps = refine(start, residual)
            lo = [float(v) for v in taps]
            rec = None
            change = max(abs(a - b) for a, b in zip(lo, start))
        else:
            length = len(bank[0])
            dec_support = [k for k, v in enumerate(bank[0]) if v != 0]
            rec_support = [k for k, v in enumerate(bank[2]) if v != 0]
            dec_support = list(range(dec_support[0], dec_support[-1] + 1))
            rec_support = list(range(rec_support[0], rec_support[-1] + 1))
            residual, spread = biorthogonal_residual(length, dec_support, rec_support,
                                                     vanishing_moments(bank[0]),
                                                     vanishing_moments(bank[2]))
            start = [bank[0][k] for k in dec_support] + [bank[2][k] for k in rec_support]
            res0 = max(abs(v) for v in residual([mpmath.mpf(t) for t in start]))
            d, r = spread(refine(start, residual))
            lo = [float(v) for v in d]
            rec = [float(v) for v in r]
            change = max(max(abs(a - b) for a, b in zip(lo, bank[0])),
                         max(abs(a - b) for a, b in zip(rec, bank[2])))
        # A correct refinement lands within a small multiple of the residual
        # of PyWavelets' table (or of double rounding, where that is larger).
        if change > max(100 * float(res0), 4e-16):
            sys.exit('%s: refinement moved a tap by %.3g, residual of the table %.3g'
                     % (name, change, float(res0)))
        worst.append((change, name, float(res0)))
        print('%-8s vanishing moments %s' % (name, vanishing_moments(bank[0]) if rec is None
                                             else (vanishing_moments(bank[0]), vanishing_moments(bank[2]))))
        entries.append((name, lo, rec))

    lines = [BEGIN + ': written by make_dyxfilters_table.py; do not edit by hand.',
             '%% PyWavelets %s (Debian python3-pywt), refined with mpmath %s (Debian'
             % (pywt.__version__, mpmath.__version__),
             '% python3-mpmath) to the exact banks and rounded to the nearest double.',
             '% lo is the analysis lowpass filter h0; rec is the synthesis lowpass',
             '% filter g0, or [] for an orthogonal bank, whose g0 is h0 reversed.',
             'function [lo, rec] = bank_table (name)',
             '  rec = [];',
             '  switch (name)']
    for name, lo, rec in entries:
        lines.append("    case '%s'" % name)
        lines += format_vector('lo', lo)
        if rec is not None:
            lines += format_vector('rec', rec)
    lines += ['    otherwise',
              '      lo = [];',
              '  end',
              'end',
              END]

    with open(TARGET) as f:
        text = f.read().split('\n')
    try:
        start = next(i for i, l in enumerate(text) if l.startswith(BEGIN))
        stop = next(i for i, l in enumerate(text) if l.startswith(END))
    except StopIteration:
        sys.exit('%s has no table markers' % TARGET)
    text[start:stop + 1] = lines
    with open(TARGET, 'w') as f:
        f.write('\n'.join(text))
    write_python_table(entries, pywt.__version__, mpmath.__version__)
    worst.sort(reverse=True)
    for change, name, res0 in worst[:8]:
        print('%-8s largest change %.2e (residual of PyWavelets\' table %.2e)' % (name, change, res0))
    print('wrote %d banks into %s and %s' % (len(entries), TARGET, PYTHON_TARGET))


def write_python_table(entries, pywt_version, mpmath_version):
    lines = ['# Written by functions/make_dyxfilters_table.py; do not edit by hand.',
             '# PyWavelets %s (Debian python3-pywt), refined with mpmath %s (Debian'
             % (pywt_version, mpmath_version),
             '# python3-mpmath) to the exact banks and rounded to the nearest double:',
             '# the same taps as the table of functions/dyxfilters.m. Each bank is',
             '# (lo, rec): the analysis lowpass filter h0 and the synthesis lowpass',
             '# filter g0, or None for an orthogonal bank, whose g0 is h0 reversed.',
             'BANKS = {']
    for name, lo, rec in entries:
        lines.append('    %r: (' % name)
        lines += format_tuple(lo)
        lines += format_tuple(rec) if rec is not None else ['        None,']
        lines.append('    ),')
    lines.append('}')
    with open(PYTHON_TARGET, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def format_tuple(values, per_line=3):
    text = [repr(float(v)) for v in values]
    out = ['        (']
    for i in range(0, len(text), per_line):
        out.append('            ' + ', '.join(text[i:i + per_line]) + ',')
    out.append('        ),')
    return out


def format_vector(var, values, per_line=3):
    text = [repr(float(v)) if v != 0 else '0' for v in values]
    out = []
    for i in range(0, len(text), per_line):
        chunk = ', '.join(text[i:i + per_line])
        head = '      %s = [' % var if i == 0 else '           '
        tail = '];' if i + per_line >= len(text) else ', ...'
        out.append(head + chunk + tail)
    return out


if __name__ == '__main__':
    main()
