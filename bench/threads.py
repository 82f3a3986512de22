#!/usr/bin/python3
"""Times the plug-ins' kernels and drivers with T threads against one, in one
run of the same build, and prints the speed-ups with the targets they are
held to (T = 8, or every core on a machine with fewer; each target is then
scaled to the cores there are, and the script says so).

The cases are toolbox_bench's `threads:T` cases (what WAVELET_TOOLBOX_THREADS=T
gives a plug-in), timed in wall-clock time on the data compare_peers.py
hands over:
  - dyx2, idyx2, adyx2 drivers on a 2048 × 2048 image, L = 8, J = 4;
  - dyx, idyx, adyx drivers on 2^20 samples, L = 8, J = 10;
  - tarvex on 32 MiB of columns of 2^10 … 2^20 rows;
  - colmul flag 0 and 1 (A 4096 × 8192, 1024 listed columns) against a
    plain read of the same columns by T threads;
  - every plug-in on data below the size where a second thread starts
    (2^14 samples, a 128 × 128 image, tarvex 16 columns of 1024 rows), where
    T threads must cost what one does.
Each ratio is taken within a round; the table shows the median over the
rounds and its range.

Usage:
    /usr/bin/python3 bench/threads.py [--build BUILD_DIR] [--rounds N]
"""

import argparse
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_peers as cp  # noqa: E402  (its data and its runner of toolbox_bench)

WAVELETS_1D = ("dyx", "idyx", "adyx")
WAVELETS_2D = ("dyx2", "idyx2", "adyx2")
TARVEX_ROWS = [1 << m for m in range(10, 21)]
COLMUL_SHAPE = "4096x8192/listed:1024"
# The targets as set for 8 threads.
TARGET_THREADS = 8
SPEEDUP_WAVELETS = 2.5
SPEEDUP_TARVEX = 3.0
COLMUL_OF_READ = 0.8
BELOW_THRESHOLD_SLOWER = 1.1  # "no slower than one thread", within this machine's noise


def usable_cores():
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def axis_threads(cores):
    """The largest count of toolbox_bench's threads axis up to 8."""
    return min(TARGET_THREADS, cores)


def scaled(target, threads):
    """A speed-up target set for 8 threads, scaled linearly to fewer."""
    if threads >= TARGET_THREADS:
        return target
    return 1.0 + (target - 1.0) * (threads - 1) / (TARGET_THREADS - 1)


