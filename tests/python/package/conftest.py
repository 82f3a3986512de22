import os
import shutil
import subprocess

import numpy as np
import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))


@pytest.fixture(scope="session")
def octave():
    """run(script, folder): runs an Octave script with the plug-ins of
    build/mex (or $WAVELETOPS_MEX_DIR) on the path, in folder."""
    cli = os.environ.get("WAVELETOPS_OCTAVE") or shutil.which("octave-cli")
    mex = os.path.abspath(os.environ.get("WAVELETOPS_MEX_DIR", os.path.join(ROOT, "build", "mex")))
    if not cli or not os.path.exists(os.path.join(mex, "dyx.oct")):
        pytest.skip("no octave-cli or no plug-ins in %s" % mex)

    def run(script, folder):
        path = os.path.join(folder, "run_case.m")
        with open(path, "w") as f:
            f.write(script)
        done = subprocess.run([cli, "--no-gui", "--norc", "--quiet", "--no-history",
                               "--path", mex, path], cwd=folder, capture_output=True, text=True,
                              env=dict(os.environ, WAVELET_TOOLBOX_THREADS=""))
        assert done.returncode == 0, done.stderr
        return done.stdout

    return run


def same_bits(a, b):
    """Equal bit for bit (NaNs compared by position, whatever their sign)."""
    a, b = np.asarray(a), np.asarray(b)
    if a.shape != b.shape:
        return False
    nan = np.isnan(a)
    if not np.array_equal(nan, np.isnan(b)):
        return False
    return np.array_equal(a[~nan].view(np.uint64), b[~nan].view(np.uint64))
