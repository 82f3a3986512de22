#!/usr/bin/env bash
# Installs the Python package from the tree into a throw-away virtual
# environment that sees Debian's packages (--system-site-packages: numpy,
# scipy, pybind11, pytest, pywt) and runs its tests there, from outside the
# tree, so that they import the installed package.
#   run_package_tests.sh SOURCE_DIR WORK_DIR PYTHON [MEX_DIR]
set -euo pipefail
source_dir=$1 work=$2 python=$3 mex=${4:-}
rm -rf "$work"
mkdir -p "$work"
"$python" -m venv --system-site-packages "$work/venv"
# pip builds in python/build (ignored by git), nothing downloaded.
if ! WAVELETOPS_BUILD_JOBS=${WAVELETOPS_BUILD_JOBS:-4} "$work/venv/bin/python" -m pip install \
       --no-build-isolation --no-index --no-deps "$source_dir/python" >"$work/install.log" 2>&1; then
  tail -n 40 "$work/install.log"
  echo "pip install failed; the whole log is in $work/install.log" >&2
  exit 1
fi
cd "$work"
WAVELETOPS_MEX_DIR=$mex exec "$work/venv/bin/python" -m pytest -q -p no:cacheprovider \
  "$source_dir/tests/python/package"