def case(name, threads, rest):
    return f"{name}/threads:{threads}/{rest}/real_time"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    bench = os.path.join(os.path.abspath(args.build), "bench", "toolbox_bench")
    cores = usable_cores()
    T = axis_threads(cores)
    if T < 2:
        sys.exit("one core: nothing to share")

    groups = []  # (data, case names)
    big1 = [case(f"{n}/driver_fast", t, "flag:0") for n in WAVELETS_1D for t in (1, T)]
    big2 = [case(f"{n}/driver_fast", t, "flag:0") for n in WAVELETS_2D for t in (1, T)]
    big2 += [case("tarvex/fast", t, f"rows:{r}") for r in TARVEX_ROWS for t in (1, T)]
    big2 += [case("colmul/read", T, COLMUL_SHAPE)]
    big2 += [case("colmul/fast", T, f"{COLMUL_SHAPE}/flag:{f}") for f in (0, 1)]
    small1 = [case(f"{n}/driver_fast", t, "flag:0") for n in WAVELETS_1D for t in (1, T)]
    small2 = [case(f"{n}/driver_fast", t, "flag:0") for n in WAVELETS_2D for t in (1, T)]
    small2 += [case("tarvex/fast", t, "rows:1024/columns:16") for t in (1, T)]
    rounds = []
    with tempfile.TemporaryDirectory() as tmp:
        paths = {}
        for key, data in (("big1", cp.wavelet_1d_data()), ("big2", cp.wavelet_2d_data()),
                          ("small1", cp.wavelet_1d_data(n=1 << 14)),
                          ("small2", cp.wavelet_2d_data(side=128))):
            paths[key] = os.path.join(tmp, key + ".bin")
            cp.write_data(paths[key], data)
        groups = [("big1", big1), ("big2", big2), ("small1", small1), ("small2", small2)]
        for _ in range(args.rounds):
            t = {}
            for key, names in groups:
                times, _ = cp.run_toolbox(bench, paths[key], names)
                t.update({(key, name): value for name, value in times.items()})
            rounds.append(t)

    rows = []  # (operation, against, median, min, max, target, at_least)

    def ratio(op, against, f, target, at_least):
        values = [f(t) for t in rounds]
        rows.append((op, against, statistics.median(values), min(values), max(values), target,
                     at_least))

    def speedup(key, name, rest):
        return lambda t: t[(key, case(name, 1, rest))] / t[(key, case(name, T, rest))]

    def slowdown(key, name, rest):
        return lambda t: t[(key, case(name, T, rest))] / t[(key, case(name, 1, rest))]

    one_vs = f"1 thread (×faster with {T})"
    for n in WAVELETS_2D:
        ratio(f"{n} driver 2048², J = 4", one_vs, speedup("big2", f"{n}/driver_fast", "flag:0"),
              scaled(SPEEDUP_WAVELETS, T), True)
    for n in WAVELETS_1D:
        ratio(f"{n} driver 2^20, J = 10", one_vs, speedup("big1", f"{n}/driver_fast", "flag:0"),
              scaled(SPEEDUP_WAVELETS, T), True)
    for r in TARVEX_ROWS:
        ratio(f"tarvex {r} rows, 32 MiB", one_vs, speedup("big2", "tarvex/fast", f"rows:{r}"),
              scaled(SPEEDUP_TARVEX, T), True)
    for f in (0, 1):
        read = case("colmul/read", T, COLMUL_SHAPE)
        product = case("colmul/fast", T, f"{COLMUL_SHAPE}/flag:{f}")
        ratio(f"colmul flag {f}, {T} threads", f"a read of the listed columns by {T} threads "
              "(its time ÷ ours)", lambda t, read=read, product=product:
              t[("big2", read)] / t[("big2", product)], COLMUL_OF_READ, True)
    slower = f"1 thread (×its time with {T})"
    for n in WAVELETS_1D:
        ratio(f"{n} 2^14 (below the threshold)", slower,
              slowdown("small1", f"{n}/driver_fast", "flag:0"), BELOW_THRESHOLD_SLOWER, False)
    for n in WAVELETS_2D:
        ratio(f"{n} 128² (below the threshold)", slower,
              slowdown("small2", f"{n}/driver_fast", "flag:0"), BELOW_THRESHOLD_SLOWER, False)
    ratio("tarvex 16 × 1024 (below the threshold)", slower,
          slowdown("small2", "tarvex/fast", "rows:1024/columns:16"), BELOW_THRESHOLD_SLOWER, False)

    print(f"Threads: {T} against 1, {args.rounds} rounds, one build; CPU {cp.cpu_model()}, "
          f"{cores} cores this process may use (shared machine)")
    if T < TARGET_THREADS:
        print(f"Fewer than {TARGET_THREADS} cores: the speed-up targets, set for "
              f"{TARGET_THREADS} threads, are scaled linearly to {T}.")
    print("\n| operation | against | ratio (median [min … max]) | target |")
    print("|---|---|---|---|")
    all_met = True
    for op, against, m, lo, hi, target, at_least in rows:
        v = cp.verdict(m, target, at_least)
        all_met = all_met and not v.startswith("NOT")
        print(f"| {op} | {against} | {m:.2f} [{lo:.2f} … {hi:.2f}] | {v} |")
    print("\nevery target met" if all_met else "\nsome targets NOT MET")


if __name__ == "__main__":
    main()
