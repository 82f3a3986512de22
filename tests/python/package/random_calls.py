"""Seeded random calls of every function with arguments of every kind a
Python caller may pass (wrong classes, shapes of 0 to 3 dimensions, views
without memory behind them of 2^31 rows or more, NaN and huge scalars,
strings, dicts, sparse matrices, bad out= and threads=): each call must
return or raise ValueError or TypeError. Run as a script (seed, calls) so
that a crash ends this process, not the test session."""

import sys

import numpy as np
import scipy.sparse

import waveletops as wo

NAMES = ["dyx", "idyx", "adyx", "aidyx", "dyx2", "idyx2", "adyx2", "aidyx2", "colmul", "tarvex",
         "dyxshrink"]


def value(rng):
    k = rng.integers(0, 22)
    if k == 0:
        return None
    if k == 1:
        return "abc"
    if k == 2:
        return float(rng.choice([np.nan, np.inf, -np.inf, 1e300, -1e300, 2**31, -2**31, 0.5, -0.5]))
    if k == 3:
        return int(rng.integers(-5, 12))
    if k == 4:
        return [1, 2, 3]
    if k == 5:
        return [[1, 2], [3]]
    if k == 6:
        return np.zeros(tuple(rng.integers(0, 3, rng.integers(0, 4))))
    if k == 7:
        return rng.standard_normal(int(2 ** rng.integers(0, 8)))
    if k == 8:
        return rng.standard_normal((int(2 ** rng.integers(0, 6)), int(2 ** rng.integers(0, 6))))
    if k == 9:
        kind = rng.choice([np.float32, np.int8, np.complex64, np.complex128, np.bool_,
                           np.float16, np.uint64])
        return rng.standard_normal((16, 8)).astype(kind)
    if k == 10:
        return scipy.sparse.csc_matrix(rng.standard_normal((8, 2)))
    if k == 11:
        rows = int(rng.choice([2**31, 2**32, 2**32 + 2, 2**33]))
        return np.lib.stride_tricks.as_strided(np.zeros(1), shape=(rows, int(rng.integers(0, 3))),
                                               strides=(0, 0))
    if k == 12:
        return rng.standard_normal((32, 4, 2))
    if k == 13:
        return np.array(["a", "b"])
    if k == 14:
        return np.array([object(), 1])
    if k == 15:
        return {}
    if k == 16:
        return rng.standard_normal(64)[::3]
    if k == 17:
        return np.float32(3)
    if k == 18:
        return True
    if k == 19:
        return complex(1, 2)
    if k == 20:
        return rng.standard_normal((64, 64)).T
    return np.array(rng.standard_normal(int(rng.integers(0, 20))), order="F")


def main(seed, calls):
    rng = np.random.default_rng(seed)
    returned = 0
    for _ in range(calls):
        name = NAMES[rng.integers(0, len(NAMES))]
        args = [value(rng) for _ in range({"colmul": 4, "tarvex": 1, "dyxshrink": 3}.get(name, 5))]
        options = {}
        if rng.random() < 0.3:
            options["out"] = value(rng)
        if rng.random() < 0.3:
            options["threads"] = value(rng)
        try:
            getattr(wo, name)(*args, **options)
            returned += 1
        except (ValueError, TypeError):
            pass
    print(returned)


if __name__ == "__main__":
    main(int(sys.argv[1]), int(sys.argv[2]))
