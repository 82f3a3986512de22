#!/usr/bin/python3
"""The threads grid: every plug-in timed from Octave as a user calls it (the
native build, build/mex, each call creating its fresh result), with
WAVELET_TOOLBOX_THREADS=T (default 8) against one thread, over a grid of
sizes: 1-D signals of 2^10 ... 2^24 samples (dyx, idyx, adyx, aidyx, J = 10),
images of 32^2 ... 4096^2 (dyx2, idyx2, adyx2, aidyx2, J = 4), tarvex and
colmul shapes, and dyxshrink on both layouts. Filters of length 8 (db4),
flag 0.

Each round runs two Octave sessions, one on one thread and one with the
variable at T, the order swapped every round, so that each session's memory
is met as a user's session meets it: calls on T threads take work memory
that calls on one thread do not, and interleaved in one session they change
how the C library meets the other's results (one-thread calls of dyx on
2^20 samples took 1.2 ms beside them, 0.49 ms alone). Each sample is a run
of calls long enough for the clock (at least 0.2 ms); a cell's time is the
best sample of a session, and its ratio, T threads over one thread, the
median over the rounds. The target: no cell more than 5 % slower with
threads (ratio <= 1.05).

Usage:
    /usr/bin/python3 bench/threads_grid.py [--build BUILD_DIR] [--rounds N]
                                           [--threads T] [--quick] [--only NAME[,NAME...]]
"""

import argparse
import os
import statistics
import sys
import tempfile

for _var in ("OMP_NUM_THREADS", "OPENBLAS_NUM_THREADS", "MKL_NUM_THREADS", "BLIS_NUM_THREADS"):
    os.environ[_var] = "1"

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_peers import cpu_model  # noqa: E402
from end_to_end import octave_lines  # noqa: E402

TARGET = 1.05

# The Octave side. Each cell is a row of its cell array: the cell's name and
# its spec {plug-in, sizes...}, from which make_call builds the call on data
# of its own. It prints one "name<TAB>one thread<TAB>T threads" line a cell.
OCTAVE_SCRIPT = r"""
function threads_grid_octave (build, cells, T, budget)
  addpath (build);
  randn ('state', 1);
  [h0, h1] = db4 ();
  if (T > 1)
    setenv ('WAVELET_TOOLBOX_THREADS', sprintf ('%d', T));
  else
    unsetenv ('WAVELET_TOOLBOX_THREADS');
  end
  for c = 1:size (cells, 1)
    name = cells{c, 1};
    f = make_call (cells{c, 2}, h0, h1);
    printf ('%s\t%.9g\n', name, best_time (f, budget));
    fflush (stdout);
    clear f;
  end
  unsetenv ('WAVELET_TOOLBOX_THREADS');
end

function [h0, h1] = db4 ()
  h0 = [0.2303778133088964 0.7148465705529154 0.6308807679298587 -0.0279837694168599 ...
        -0.1870348117190931 0.0308413818355607 0.0328830116668852 -0.0105974017850690];
  h1 = fliplr (h0) .* (-1) .^ (0:7);
end

% A handle that makes the call of one cell on data of its own.
function f = make_call (spec, h0, h1)
  kind = spec{1};
  switch kind
    case {'dyx', 'idyx', 'adyx', 'aidyx'}
      n = spec{2};
      x = randn (n, 1);
      J = min (10, log2 (n) - 3);
      g = str2func (kind);
      f = @() g (x, h0, h1, J, 0);
    case {'dyx2', 'idyx2', 'adyx2', 'aidyx2'}
      n = spec{2};
      X = randn (n, n);
      g = str2func (kind);
      f = @() g (X, h0, h1, 4, 0);
    case 'tarvex'
      X = randn (spec{2}, spec{3});
      f = @() tarvex (X);
    case 'colmul'
      M = spec{2}; N = spec{3}; K = spec{4}; flag = spec{5};
      A = randn (M, N);
      gamma = sort (randperm (N, K))';
      if (flag == 0)
        x = randn (N, 1);
      else
        x = randn (M, 1);
      end
      f = @() colmul (A, x, gamma, flag);
    case 'dyxshrink'
      sz = spec{2};
      c = randn (sz);
      J = spec{3};
      f = @() dyxshrink (c, 0.5, J);
  end
end

% The best time of a call, each sample a run of calls of at least 0.2 ms.
% Each result replaces the one before, as in a solver's loop: the call
% creates its result while the previous one is still held, which is then
% released.
function t = best_time (f, budget)
  y = f ();  % starts the helpers
  y = f ();
  tic; y = f (); once = toc;
  inner = max (1, ceil (2e-4 / max (once, 1e-7)));
  samples = max (5, min (41, ceil (budget / (inner * max (once, 1e-7)))));
  t = Inf;
  for s = 1:samples
    tic;
    for k = 1:inner
      y = f ();
    end
    t = min (t, toc / inner);
  end
end
"""


