#!/usr/bin/python3
"""Every bank of dyxfilters against PyWavelets' (Debian's python3-pywt).

    test_dyxfilters_pywt.py OCTAVE_CLI MEX_DIR

Octave prints the four filters of every bank to 17 digits; each must have
PyWavelets' length and its taps must agree with PyWavelets' to rounding:
within a few units in the last place where PyWavelets' table is exact, and
within 20 times the table's own residual where it is not
(PyWavelets holds the Symlets and bior4.4, bior5.5 and bior6.8 to 11-13
digits; dyxfilters holds the exact banks). The residual is measured here,
from PyWavelets' numbers: how far its lowpass pair is from perfect
reconstruction. dyxfilters' own banks must have no residual beyond double
rounding. Exits 77 (skipped) when PyWavelets is not installed.
"""
import math
import subprocess
import sys

try:
    import numpy
    import pywt
except ImportError as e:
    print('skipped: %s (Debian packages python3-pywt, python3-numpy)' % e)
    sys.exit(77)

ALIASES = {'cdf9/7': 'bior4.4'}
EPS = numpy.finfo(float).eps

SCRIPT = r'''
names = dyxfilters ();
for k = 1:numel (names)
  [h0, h1, g0, g1] = dyxfilters (names{k});
  printf ('%s', names{k});
  for f = {h0, h1, g0, g1}
    printf (' |%s', sprintf (' %.17g', f{1}));
  end
  printf ('\n');
end
'''


def residual(lo, rec_lo):
    """How far conv(lo, rec_lo) is from a single even-offset tap 1 at index
    L - 1, the perfect-reconstruction condition of a lowpass pair, with every
    sum taken exactly (math.fsum) so that only the taps themselves count."""
    L = len(lo)
    worst = 0.0
    for idx in range((L - 1) % 2, 2 * L - 1, 2):
        c = math.fsum(lo[k] * rec_lo[idx - k] for k in range(L) if 0 <= idx - k < L)
        worst = max(worst, abs(c - (1.0 if idx == L - 1 else 0.0)))
    return worst


def main():
    octave, mexdir = sys.argv[1], sys.argv[2]
    out = subprocess.run([octave, '--no-gui', '--norc', '--quiet', '--no-history', '--path', mexdir,
                          '--eval', SCRIPT], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit('octave failed:\n' + out.stderr)
    failures = []
    count = 0
    for line in out.stdout.splitlines():
        if not line.strip():
            continue
        name, *parts = line.split('|')
        name = name.strip()
        ours = [[float(v) for v in p.split()] for p in parts]
        bank = pywt.Wavelet(ALIASES.get(name, name)).filter_bank
        theirs = [list(f) for f in bank]
        count += 1
        if [len(f) for f in ours] != [len(f) for f in theirs]:
            failures.append('%s: lengths %s, PyWavelets %s'
                            % (name, [len(f) for f in ours], [len(f) for f in theirs]))
            continue
        scale = max(abs(v) for v in theirs[0] + theirs[2])
        # 20: the measured distances from PyWavelets' inexact banks to the
        # exact ones are 0.4 to 9.4 times their residuals.
        tolerance = 4 * EPS * scale + 20 * residual(theirs[0], theirs[2])
        gap = max(abs(a - b) for f, g in zip(ours, theirs) for a, b in zip(f, g))
        if gap > tolerance:
            failures.append('%s: a tap differs from PyWavelets\' by %.3g (tolerance %.3g)'
                            % (name, gap, tolerance))
        own = residual(ours[0], ours[2])
        if own > 4 * EPS:
            failures.append('%s: perfect-reconstruction residual %.3g' % (name, own))
        # The highpass filters come from the lowpass ones by signs alone.
        for i, (h1, g0) in enumerate(zip(ours[1], ours[2])):
            if h1 != (-1) ** (i + 1) * g0 or ours[3][i] != (-1) ** i * ours[0][i]:
                failures.append('%s: highpass tap %d is not the modulated lowpass tap' % (name, i))
                break
    if count != 61:
        failures.append('%d banks printed, expected 61' % count)
    for f in failures:
        print(f)
    print('%d banks compared with PyWavelets %s: %d failed' % (count, pywt.__version__, len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
