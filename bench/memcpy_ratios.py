#!/usr/bin/python3
"""Times each wavelet driver as a multiple of a memcpy of its data on the same
number of threads, for one build and, with --before, an older build beside
it, and prints the multiples with the targets they are held to.

The cases are toolbox_bench's `driver_fast/threads:T` cases (the result
allocated before timing, wall-clock time) on the data compare_peers.py hands
over: dyx2, idyx2, adyx2 on a 2048 × 2048 image (L = 8, J = 4) and dyx, idyx,
adyx on 2^20 samples (L = 8, J = 10), on one thread and on T (default 8).
The memcpy is `memcpy/threads:T` of this build (the same bytes split into T
shares, one per thread), timed in the same round as the drivers. Each round
runs the memcpy, then the two builds one after the other, alternating which
goes first, so that the load of a shared machine falls on both alike; the
table shows the median over the rounds with its range, and the load average
before and after.

Beside each multiple the table gives the arithmetic floor in the same
memcpys: the driver's multiplications (L for each output of each level; each
2-D level has a column pass and a row pass over its block) at the pace of
`arithmetic/multiply_add` (independent multiplications, each with an addition
beside it, in the widest registers, timed in the same round) on as many
cores. No order of loops can run the terms faster while each output keeps
them in its fixed order without fused multiply-add.

Targets: 2-D at most 2.0 memcpys on one thread and 2.5 on T threads, 1-D at
most 2.0 on one thread, and the 1-D drivers at least 2.5× faster on T
threads than on one. (The 2-D target on T threads is set for a call from
Octave; the driver alone is its floor.)

tarvex: the kernel (`tarvex/fast/rows:N`, one thread, the result allocated
before timing) over 32 MiB of columns of 2^10 … 2^20 rows, against
`memcpy/threads:1` of the same 32 MiB in the same round: at most 1.6
memcpys at every column length.

Usage:
    /usr/bin/python3 bench/memcpy_ratios.py [--build BUILD] [--before OLD_BUILD]
                                           [--rounds N] [--threads T]
"""

import argparse
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_peers as cp  # noqa: E402  (its data and its runner of toolbox_bench)

WAVELETS_2D = ("dyx2", "idyx2", "adyx2")
WAVELETS_1D = ("dyx", "idyx", "adyx")
MOST_MEMCPYS = {("2-D", 1): 2.0, ("2-D", "T"): 2.5, ("1-D", 1): 2.0}
SPEEDUP_1D = 2.5


def driver(name, threads):
    return f"{name}/driver_fast/threads:{threads}/flag:0/real_time"


ARITHMETIC = "arithmetic/multiply_add/real_time"


def multiplications(kind, data):
    """The driver's multiplications: L per output, over J levels."""
    L, J = data["h0"].size, data["levels"]
    if kind == "2-D":
        # a column pass and a row pass over each level's block
        return sum(2 * L * data["x"].size / 4 ** j for j in range(J))
    return sum(L * data["x"].size / 2 ** j for j in range(J))


def memcpy(threads, count):
    return f"memcpy/threads:{threads}/bytes:{8 * count}/real_time"


TARVEX_ROWS = tuple(1 << m for m in range(10, 21))
TARVEX_MOST_MEMCPYS = 1.6


