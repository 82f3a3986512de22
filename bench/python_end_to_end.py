#!/usr/bin/python3
"""Times the Python package end to end, as a user calls it, beside
PyWavelets on the same arrays and beside the same drivers called from C++
with their result preallocated (toolbox_bench, as compare_peers.py runs it),
in one run; prints the times, the ratios and the targets they are held to.

For each round:
  - waveletops' dyx, idyx, adyx (2^20 samples, db4, J = 10) and dyx2, idyx2,
    adyx2 (2048 x 2048 in Fortran order, db4, J = 4): a fresh result each
    call, then out= into a preallocated array, on one thread and on eight;
    colmul (4096 x 8192, 1024 columns) and tarvex (2^20 x 4) the same way;
  - PyWavelets' wavedec, waverec, wavedec2, waverec2 (mode periodization);
    NumPy's A[:, g] @ x[g] and A[:, g].T @ y beside colmul;
  - toolbox_bench's name/driver_fast/flag:0 for the six wavelet drivers.
Each time is the best of its calls within a round; the table shows the
median over the rounds of each time, and of each ratio taken within a round.

Usage:
    /usr/bin/python3 bench/python_end_to_end.py [--build BUILD_DIR] [--rounds N]
                                                [--package DIR] [--threads T]
--package DIR imports waveletops from DIR (for example python/ after
`setup.py build_ext --inplace`) instead of the installed package.
"""

import argparse
import os
import statistics
import sys
import tempfile
import time

for _var in ("OMP_NUM_THREADS", "OPENBLAS_NUM_THREADS", "MKL_NUM_THREADS", "BLIS_NUM_THREADS"):
    os.environ[_var] = "1"

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_peers as cp  # noqa: E402  (its data and its runner of toolbox_bench)
import numpy as np  # noqa: E402

pywt = cp.pywt
WAVELETS_1D = ("dyx", "idyx", "adyx")
WAVELETS_2D = ("dyx2", "idyx2", "adyx2")


def best_of(call, reps):
    best = float("inf")
    for _ in range(reps):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return best


def python_cases(wo, d1, d2, dc, X, threads):
    """name -> call, for every case timed in Python."""
    x, image = d1["x"], np.asfortranarray(d2["image"])
    h0, h1 = d1["h0"], d1["h1"]
    y1, y2 = np.empty_like(x), np.empty_like(image, order="F")
    cases = {}
    for name in WAVELETS_1D:
        f = getattr(wo, name)
        cases[f"{name} fresh"] = lambda f=f: f(x, h0, h1, 10, 0, threads=1)
        cases[f"{name} out"] = lambda f=f: f(x, h0, h1, 10, 0, out=y1, threads=1)
        cases[f"{name} out T{threads}"] = lambda f=f: f(x, h0, h1, 10, 0, out=y1, threads=threads)
    for name in WAVELETS_2D:
        f = getattr(wo, name)
        cases[f"{name} fresh"] = lambda f=f: f(image, h0, h1, 4, 0, threads=1)
        cases[f"{name} out"] = lambda f=f: f(image, h0, h1, 4, 0, out=y2, threads=1)
        cases[f"{name} out T{threads}"] = lambda f=f: f(image, h0, h1, 4, 0, out=y2,
                                                        threads=threads)
    A, vx, vy, g = np.asfortranarray(dc["A"]), dc["vx"], dc["vy"], dc["g"] + 1.0
    c0, c1 = np.empty(A.shape[0]), np.empty(g.size)
    for flag, v, out in ((0, vx, c0), (1, vy, c1)):
        cases[f"colmul{flag} fresh"] = lambda v=v, f=flag: wo.colmul(A, v, g, f, threads=1)
        cases[f"colmul{flag} out"] = lambda v=v, f=flag, o=out: wo.colmul(A, v, g, f, out=o,
                                                                         threads=1)
        cases[f"colmul{flag} out T{threads}"] = lambda v=v, f=flag, o=out: wo.colmul(
            A, v, g, f, out=o, threads=threads)
    Y = np.empty_like(X, order="F")
    cases["tarvex fresh"] = lambda: wo.tarvex(X, threads=1)
    cases["tarvex out"] = lambda: wo.tarvex(X, out=Y, threads=1)
    cases[f"tarvex out T{threads}"] = lambda: wo.tarvex(X, out=Y, threads=threads)
    return cases


def peer_cases(d1, d2, dc):
    coeffs1 = pywt.wavedec(d1["x"], "db4", mode="periodization", level=10)
    coeffs2 = pywt.wavedec2(d2["image"], "db4", mode="periodization", level=4)
    A, gi = dc["A"], dc["g"].astype(np.int64)
    return {
        "pywt wavedec": lambda: pywt.wavedec(d1["x"], "db4", mode="periodization", level=10),
        "pywt waverec": lambda: pywt.waverec(coeffs1, "db4", mode="periodization"),
        "pywt wavedec2": lambda: pywt.wavedec2(d2["image"], "db4", mode="periodization", level=4),
        "pywt waverec2": lambda: pywt.waverec2(coeffs2, "db4", mode="periodization"),
        "numpy colmul0": lambda: A[:, gi] @ dc["vx"][gi],
        "numpy colmul1": lambda: A[:, gi].T @ dc["vy"],
    }


