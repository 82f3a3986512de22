#!/usr/bin/env python3
"""Compares the corpus outcomes of builds for different platforms bit for bit.

    compare_platforms.py BUILD_DIR BUILD_DIR...

Each build's fuzz_corpus test writes BUILD_DIR/corpus_outcomes.txt: per case
its label, the behaviour it names (idyx, idyx_linux_i386, ...) and how it
ended, a result as the bits of each double. Every build is compared with the
first on the cases both ran (a 32-bit build skips those whose inputs it
cannot hold): the same message, or a result of the same bits, except that a
NaN matches any NaN (which operand of a sum of two NaNs lends its sign and
payload is the compiler's choice, as in the C++ tests' bit identity). A
difference is reported with its size in units in the last place and fails
the run; NaNs of another sign or payload are counted.
"""
import struct
import sys
from collections import defaultdict


def read_outcomes(build):
    outcomes = {}
    with open(f"{build}/corpus_outcomes.txt") as f:
        for line in f:
            label, plugin, rest = line.rstrip("\n").split(" ", 2)
            outcomes[(label, plugin)] = rest
    return outcomes


def as_ordered_int(bits):
    """Doubles as integers whose difference counts the doubles between them."""
    u = int(bits, 16)
    return u if u < 1 << 63 else (1 << 63) - u


def as_double(bits):
    return struct.unpack("<d", int(bits, 16).to_bytes(8, "little"))[0]


def is_nan(bits):
    return (int(bits, 16) & ~(1 << 63)) > 0x7FF0000000000000


def difference(a, b):
    """How two outcomes differ, None when they are the same, and how many
    NaNs differ only in sign or payload."""
    if a == b:
        return None, 0
    wa, wb = a.split(" "), b.split(" ")
    if wa[0] != "result" or wb[0] != "result" or wa[1] != wb[1]:
        return f"'{a[:60]}' against '{b[:60]}'", 0
    pairs = [(x, y) for x, y in zip(wa[2:], wb[2:]) if x != y]
    nans = sum(1 for x, y in pairs if is_nan(x) and is_nan(y))
    pairs = [(x, y) for x, y in pairs if not (is_nan(x) and is_nan(y))]
    if not pairs:
        return None, nans
    ulps = max(abs(as_ordered_int(x) - as_ordered_int(y)) for x, y in pairs)
    absolute = max(abs(as_double(x) - as_double(y)) for x, y in pairs)
    return f"{len(pairs)} values differ, by up to {ulps} units in the last place ({absolute:.3g})", nans


def main(builds):
    reference = read_outcomes(builds[0])
    failed = False
    for build in builds[1:]:
        other = read_outcomes(build)
        shared = sorted(reference.keys() & other.keys())
        per_plugin = defaultdict(lambda: [0, 0])
        other_nans = 0
        for key in shared:
            per_plugin[key[1]][0] += 1
            why, nans = difference(reference[key], other[key])
            other_nans += nans
            if why:
                per_plugin[key[1]][1] += 1
                failed = True
                print(f"{build}: {key[0]} ({key[1]}): {why}")
        counts = ", ".join(f"{p} {n}" + (f" ({d} differ)" if d else "")
                           for p, (n, d) in sorted(per_plugin.items()))
        print(f"{build} against {builds[0]}: {len(shared)} cases ({counts}); "
              f"{len(reference.keys() - other.keys())} not run there, {len(other.keys() - reference.keys())} only there"
              + (f"; {other_nans} NaNs of another sign or payload" if other_nans else ""))
        if not shared:
            print(f"{build}: no case in common")
            failed = True
    print("the same outcomes on every platform, bit for bit (NaNs aside)" if not failed else "outcomes differ")
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
