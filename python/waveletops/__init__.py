"""waveletops: exact, fast wavelet transforms with caller-supplied filters
(forward, inverse and exact adjoints, 1-D and 2-D, periodic and symmetric
extensions), the restricted column product colmul and the real noiselet
transform tarvex, the same functions as the Octave package of that name and
bit for bit the same results, with named filter banks and SciPy linear
operators.

    import numpy as np, waveletops as wo
    h0, h1, g0, g1 = wo.filters('db4', 0)
    c = wo.dyx(np.random.rand(1024), h0, h1, 5, 0)
    x = wo.idyx(c, g0, g1, 5, 0)

help(waveletops.dyx2) explains a call, its layout and its errors.
"""

from ._core import ArgumentError, ArgumentTypeError, available_cores
from .filters import FilterBank, filters
from .operators import (NoiseletMeasurement, RestrictedColumns, Restriction, WaveletAnalysis,
                        WaveletAnalysis2D, WaveletInverse, WaveletInverse2D, WaveletSynthesis,
                        WaveletSynthesis2D, dottest)
from .transforms import (adyx, adyx2, aidyx, aidyx2, colmul, dyx, dyx2, dyxshrink, idyx, idyx2,
                         tarvex)

__version__ = "0.1.0"

__all__ = ["dyx", "idyx", "adyx", "aidyx", "dyx2", "idyx2", "adyx2", "aidyx2", "colmul",
           "tarvex", "dyxshrink", "filters",
           "FilterBank", "ArgumentError", "ArgumentTypeError", "available_cores",
           "WaveletAnalysis", "WaveletSynthesis", "WaveletAnalysis2D", "WaveletSynthesis2D",
           "WaveletInverse", "WaveletInverse2D",
           "Restriction", "NoiseletMeasurement", "RestrictedColumns", "dottest"]
