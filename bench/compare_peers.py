#!/usr/bin/python3
"""Times the toolbox beside its peers in one run, on the same data, and prints
a table of ratios.

Everything runs on one thread. For each row the script writes the data to a
file, runs the toolbox's Google Benchmark cases on it (the plug-in through our
own host, the same plug-in over its literal kernels, and a memcpy of the same
bytes), times the peer on the very same arrays, and prints the ratios with
the targets they are held to.

Peers come from Debian's packages, through Debian's own Python:
    apt-get install python3-pywt        # PyWavelets, with NumPy

Usage:
    /usr/bin/python3 bench/compare_peers.py [--build BUILD_DIR] [--repetitions N]
                                            [--group "wavelet 2-D" ...]

BUILD_DIR is a configured and built tree with the benchmarks on (default
build); the script runs BUILD_DIR/bench/toolbox_bench.
"""

import argparse
import dataclasses
import json
import os
import platform
import statistics
import subprocess
import sys
import tempfile
import timeit
from typing import Callable, Optional

# Single-threaded peers: set before NumPy starts its thread pools.
for _var in ("OMP_NUM_THREADS", "OPENBLAS_NUM_THREADS", "MKL_NUM_THREADS", "BLIS_NUM_THREADS"):
    os.environ[_var] = "1"

import numpy as np  # noqa: E402

try:
    import pywt  # noqa: E402
except ImportError:
    pywt = None


@dataclasses.dataclass
class Row:
    """One operation under one flag: our case, its plain path, the copy of the
    same bytes, and the peer, which receives the row's data."""

    operation: str
    flag: int
    ours: str  # benchmark name of the plug-in
    plain: str  # benchmark name of its plain path
    peer_name: str
    peer: Optional[Callable[[dict], Callable[[], object]]]  # data -> call to time
    target_vs_peer: Optional[float] = None  # at least this many times faster
    target_vs_plain: Optional[float] = None
    target_vs_copy: Optional[float] = None  # at most this many copies' time
    copy: Optional[str] = None  # benchmark name of the limit, when not the group's memcpy


def flag_rows(operation, ours, plain, **fields):
    """The rows of one operation under flags 0, 1 and 2: our case ours/flag:F
    against its plain path plain/flag:F, with the other fields alike."""
    return [Row(operation=operation, flag=flag, ours=f"{ours}/flag:{flag}",
                plain=f"{plain}/flag:{flag}", **fields)
            for flag in range(3)]


def driver_and_plugin_rows(name, size, peer_name, peer, **targets):
    """The rows of a wavelet plug-in: its drivers with the result allocated
    before timing (name/driver_fast against name/driver_plain), held to the
    targets, and beside them the plug-in through our own host (name/plugin
    against name/plugin_plain), whose call also creates and zero-fills its
    result."""
    return (flag_rows(f"{name} driver {size}", f"{name}/driver_fast", f"{name}/driver_plain",
                      peer_name=peer_name, peer=peer, **targets)
            + flag_rows(f"{name} plug-in {size}", f"{name}/plugin", f"{name}/plugin_plain",
                        peer_name=peer_name, peer=peer))


def waverec(d):
    """PyWavelets' inverse of the data's signal taken as coefficients."""
    coefficients = pywt.wavedec(d["x"], "db4", mode="periodization", level=d["levels"])
    return lambda: pywt.waverec(coefficients, "db4", mode="periodization")


def waverec2(d):
    """PyWavelets' 2-D inverse of the data's image taken as coefficients."""
    coefficients = pywt.wavedec2(d["image"], "db4", mode="periodization", level=d["levels"])
    return lambda: pywt.waverec2(coefficients, "db4", mode="periodization")


def wavelet_1d_data(seed=2024, n=1 << 20):
    """A signal of n samples and the 8-tap db4 analysis pair."""
    rng = np.random.default_rng(seed)
    wavelet = pywt.Wavelet("db4")
    return {
        "x": rng.uniform(-1.0, 1.0, n),
        "h0": np.asarray(wavelet.dec_lo, dtype=np.float64),
        "h1": np.asarray(wavelet.dec_hi, dtype=np.float64),
        "levels": 10,
    }


def dyx_rows():
    """dyx over 10 levels. The driver cases (result allocated before timing;
    the driver's own scratch of n/2 doubles is allocated inside, as the
    plug-in does) are held to the targets; the plug-in cases add the host's
    zero-filled 8 MiB result."""
    def wavedec(d):
        return lambda: pywt.wavedec(d["x"], "db4", mode="periodization", level=d["levels"])

    return driver_and_plugin_rows("dyx", "n=2^20 L=8 J=10", "pywt.wavedec db4 periodization",
                                  wavedec, target_vs_peer=6.0, target_vs_plain=8.0)