def grid(quick):
    """(name, Octave cell {kind, args...}) for every cell of the grid."""
    step = 2 if quick else 1
    cells = []
    for kind in ("dyx", "idyx", "adyx", "aidyx"):
        for m in range(10, 25, step):
            cells.append((f"{kind} 2^{m}", f"{{'{kind}', {2 ** m}}}"))
    for kind in ("dyx2", "idyx2", "adyx2", "aidyx2"):
        for m in range(5, 13, step):
            cells.append((f"{kind} {2 ** m}²", f"{{'{kind}', {2 ** m}}}"))
    for total in (14, 18, 22):
        for rows in range(4, 21, 3 if quick else 2):
            if rows <= total:
                cells.append((f"tarvex 2^{rows}×2^{total - rows}",
                              f"{{'tarvex', {2 ** rows}, {2 ** (total - rows)}}}"))
    shapes = [(64, 4096, 64), (1024, 4096, 256), (4096, 4096, 64), (4096, 4096, 2048),
              (65536, 64, 32)]
    if quick:
        shapes = shapes[1::2] + shapes[-1:]
    for M, N, K in shapes:
        for flag in (0, 1):
            cells.append((f"colmul{flag} {M}×{N} K={K}",
                          f"{{'colmul', {M}, {N}, {K}, {flag}}}"))
    for m in range(10, 25, 2 * step):
        cells.append((f"dyxshrink 2^{m}", f"{{'dyxshrink', [{2 ** m} 1], 10}}"))
    for m in range(5, 13, 2 * step if quick else 1):
        cells.append((f"dyxshrink {2 ** m}²", f"{{'dyxshrink', [{2 ** m} {2 ** m}], 4}}"))
    return cells


def run_session(build, cells, threads, budget):
    """{cell: best time} of one Octave session on the given thread count."""
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "threads_grid_octave.m"), "w") as f:
            f.write(OCTAVE_SCRIPT)
        rows = "; ".join(f"'{name}', {spec}" for name, spec in cells)
        expr = f"threads_grid_octave ('{build}', {{{rows}}}, {threads}, {budget})"
        return {name: float(time) for name, time in octave_lines(tmp, expr)}


def run_round(build, cells, threads, budget, first_one):
    """{cell: (one thread, T threads)}: the two sessions of a round."""
    order = (1, threads) if first_one else (threads, 1)
    times = {count: run_session(build, cells, count, budget) for count in order}
    return {name: (times[1][name], times[threads][name])
            for name in times[1] if name in times[threads]}


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--threads", type=int, default=min(8, len(os.sched_getaffinity(0))))
    parser.add_argument("--quick", action="store_true",
                        help="every other size, one round, shorter cells")
    parser.add_argument("--only", help="cells whose name starts with this (or with any of "
                                       "several, comma-separated: 'dyx 2^,idyx 2^')")
    args = parser.parse_args()
    build = os.path.join(os.path.abspath(args.build), "mex")
    if not os.path.exists(os.path.join(build, "dyx.oct")):
        sys.exit(f"no native build in {build}: build the toolbox first")
    cells = grid(args.quick)
    if args.only:
        prefixes = tuple(args.only.split(","))
        cells = [c for c in cells if c[0].startswith(prefixes)]
    rounds = 1 if args.quick and args.rounds == 3 else args.rounds
    budget = 0.08 if args.quick else 0.2
    load_before = os.getloadavg()
    results = [run_round(build, cells, args.threads, budget, r % 2 == 0)
               for r in range(rounds)]
    load_after = os.getloadavg()

    print(f"Threads grid: WAVELET_TOOLBOX_THREADS={args.threads} against one thread, from "
          f"Octave (native build, fresh results), {rounds} round(s); {cpu_model()}, "
          f"{os.cpu_count()} logical CPUs; load average {load_before[0]:.1f} before, "
          f"{load_after[0]:.1f} after")
    print(f"\n| cell | 1 thread (ms) | {args.threads} threads (ms) | ratio [min … max] "
          f"| speed-up | ≤ {TARGET:.2f} |")
    print("|---|---|---|---|---|---|")
    missed = []
    for name, _ in cells:
        if not all(name in r for r in results):
            print(f"| {name} | — | — | — | — | no time |")
            missed.append(name)
            continue
        one = statistics.median(r[name][0] for r in results)
        many = statistics.median(r[name][1] for r in results)
        ratios = [r[name][1] / r[name][0] for r in results]
        ratio = statistics.median(ratios)
        verdict = "met" if ratio <= TARGET else "NOT MET"
        if ratio > TARGET:
            missed.append(name)
        print(f"| {name} | {one * 1e3:.4g} | {many * 1e3:.4g} | {ratio:.3f} "
              f"[{min(ratios):.3f} … {max(ratios):.3f}] | {1 / ratio:.2f}× | {verdict} |")
    print(f"\nevery cell met (≤ {TARGET:.2f})" if not missed
          else f"\nNOT MET in {len(missed)} cell(s): {', '.join(missed)}")


if __name__ == "__main__":
    main()
