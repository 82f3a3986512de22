#!/usr/bin/python3
"""Times the plug-ins as a user calls them: from Octave, in one run, on the
same arrays, beside PyWavelets end to end from Python, Octave's own
operations that produce a result of the same size, and the drivers with
their result allocated beforehand; prints the times, the ratios and the
targets they are held to.

In one run, for each round:
  - octave-cli (default allocator, one thread) calls every plug-in from the
    native build (build/mex, whose .oct files Octave loads) and from the MEX
    build (build/mex-only), and times Octave's `X + 0` on the image and the
    signal, `A(:, g) * x(g)` and `A(:, g)' * y`; with --before DIR, also the
    MEX build in DIR (an older build of the same plug-ins, for a before/after);
    and the native build again with WAVELET_TOOLBOX_THREADS=T (--threads T,
    by default 8 or every core there is), labelled nativeTt;
  - Python times PyWavelets' wavedec, waverec, wavedec2 and waverec2 (db4,
    periodization) on the same arrays;
  - toolbox_bench times the drivers with their result allocated before
    timing (dyx/driver_fast etc. on the same data, as compare_peers.py runs
    them), tarvex's fast kernel and a memcpy of the image.
Each time is the best of its calls within a round; the table shows the
median over the rounds of each time, and of each ratio taken within a round.

Usage:
    /usr/bin/python3 bench/end_to_end.py [--build BUILD_DIR] [--rounds N] [--before DIR]
                                         [--threads T]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import timeit

for _var in ("OMP_NUM_THREADS", "OPENBLAS_NUM_THREADS", "MKL_NUM_THREADS", "BLIS_NUM_THREADS"):
    os.environ[_var] = "1"

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_peers as cp  # noqa: E402  (its data and its runner of toolbox_bench)
import numpy as np  # noqa: E402

pywt = cp.pywt

TARVEX_ROWS = [1 << m for m in range(10, 21)]
WAVELETS_1D = ("dyx", "idyx", "adyx")
WAVELETS_2D = ("dyx2", "idyx2", "adyx2")

# The Octave side: reads the arrays, times each call (best of REPS), prints
# one "name seconds" line each. Results are dropped after each call, outside
# the timing, so every call creates a fresh result as a solver's loop does.
OCTAVE_SCRIPT = r"""
function end_to_end_octave (datadir, reps, builds, labels, threads)
  x = read_array (fullfile (datadir, 'x1.bin'));
  img = reshape (read_array (fullfile (datadir, 'x2.bin')), 2048, 2048);
  h0 = read_array (fullfile (datadir, 'h0.bin'))';
  h1 = read_array (fullfile (datadir, 'h1.bin'))';
  A = reshape (read_array (fullfile (datadir, 'A.bin')), 4096, 8192);
  vx = read_array (fullfile (datadir, 'vx.bin'));
  vy = read_array (fullfile (datadir, 'vy.bin'));
  g = read_array (fullfile (datadir, 'g.bin'));
  report ('octave X+0 image', best (@() img + 0, reps));
  report ('octave X+0 signal', best (@() x + 0, reps));
  report ('octave A(:,g)*x(g)', best (@() A(:, g) * vx(g), reps));
  report ('octave A(:,g)''*y', best (@() A(:, g)' * vy, reps));
  for b = 1:numel (builds)
    addpath (builds{b});
    clear dyx idyx adyx dyx2 idyx2 adyx2 colmul tarvex
    tag = labels{b};
    if (threads(b) > 1)
      setenv ('WAVELET_TOOLBOX_THREADS', sprintf ('%d', threads(b)));
    else
      unsetenv ('WAVELET_TOOLBOX_THREADS');
    end
    report ([tag ' dyx'], best (@() dyx (x, h0, h1, 10, 0), reps));
    report ([tag ' idyx'], best (@() idyx (x, h0, h1, 10, 0), reps));
    report ([tag ' adyx'], best (@() adyx (x, h0, h1, 10, 0), reps));
    report ([tag ' dyx2'], best (@() dyx2 (img, h0, h1, 4, 0), reps));
    report ([tag ' idyx2'], best (@() idyx2 (img, h0, h1, 4, 0), reps));
    report ([tag ' adyx2'], best (@() adyx2 (img, h0, h1, 4, 0), reps));
    report ([tag ' colmul0'], best (@() colmul (A, vx, g, 0), reps));
    report ([tag ' colmul1'], best (@() colmul (A, vy, g, 1), reps));
    for n = 2 .^ (10:20)
      X = reshape (img(1:2^22), n, 2^22 / n);
      report (sprintf ('%s tarvex %d', tag, n), best (@() tarvex (X), reps));
    end
    rmpath (builds{b});
  end
  unsetenv ('WAVELET_TOOLBOX_THREADS');
end

function a = read_array (path)
  f = fopen (path, 'r');
  a = fread (f, Inf, 'double');
  fclose (f);
end

function t = best (f, reps)
  y = f ();  % warm up
  clear y;
  t = Inf;
  for k = 1:reps
    tic; y = f (); t = min (t, toc);
    clear y;
  end
end

function report (name, t)
  printf ('%s\t%.9g\n', name, t);
end
"""


def write(path, a):
    np.ascontiguousarray(a, dtype=np.float64).tofile(path)


def best_of(call, reps):
    call()
    return min(timeit.repeat(call, number=1, repeat=reps))


def octave_lines(script_dir, expr):
    """The lines a fresh octave-cli prints for expr, with script_dir on its path,
    each split at its tabs; Octave's own error ends the script."""
    run = subprocess.run(["octave-cli", "--no-gui", "--norc", "--quiet", "--no-history",
                          "--path", script_dir, "--eval", expr], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"Octave failed:\n{run.stderr}")
    return [line.split("\t") for line in run.stdout.splitlines() if "\t" in line]


def octave_times(datadir, builds, labels, threads, reps):
    script_dir = os.path.join(datadir, "m")
    os.makedirs(script_dir, exist_ok=True)
    with open(os.path.join(script_dir, "end_to_end_octave.m"), "w") as f:
        f.write(OCTAVE_SCRIPT)
    cells = lambda items: "{" + ", ".join("'" + i + "'" for i in items) + "}"
    counts = "[" + " ".join(str(t) for t in threads) + "]"
    expr = (f"end_to_end_octave ('{datadir}', {reps}, {cells(builds)}, {cells(labels)}, "
            f"{counts})")
    return {name: float(value) for name, value in octave_lines(script_dir, expr)}


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--reps", type=int, default=9, help="calls per time (best of)")
    parser.add_argument("--before", help="a folder of older MEX files, timed as 'before'")
    parser.add_argument("--threads", type=int, default=min(8, len(os.sched_getaffinity(0))),
                        help="also time the native build with WAVELET_TOOLBOX_THREADS=T "
                             "(default: 8, or every core on a machine with fewer; 1: not)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    bench = os.path.join(build, "bench", "toolbox_bench")
    if pywt is None:
        sys.exit("PyWavelets is missing: apt-get install python3-pywt")
    builds = [os.path.join(build, "mex"), os.path.join(build, "mex-only")]
    labels = ["native", "mex"]
    threads = [1, 1]
    if args.before:
        builds.append(os.path.abspath(args.before))
        labels.append("before")
        threads.append(1)
    T = args.threads
    if T > 1:
        builds.append(os.path.join(build, "mex"))
        labels.append(f"native{T}t")
        threads.append(T)

    d1 = cp.wavelet_1d_data()
    d2 = cp.wavelet_2d_data()
    dc = cp.colmul_data()
    coeffs1 = pywt.wavedec(d1["x"], "db4", mode="periodization", level=10)
    coeffs2 = pywt.wavedec2(d2["image"], "db4", mode="periodization", level=4)
    peers = {
        "pywt wavedec": lambda: pywt.wavedec(d1["x"], "db4", mode="periodization", level=10),
        "pywt waverec": lambda: pywt.waverec(coeffs1, "db4", mode="periodization"),
        "pywt wavedec2": lambda: pywt.wavedec2(d2["image"], "db4", mode="periodization", level=4),
        "pywt waverec2": lambda: pywt.waverec2(coeffs2, "db4", mode="periodization"),
    }
    drivers1 = [f"{n}/driver_fast/flag:0" for n in WAVELETS_1D]
    drivers2 = [f"{n}/driver_fast/flag:0" for n in WAVELETS_2D] + [f"memcpy/bytes:{d2['x'].nbytes}"]
    kernels = [f"tarvex/fast/rows:{n}" for n in TARVEX_ROWS]

    rounds = []
    with tempfile.TemporaryDirectory() as tmp:
        write(os.path.join(tmp, "x1.bin"), d1["x"])
        write(os.path.join(tmp, "x2.bin"), d2["x"])
        write(os.path.join(tmp, "h0.bin"), d1["h0"])
        write(os.path.join(tmp, "h1.bin"), d1["h1"])
        write(os.path.join(tmp, "A.bin"), dc["A"].ravel(order="F"))
        write(os.path.join(tmp, "vx.bin"), dc["vx"])
        write(os.path.join(tmp, "vy.bin"), dc["vy"])
        write(os.path.join(tmp, "g.bin"), dc["g"] + 1.0)
        p1 = os.path.join(tmp, "d1.bin")
        p2 = os.path.join(tmp, "d2.bin")
        cp.write_data(p1, d1)
        cp.write_data(p2, d2)
        for _ in range(args.rounds):
            t = octave_times(tmp, builds, labels, threads, args.reps)
            for name, call in peers.items():
                t[name] = best_of(call, args.reps)
            for path, names in ((p1, drivers1), (p2, drivers2 + kernels)):
                times, context = cp.run_toolbox(bench, path, names)
                t.update(times)
            rounds.append(t)

    def med(f):
        values = [f(t) for t in rounds]
        return statistics.median(values), min(values), max(values)

    print(f"End to end, {args.rounds} rounds, best of {args.reps} calls each; "
          f"CPU {cp.cpu_model()}, {os.cpu_count()} logical CPUs (shared machine), one thread"
          + (f" (and native{T}t: WAVELET_TOOLBOX_THREADS={T})" if T > 1 else ""))
    print("\nTimes (ms, median over rounds):")
    names = sorted(rounds[0])
    for n in names:
        m, lo, hi = med(lambda t, n=n: t[n])
        print(f"  {n:40s} {m * 1e3:10.3f}   [{lo * 1e3:.3f} … {hi * 1e3:.3f}]")

    rows = []  # (operation, against, value, target, at_least)

    def ratio(op, against, f, target, at_least):
        m, lo, hi = med(f)
        rows.append((op, against, m, lo, hi, target, at_least))

    peer_of = {"dyx": "pywt wavedec", "idyx": "pywt waverec", "adyx": "pywt waverec",
               "dyx2": "pywt wavedec2", "idyx2": "pywt waverec2", "adyx2": "pywt waverec2"}
    for n in WAVELETS_2D:
        ratio(f"{n} 2048² native", "driver, result preallocated (×its time)",
              lambda t, n=n: t[f"native {n}"] / t[f"{n}/driver_fast/flag:0"], 1.6, False)
        ratio(f"{n} 2048² native", f"{peer_of[n]} (×faster)",
              lambda t, n=n: t[peer_of[n]] / t[f"native {n}"], 12.0, True)
        ratio(f"{n} 2048² MEX", "Octave X + 0 (×its time)",
              lambda t, n=n: t[f"mex {n}"] / t["octave X+0 image"], 1.2, False)
    for n in WAVELETS_1D:
        ratio(f"{n} 2^20 native", f"{peer_of[n]} (×faster)",
              lambda t, n=n: t[peer_of[n]] / t[f"native {n}"], 5.0, True)
    for r in TARVEX_ROWS:
        ratio(f"tarvex {r} rows native", "driver, result preallocated (×its time)",
              lambda t, r=r: t[f"native tarvex {r}"] / t[f"tarvex/fast/rows:{r}"], 1.6, False)
    ratio("colmul flag 0 native", "Octave A(:, g) * x(g) (×faster)",
          lambda t: t["octave A(:,g)*x(g)"] / t["native colmul0"], 20.0, True)
    ratio("colmul flag 1 native", "Octave A(:, g)' * y (×faster)",
          lambda t: t["octave A(:,g)'*y"] / t["native colmul1"], 20.0, True)
    copy = f"memcpy/bytes:{d2['x'].nbytes}"
    for n in WAVELETS_2D:
        ratio(f"{n} driver 2048²", "memcpy of the image (×its time)",
              lambda t, n=n: t[f"{n}/driver_fast/flag:0"] / t[copy], 5.0, False)
    # Not held to a target: how each build compares with the other and with
    # Octave's own floor.
    for n in WAVELETS_1D + WAVELETS_2D + ("colmul0", "colmul1"):
        ratio(f"{n} MEX", "native (×its time)",
              lambda t, n=n: t[f"mex {n}"] / t[f"native {n}"], None, False)
        if args.before:
            ratio(f"{n} before (MEX, zero-filled)", "native (×its time)",
                  lambda t, n=n: t[f"before {n}"] / t[f"native {n}"], None, False)

    # Not held to a target here (bench/threads.py holds the drivers to
    # theirs): what T threads give a call from Octave, its result included.
    if T > 1:
        for n in WAVELETS_1D + WAVELETS_2D + ("colmul0", "colmul1", "tarvex 1024",
                                              "tarvex 1048576"):
            ratio(f"{n} native, {T} threads", "one thread (×faster)",
                  lambda t, n=n: t[f"native {n}"] / t[f"native{T}t {n}"], None, False)

    print("\nTargets (median ratio over rounds [min … max]):")
    print(f"| operation | against | ratio | target |")
    print("|---|---|---|---|")
    all_met = True
    for op, against, m, lo, hi, target, at_least in rows:
        v = cp.verdict(m, target, at_least) if target is not None else "—"
        if target is not None and v.startswith("NOT"):
            all_met = False
        print(f"| {op} | {against} | {m:.2f} [{lo:.2f} … {hi:.2f}] | {v} |")
    print("\nevery target met" if all_met else "\nsome targets NOT MET")


if __name__ == "__main__":
    main()