def analysis_level_rows():
    """One analysis level: the kernel under dyx and dyx2, beside one level of
    the peer (no target of its own; it explains the plug-in's ratios)."""
    return flag_rows(
        "wavelet_one_level n=2^20 L=8", "wavelet_one_level/fast", "wavelet_one_level/plain",
        peer_name="pywt.dwt db4 periodization",
        peer=lambda d: (lambda: pywt.dwt(d["x"], "db4", mode="periodization")))

def idyx_rows():
    """idyx over 10 levels on the signal taken as coefficients, beside
    pywt.waverec of the same number of coefficients. The case timed is the
    driver with its result allocated before timing (the fast driver needs no
    scratch; the plain one allocates its own inside, as the plug-in does):
    through our own host each call also creates
    and zero-fills its result, whose page faults on this kind of virtual
    machine cost more than the transform (the idyx/plugin cases show it)."""
    return flag_rows(
        "idyx driver n=2^20 L=8 J=10", "idyx/driver_fast", "idyx/driver_plain",
        peer_name="pywt.waverec db4 periodization", peer=waverec,
        target_vs_peer=6.0, target_vs_plain=8.0)

def synthesis_level_rows():
    """One synthesis level: the kernel under idyx and idyx2, beside one level
    of the peer (no target of its own)."""
    def idwt(d):
        half = d["x"].size // 2
        a, b = d["x"][:half], d["x"][half:]
        return lambda: pywt.idwt(a, b, "db4", mode="periodization")

    return flag_rows(
        "inv_wavelet_one_level n=2^20 L=8", "inv_wavelet_one_level/fast",
        "inv_wavelet_one_level/plain", peer_name="pywt.idwt db4 periodization", peer=idwt)

def wavelet_2d_data(seed=2025, side=2048):
    """A side × side image (handed over column by column) and the db4 pair."""
    rng = np.random.default_rng(seed)
    image = rng.uniform(-1.0, 1.0, (side, side))
    wavelet = pywt.Wavelet("db4")
    return {
        "x": image.ravel(order="F"),
        "image": image,
        "h0": np.asarray(wavelet.dec_lo, dtype=np.float64),
        "h1": np.asarray(wavelet.dec_hi, dtype=np.float64),
        "levels": 4,
    }


def image_rows():
    """dyx2 and idyx2 over 4 levels: the drivers with the result allocated
    before timing (the cases held to the targets), and the plug-ins through
    our own host, whose zero-filled 32 MiB result costs page faults on every
    call."""
    def wavedec2(d):
        return lambda: pywt.wavedec2(d["image"], "db4", mode="periodization", level=d["levels"])

    rows = []
    for name, peer_name, peer in (("dyx2", "pywt.wavedec2 db4 periodization", wavedec2),
                                  ("idyx2", "pywt.waverec2 db4 periodization", waverec2)):
        rows += driver_and_plugin_rows(name, "2048x2048 L=8 J=4", peer_name, peer,
                                       target_vs_peer=15.0, target_vs_copy=3.0)
    return rows

def noiselet_data():
    """tarvex's cases make their own 32 MiB of columns; the file only sizes
    the memcpy beside them."""
    return {"x": np.zeros(1 << 22), "h0": np.ones(1), "h1": np.ones(1)}


def noiselet_rows():
    """The noiselet transform over 32 MiB of columns, fast form against the
    literal stage loop. The plug-in's own case (tarvex/plugin/...) adds the
    host's zero-filled 32 MiB result, whose page faults dominate the call."""
    return [
        Row(operation=f"tarvex kernel {n} rows, 32 MiB", flag=0,
            ours=f"tarvex/fast/rows:{n}", plain=f"tarvex/plain/rows:{n}",
            peer_name="-", peer=None, target_vs_plain=6.0)
        for n in (1 << m for m in range(10, 21))
    ]


COLMUL_SHAPE = (4096, 8192, 1024)


def colmul_value(i):
    """The formula colmul_bench.cpp fills its arrays with."""
    i = np.asarray(i, dtype=np.uint64)
    return ((i * np.uint64(0x9E3779B97F4A7C15)) >> np.uint64(11)).astype(np.float64) * 2.0**-53 - 0.5