PEER = {"dyx": "pywt wavedec", "idyx": "pywt waverec", "adyx": "pywt waverec",
        "dyx2": "pywt wavedec2", "idyx2": "pywt waverec2", "adyx2": "pywt waverec2",
        "colmul0": "numpy colmul0", "colmul1": "numpy colmul1"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build", help="build tree with bench/toolbox_bench")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--reps", type=int, default=9)
    parser.add_argument("--package", help="import waveletops from this folder")
    parser.add_argument("--threads", type=int, default=8)
    args = parser.parse_args()
    if args.package:
        sys.path.insert(0, os.path.abspath(args.package))
    import waveletops as wo

    bench = os.path.join(args.build, "bench", "toolbox_bench")
    d1, d2, dc = cp.wavelet_1d_data(), cp.wavelet_2d_data(), cp.colmul_data()
    X = np.asfortranarray(np.random.default_rng(5).uniform(-1, 1, (1 << 20, 4)))
    ours = python_cases(wo, d1, d2, dc, X, args.threads)
    peers = peer_cases(d1, d2, dc)
    drivers1 = [f"{n}/driver_fast/flag:0" for n in WAVELETS_1D]
    drivers2 = [f"{n}/driver_fast/flag:0" for n in WAVELETS_2D]

    rounds = []
    with tempfile.TemporaryDirectory() as tmp:
        p1, p2 = os.path.join(tmp, "d1.bin"), os.path.join(tmp, "d2.bin")
        cp.write_data(p1, d1)
        cp.write_data(p2, d2)
        for r in range(args.rounds):
            t = {}
            have_bench = os.path.exists(bench)
            if have_bench:
                for path, names in ((p1, drivers1), (p2, drivers2)):
                    times, _ = cp.run_toolbox(bench, path, names)
                    t.update({"C++ " + k.split("/")[0]: v for k, v in times.items()})
            for name, call in list(ours.items()) + list(peers.items()):
                t[name] = best_of(call, args.reps)
            rounds.append(t)
            print(f"round {r + 1} of {args.rounds} done", file=sys.stderr)

    def med(f):
        values = []
        for t in rounds:
            try:
                values.append(f(t))
            except KeyError:
                return None
        return statistics.median(values)

    load = os.getloadavg()[0]
    print(f"waveletops from {os.path.dirname(wo.__file__)}; {cp.cpu_model()}; {os.cpu_count()} "
          f"cores, load {load:.1f}; {args.rounds} rounds, best of {args.reps} calls, medians (ms)")
    print()
    head = (f"{'call':<9} {'fresh':>8} {'out=':>8} {f'out= T{args.threads}':>9} "
            f"{'C++ drv':>8} {'peer':>8}   {'vs peer':>8} {'vs C++':>7} {f'T{args.threads} gain':>8}")
    print(head)
    print("-" * len(head))
    results = []
    for name in WAVELETS_2D + WAVELETS_1D + ("colmul0", "colmul1", "tarvex"):
        fresh = med(lambda t: t[f"{name} fresh"])
        out = med(lambda t: t[f"{name} out"])
        outt = med(lambda t: t[f"{name} out T{args.threads}"])
        cxx = med(lambda t: t[f"C++ {name}"])
        peer = med(lambda t: t[PEER[name]]) if name in PEER else None
        vs_peer = med(lambda t: t[PEER[name]] / t[f"{name} out"]) if name in PEER else None
        vs_cxx = med(lambda t: t[f"{name} out"] / t[f"C++ {name}"])
        gain = med(lambda t: t[f"{name} out"] / t[f"{name} out T{args.threads}"])

        def ms(v):
            return f"{v * 1e3:8.2f}" if v is not None else f"{'—':>8}"

        def x(v, w=8):
            return f"{v:{w - 1}.2f}×" if v is not None else f"{'—':>{w}}"

        print(f"{name:<9} {ms(fresh)} {ms(out)} {ms(outt):>9} {ms(cxx)} {ms(peer)}   "
              f"{x(vs_peer)} {x(vs_cxx, 7)} {x(gain)}")
        results.append((name, vs_peer, vs_cxx))

    print()
    print("Targets (one thread, out= given):")
    for name, vs_peer, vs_cxx in results:
        if name in WAVELETS_2D:
            print(f"  {name:<7} vs {PEER[name]}: {vs_peer:.2f}×  {cp.verdict(vs_peer, 15.0)}")
        elif name in WAVELETS_1D:
            print(f"  {name:<7} vs {PEER[name]}: {vs_peer:.2f}×  {cp.verdict(vs_peer, 6.0)}")
    for name, vs_peer, vs_cxx in results:
        if vs_cxx is not None:
            print(f"  {name:<7} from Python vs the C++ driver, result preallocated: "
                  f"{vs_cxx:.3f}× its time  {cp.verdict(vs_cxx, 1.1, at_least=False)}")


if __name__ == "__main__":
    main()
