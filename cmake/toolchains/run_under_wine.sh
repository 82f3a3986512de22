#!/bin/sh
# How ctest starts a Windows test program (CMAKE_CROSSCOMPILING_EMULATOR of
# the MinGW-w64 toolchain files):  run_under_wine.sh WINE PROGRAM [ARGS...]
# with WINEPREFIX and the rest of Wine's environment set by the caller.
#
# wineboot first makes the prefix, or finds it made, and leaves the Wine
# server and its services running apart from the test's output: started by
# the test's own Wine, they would inherit that output and hold it open, and
# ctest, waiting for its end, would count every later test's time as that
# test's. The test then starts within the server's few seconds of grace.
wine=$1
shift
"$wine" wineboot </dev/null >/dev/null 2>&1
exec "$wine" "$@"