def tarvex_table(builds, rounds):
    """Prints tarvex's memcpy multiples per column length, each build's cases
    in one run beside the memcpy, the builds alternating which goes first;
    returns whether every length met its target."""
    sides = list(builds)
    cases = [f"tarvex/fast/rows:{n}" for n in TARVEX_ROWS]
    data = cp.noiselet_data()
    count = data["x"].size
    samples = []
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "noiselet.bin")
        cp.write_data(path, data)
        for r in range(rounds):
            t = {}
            for side in (sides if r % 2 == 0 else sides[::-1]):
                times, _ = cp.run_toolbox(builds[side], path, cases + [memcpy(1, count)])
                for n, case in zip(TARVEX_ROWS, cases):
                    t[(side, n)] = times[case] / times[memcpy(1, count)]
            samples.append(t)
    print("\n| tarvex, 32 MiB, rows | " + " | ".join(f"{s} (memcpys)" for s in sides[::-1]) +
          " | target |")
    print("|---" * (len(sides) + 2) + "|")
    all_met = True
    for n in TARVEX_ROWS:
        cells = []
        for side in sides[::-1]:
            values = [t[(side, n)] for t in samples]
            cells.append(f"{statistics.median(values):.2f} [{min(values):.2f} … {max(values):.2f}]")
        after = statistics.median(t[("after", n)] for t in samples)
        verdict = cp.verdict(after, TARVEX_MOST_MEMCPYS, at_least=False)
        all_met = all_met and not verdict.startswith("NOT")
        print(f"| {n} | " + " | ".join(cells) + f" | {verdict} |")
    return all_met


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--before", help="an older build folder to time beside it")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--threads", type=int, default=8)
    args = parser.parse_args()
    T = args.threads
    builds = {"after": os.path.join(os.path.abspath(args.build), "bench", "toolbox_bench")}
    if args.before:
        builds["before"] = os.path.join(os.path.abspath(args.before), "bench", "toolbox_bench")
    sides = list(builds)
    groups = [("2-D", cp.wavelet_2d_data(), WAVELETS_2D), ("1-D", cp.wavelet_1d_data(), WAVELETS_1D)]
    load_before = os.getloadavg()
    rounds = []
    with tempfile.TemporaryDirectory() as tmp:
        for r in range(args.rounds):
            t = {}
            for kind, data, names in groups:
                path = os.path.join(tmp, kind + ".bin")
                cp.write_data(path, data)
                count = data["x"].size
                copies, report = cp.run_toolbox(builds["after"], path,
                                                [memcpy(1, count), memcpy(T, count), ARITHMETIC])
                t[(kind, "memcpy", 1)] = copies[memcpy(1, count)]
                t[(kind, "memcpy", T)] = copies[memcpy(T, count)]
                rate = report["counters"][ARITHMETIC]["multiplications"]
                for th in (1, T):
                    t[(kind, "floor", th)] = multiplications(kind, data) / (rate * th)
                order = sides if r % 2 == 0 else sides[::-1]
                for side in order:
                    cases = [driver(n, th) for n in names for th in (1, T)]
                    times, _ = cp.run_toolbox(builds[side], path, cases)
                    for n in names:
                        for th in (1, T):
                            t[(side, n, th)] = times[driver(n, th)]
            rounds.append(t)
    load_after = os.getloadavg()

    def summary(f):
        values = [f(t) for t in rounds]
        return statistics.median(values), min(values), max(values)

    def shown(s):
        return f"{s[0]:.2f} [{s[1]:.2f} … {s[2]:.2f}]"

    print(f"Memcpy multiples, {args.rounds} rounds; CPU {cp.cpu_model()}; "
          f"load average {load_before[0]:.1f} before, {load_after[0]:.1f} after (shared machine)")
    header = "| driver | threads | " + " | ".join(f"{s} (memcpys)" for s in sides[::-1])
    header += " | before ÷ after |" if args.before else " |"
    print("\n" + header + " arithmetic floor | target |")
    print("|---" * (len(sides) + 4 + (1 if args.before else 0)) + "|")
    all_met = True
    for kind, _, names in groups:
        for n in names:
            for th in (1, T):
                cells = []
                for side in sides[::-1]:
                    s = summary(lambda t, side=side: t[(side, n, th)] / t[(kind, "memcpy", th)])
                    cells.append(shown(s))
                    if side == "after":
                        after = s
                line = f"| {n} | {th} | " + " | ".join(cells) + " |"
                if args.before:
                    line += " " + shown(summary(lambda t: t[("before", n, th)] / t[("after", n, th)])) + " |"
                line += " " + shown(summary(lambda t: t[(kind, "floor", th)] / t[(kind, "memcpy", th)])) + " |"
                limit = MOST_MEMCPYS.get((kind, 1 if th == 1 else "T"))
                verdict = cp.verdict(after[0], limit, at_least=False)
                all_met = all_met and not verdict.startswith("NOT")
                print(line + f" {verdict} |")
    print("\n| 1-D driver | " + " | ".join(f"{s}: {T} threads vs 1" for s in sides[::-1]) + " | target |")
    print("|---" * (len(sides) + 2) + "|")
    for n in WAVELETS_1D:
        cells = [summary(lambda t, side=side: t[(side, n, 1)] / t[(side, n, T)]) for side in sides[::-1]]
        verdict = cp.verdict(cells[-1][0], SPEEDUP_1D, at_least=True)
        all_met = all_met and not verdict.startswith("NOT")
        print(f"| {n} | " + " | ".join(shown(c) + "×" for c in cells) + f" | {verdict} |")
    all_met = tarvex_table(builds, args.rounds) and all_met
    print("\nevery target met" if all_met else "\nsome targets NOT MET")


if __name__ == "__main__":
    main()