def colmul_data():
    """The very numbers of colmul_bench.cpp: A column-major M×N, x (N), y (M)
    and the zero-based listed columns g."""
    M, N, K = COLMUL_SHAPE
    A = colmul_value(np.arange(M * N, dtype=np.uint64)).reshape((N, M)).T
    y = colmul_value(np.uint64(1 << 41) + np.arange(M, dtype=np.uint64))
    return {
        "A": A,
        "x": y,  # the file's signal: only sizes the memcpy case, unused here
        "vx": colmul_value(np.uint64(1 << 40) + np.arange(N, dtype=np.uint64)),
        "vy": y,
        "g": (np.arange(K) * 5237) % N,
        "h0": np.ones(1),
        "h1": np.ones(1),
    }


def colmul_rows():
    """colmul through our own host against NumPy's gather and product; the
    memcpy column holds a plain read of the listed columns, which the
    products are held to as a share of its bandwidth."""
    M, N, K = COLMUL_SHAPE
    shape = f"{M}x{N}/listed:{K}"
    peers = (("A[:, g] @ x[g]", lambda d: (lambda: d["A"][:, d["g"]] @ d["vx"][d["g"]])),
             ("A[:, g].T @ y", lambda d: (lambda: d["A"][:, d["g"]].T @ d["vy"])))
    # Bytes per second of at least 80 % (flag 0) and 65 % (flag 1) of the read.
    share = (0.80, 0.65)
    return [
        Row(operation=f"colmul {M}x{N}, {K} columns (memcpy: read of them)", flag=flag,
            ours=f"colmul/plugin/{shape}/flag:{flag}", plain=f"colmul/plain/{shape}/flag:{flag}",
            peer_name=f"numpy {peers[flag][0]}", peer=peers[flag][1],
            target_vs_peer=10.0, target_vs_copy=round(1.0 / share[flag], 2),
            copy=f"colmul/read/{shape}")
        for flag in range(2)
    ]


def adjoint_1d_rows():
    """adyx over 10 levels and its one-level kernels. PyWavelets has no adjoint
    of its analysis; its inverse (waverec, and idwt for one level) filters the
    same coefficients with the same taps and is the nearest peer. The driver
    cases (result allocated before timing) are held to the targets; the
    plug-in cases add the host's zero-filled 8 MiB result."""
    def idwt(d):
        approximation, detail = pywt.dwt(d["x"], "db4", mode="periodization")
        return lambda: pywt.idwt(approximation, detail, "db4", mode="periodization")

    rows = driver_and_plugin_rows(
        "adyx", "n=2^20 L=8 J=10",
        "pywt.waverec db4 periodization (inverse; no adjoint in PyWavelets)", waverec,
        target_vs_peer=6.0, target_vs_plain=8.0)
    for case, what in (("adj_wavelet_one_level", "spread"), ("adj_wavelet_one_level_taps", "tap lists")):
        rows += flag_rows(f"{case} ({what}) n=2^20 L=8", f"{case}/fast", f"{case}/plain",
                          peer_name="pywt.idwt db4 periodization (inverse)", peer=idwt)
    return rows

def adjoint_2d_rows():
    """adyx2 over 4 levels beside PyWavelets' inverse, waverec2, the nearest
    peer (no adjoint in PyWavelets): the driver with the result allocated
    before timing (held to the targets), and the plug-in through our own
    host, whose zero-filled 32 MiB result costs page faults on every call."""
    return driver_and_plugin_rows(
        "adyx2", "2048x2048 L=8 J=4",
        "pywt.waverec2 db4 periodization (inverse; no adjoint in PyWavelets)", waverec2,
        target_vs_peer=15.0, target_vs_copy=3.0)

# Each group: how to make its data, and its rows. Further plug-ins add a group
# or, on the same data, rows to a group.
GROUPS = [
    ("wavelet 1-D", wavelet_1d_data,
     lambda: dyx_rows() + analysis_level_rows() + idyx_rows() + synthesis_level_rows()
     + adjoint_1d_rows()),
    ("wavelet 2-D", wavelet_2d_data, lambda: image_rows() + adjoint_2d_rows()),
    ("noiselet", noiselet_data, noiselet_rows),
    ("colmul", colmul_data, colmul_rows),
]


def write_data(path, data):
    x, h0, h1 = data["x"], data["h0"], data["h1"]
    with open(path, "wb") as f:
        np.array([x.size, h0.size], dtype=np.int64).tofile(f)
        for a in (x, h0, h1):
            np.ascontiguousarray(a, dtype=np.float64).tofile(f)


