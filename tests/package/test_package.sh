#!/usr/bin/env bash
# The Octave package, end to end: make the tarball from the tree, install it
# into a throw-away prefix from a fresh octave-cli (nothing touches the
# user's packages), run the help examples and the Octave tests against the
# installed functions, compare them bit for bit with the CMake build, then
# uninstall and check that the functions are gone.
#   test_package.sh SOURCE_DIR CMAKE OCTAVE_CLI CMAKE_BUILD_MEX_DIR OBJDUMP
set -euo pipefail
src=$1 cmake=$2 octave=$3 cmake_build=$4 objdump=${5:-}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/package_test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home"

"$cmake" -DOUT="$tmp" -P "$src/packaging/make_package.cmake"
tarballs=("$tmp"/waveletops-*.tar.gz)
[ ${#tarballs[@]} -eq 1 ] && [ -f "${tarballs[0]}" ] || { echo "no single tarball in $tmp" >&2; exit 1; }

# A home of its own, so that no user or site start-up file, package list or
# package folder is read or written; pkg's make runs at most 4 jobs.
cd "$tmp"
HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share" \
OMP_NUM_THREADS=4 \
  "$octave" --no-gui --norc --quiet --no-history \
            --path "$src/tests/package" \
            --eval "check_installed_package ('${tarballs[0]}', '$tmp', '$cmake_build', '$src/tests/octave', '$objdump', '$src/tests')"
