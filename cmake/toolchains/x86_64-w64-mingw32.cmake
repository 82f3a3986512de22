# Cross build for 64-bit Windows with Debian's MinGW-w64 toolchain
# (g++-mingw-w64-x86-64); the test programs run under Wine (wine64).
#
#   cmake -S . -B build-win64 \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake \
#         -DTOOLBOX_OCTAVE=OFF -DTOOLBOX_BENCHMARKS=OFF
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(TOOLBOX_CROSS_TRIPLE x86_64-w64-mingw32)
set(TOOLBOX_WINE_NAMES wine64 wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
