# Builds the extension waveletops._core from the toolbox's host-free sources:
# the kernel, driver and rule layers of ../sources.txt (the list CMake and
# build_plugins.m read), compiled as every other build compiles them (C++20,
# no fused multiply-add), so that results are bit-identical with Octave's.
import glob
import os

from pybind11.setup_helpers import ParallelCompile, Pybind11Extension, build_ext
from setuptools import setup

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# Layers of sources.txt that know no host (the pool of helper threads
# compiled into the module: it keeps helpers of its own).
HOST_FREE_LAYERS = ("kernel", "driver", "rule", "pool")


def core_sources():
    sources = []
    with open(os.path.join(ROOT, "sources.txt")) as listing:
        for line in listing:
            fields = line.split()
            if len(fields) < 2 or line[0] == "#":
                continue
            layer, path = fields[0], fields[1]
            if layer in HOST_FREE_LAYERS:
                sources.append(os.path.join(ROOT, path))
    return sources


# WAVELETOPS_BUILD_JOBS=N compiles N sources at a time (default 4).
ParallelCompile("WAVELETOPS_BUILD_JOBS", default=4).install()

class build_core(build_ext):
    """Adds the toolbox's sources, which live outside this folder, while the
    extension is compiled (setup() itself takes paths inside it only, and the
    steps after this one read its list again)."""

    def build_extensions(self):
        own = {extension: list(extension.sources) for extension in self.extensions}
        try:
            for extension in self.extensions:
                extension.sources = own[extension] + core_sources()
            super().build_extensions()
        finally:
            for extension in self.extensions:
                extension.sources = own[extension]


extension = Pybind11Extension(
    "waveletops._core",
    sorted(glob.glob(os.path.join("src", "*.cpp"))),
    include_dirs=[ROOT, os.path.join(ROOT, "include")],
    depends=sorted(glob.glob(os.path.join("src", "*.h"))),
    cxx_std=20,
    extra_compile_args=["-O3", "-ffp-contract=off", "-DNDEBUG", "-fvisibility=hidden"],
)

setup(ext_modules=[extension], cmdclass={"build_ext": build_core})
