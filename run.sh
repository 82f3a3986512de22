#!/usr/bin/env bash
# Set-up and entry points of the toolbox.
#   bash run.sh demo   install what is missing, build, run the main job
#   bash run.sh test   install what is missing, build, run every test
#   bash run.sh build  install what the plug-ins need and build them only
set -euo pipefail
cd "$(dirname "$0")"

# What building the plug-ins and drawing the demo's figure need (Octave's
# gnuplot toolkit draws it off screen, with the FreeFont faces Octave's text
# renderer loads), and what only the tests add: GoogleTest, Google
# Benchmark, Clang, the cross compilers (aarch64 and i386 Linux, 64- and
# 32-bit Windows) with qemu and Wine to run what they build, PyWavelets
# with NumPy as the peer the filter banks are checked against, and what
# building and testing the Python package needs (pybind11, SciPy, venv, pip,
# pytest). 32-bit Wine
# (wine32) comes from Debian's i386 architecture, which install_missing
# enables for it (about 170 MB more to fetch on a fresh machine).
DEMO_PACKAGES=(cmake make g++ octave liboctave-dev gnuplot-nox fonts-freefont-otf)
TEST_PACKAGES=(binutils libgtest-dev libgmock-dev libbenchmark-dev clang g++-aarch64-linux-gnu
               qemu-user g++-i686-linux-gnu g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64
               wine32:i386 python3-pywt python3-numpy python3-scipy python3-pybind11 python3-dev
               python3-venv python3-pip python3-setuptools python3-wheel python3-pytest)
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}   # JOBS=6 bash run.sh ... on a shared machine

install_missing() {  # install_missing PACKAGE...
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
  case " ${missing[*]}" in
    *:i386*) dpkg --print-foreign-architectures | grep -qx i386 || cmd="dpkg --add-architecture i386 && $cmd" ;;
  esac
  local as_root
  if [ "$(id -u)" -eq 0 ]; then
    as_root=(bash -c "$cmd")
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    as_root=(sudo bash -c "$cmd")
  else
    echo "Missing packages: ${missing[*]}. Run as root:"
    echo "  $cmd"
    exit 1
  fi
  # apt's thousand lines go to a log, shown only when the install fails.
  local log=build/install.log
  mkdir -p build
  echo "installing ${missing[*]} with what they need (log: $log) ..."
  if ! "${as_root[@]}" >"$log" 2>&1; then
    tail -n 20 "$log"
    echo "the install failed; the whole log is in $log" >&2
    exit 1
  fi
}

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

# The plug-ins alone (no tests, benchmarks or test builds), the compiler's
# lines kept in a log that is shown only when the build fails.
build_plugins_quietly() {
  local log=build/build.log
  mkdir -p build
  echo "building the plug-ins into build/mex (log: $log) ..."
  if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTOOLBOX_TESTS=OFF -DTOOLBOX_BENCHMARKS=OFF &&
         cmake --build build -j "$JOBS"; } >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "the build failed; the whole log is in $log" >&2
    exit 1
  fi
}

case "${1:-}" in
  demo)
    install_missing "${DEMO_PACKAGES[@]}"
    build_plugins_quietly
    # --no-history: Octave 7 ends with an "error:" line when the folder of its
    # history file does not exist yet, as on a fresh machine.
    octave-cli --no-gui --norc --quiet --no-history --path build/mex examples/run_demo.m
    ;;
  test)
    install_missing "${DEMO_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    # The C++ tests once more under AddressSanitizer and UBSan, then everything.
    build build-sanitize -DTOOLBOX_SANITIZE=ON
    ctest --test-dir build-sanitize --output-on-failure -j "$JOBS"
    # Calls from many threads at once, under ThreadSanitizer.
    cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Release -DTOOLBOX_TSAN=ON >/dev/null
    cmake --build build-tsan -j "$JOBS" --target concurrency_test
    ctest --test-dir build-tsan --output-on-failure -L concurrency
    # The C++ tests built by Clang, warnings as errors.
    build build-clang -DCMAKE_CXX_COMPILER=clang++ -DTOOLBOX_OCTAVE=OFF -DTOOLBOX_BENCHMARKS=OFF \
          -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    ctest --test-dir build-clang --output-on-failure -j "$JOBS"
    # The C++ tests cross-built for 64-bit ARM and run under qemu-user. The
    # random-call, thread and large-input tests stay native: qemu-user keeps
    # bookkeeping for every page ever mapped, and the lazily mapped arrays of
    # many gigabytes that those tests pass exhaust the machine's memory.
    build build-aarch64 -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/aarch64-linux-gnu.cmake" \
          -DTOOLBOX_OCTAVE=OFF -DTOOLBOX_BENCHMARKS=OFF -DTOOLBOX_LARGE_TESTS=OFF \
          -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    ctest --test-dir build-aarch64 --output-on-failure -j "$JOBS" -LE 'fuzz|concurrency'
    # The C++ tests cross-built for Linux i386 (run by the machine itself) and
    # for 64- and 32-bit Windows (run under Wine), each with its platform's
    # profile.
    for platform in i686-linux-gnu x86_64-w64-mingw32 i686-w64-mingw32; do
      build "build-$platform" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$platform.cmake" \
            -DTOOLBOX_OCTAVE=OFF -DTOOLBOX_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
      ctest --test-dir "build-$platform" --output-on-failure -j "$JOBS"
    done
    # Everything, with every plug-in's outcome on the corpus compared bit for
    # bit with the builds above (platform_comparison, after fuzz_corpus).
    build build -DTOOLBOX_TESTS=ON -DTOOLBOX_BENCHMARKS=ON
    ctest --test-dir build --output-on-failure -j "$JOBS"
    ;;
  build)
    install_missing "${DEMO_PACKAGES[@]}"
    build_plugins_quietly
    ;;
  *)
    echo "usage: bash run.sh demo|test|build" >&2
    exit 2
    ;;
esac