def run_toolbox(bench, data_path, names):
    """Real time in seconds of one run of each named case, and the run's context."""
    pattern = "^(" + "|".join(names) + ")$"
    out = subprocess.run(
        [bench, f"--data={data_path}", f"--benchmark_filter={pattern}",
         "--benchmark_min_time=0.2", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    report = json.loads(out)
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    times = {b["run_name"]: b["real_time"] * scale[b["time_unit"]] for b in report["benchmarks"]}
    # The cases' user counters, by case, beside the run's context.
    report["context"]["counters"] = {
        b["run_name"]: {k: v for k, v in b.items() if isinstance(v, float) and k not in
                        ("real_time", "cpu_time")} for b in report["benchmarks"]}
    return times, report["context"]


def time_peer(call):
    """Mean time of one call over a batch of about 0.2 s."""
    number, _ = timeit.Timer(call).autorange()
    return timeit.timeit(call, number=number) / number


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def verdict(value, target, at_least=True):
    if target is None:
        return ""
    met = value >= target if at_least else value <= target
    return f"{'met' if met else 'NOT MET'} ({'≥' if at_least else '≤'}{target:g})"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="build tree with toolbox_bench")
    parser.add_argument("--repetitions", type=int, default=7, help="rounds")
    parser.add_argument("--group", action="append", choices=[g[0] for g in GROUPS],
                        help="run only this group (repeatable; default: every group)")
    args = parser.parse_args()
    bench = os.path.join(args.build, "bench", "toolbox_bench")
    if not os.access(bench, os.X_OK):
        sys.exit(f"{bench} not found: build with -DTOOLBOX_BENCHMARKS=ON first")
    if pywt is None:
        sys.exit("PyWavelets is missing: apt-get install python3-pywt, then run with /usr/bin/python3")

    # Rounds alternate the toolbox and the peers, and every ratio is taken
    # within a round, so that other load on the machine slows both sides of
    # a ratio alike; the table shows medians over the rounds.
    table = []
    context = {}
    for group, make_data, make_rows in GROUPS:
        if args.group and group not in args.group:
            continue
        data = make_data()
        rows = make_rows()
        copy_name = f"memcpy/bytes:{data['x'].nbytes}"
        names = sorted({copy_name} | {r.ours for r in rows} | {r.plain for r in rows}
                       | {r.copy for r in rows if r.copy})
        calls = {id(r): r.peer(data) for r in rows if r.peer}
        for call in calls.values():
            call()  # warm up
        samples = {id(r): [] for r in rows}
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "data.bin")
            write_data(path, data)
            for _ in range(args.repetitions):
                times, context = run_toolbox(bench, path, names)
                for r in rows:
                    peer = time_peer(calls[id(r)]) if r.peer else None
                    samples[id(r)].append((times[r.ours], times[r.plain], times[r.copy or copy_name], peer))
        for r in rows:
            s = samples[id(r)]
            med = lambda f: statistics.median(f(t) for t in s)
            peer = med(lambda t: t[3]) if r.peer else None
            table.append((group, r, med(lambda t: t[0]), med(lambda t: t[1]), med(lambda t: t[2]), peer,
                          med(lambda t: t[3] / t[0]) if r.peer else None,
                          med(lambda t: t[1] / t[0]), med(lambda t: t[0] / t[2])))

    print(f"Machine: {cpu_model()}, {context.get('num_cpus')} cpus; one thread; "
          f"toolbox target {context.get('simd_target')}; load {context.get('load_avg')}")
    print(f"Peers: PyWavelets {pywt.__version__}, NumPy {np.__version__}; "
          f"medians over {args.repetitions} rounds of times and of ratios taken within a round\n")
    header = ("operation", "flag", "ours ms", "plain ms", "memcpy ms", "peer", "peer ms",
              "peer/ours", "plain/ours", "ours/memcpy")
    lines = []
    for group, r, ours, plain, copy, peer, vs_peer, vs_plain, vs_copy in table:
        lines.append((
            r.operation, str(r.flag), f"{ours * 1e3:.3f}", f"{plain * 1e3:.3f}", f"{copy * 1e3:.3f}",
            r.peer_name, f"{peer * 1e3:.3f}" if peer else "-",
            f"{vs_peer:.1f}x {verdict(vs_peer, r.target_vs_peer)}" if peer else "-",
            f"{vs_plain:.1f}x {verdict(vs_plain, r.target_vs_plain)}",
            f"{vs_copy:.1f}x {verdict(vs_copy, r.target_vs_copy, at_least=False)}",
        ))
    widths = [max(len(h), *(len(l[i]) for l in lines)) for i, h in enumerate(header)]
    print("| " + " | ".join(h.ljust(w) for h, w in zip(header, widths)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for l in lines:
        print("| " + " | ".join(c.ljust(w) for c, w in zip(l, widths)) + " |")


if __name__ == "__main__":
    main()
