# Cross build for 32-bit Windows with Debian's MinGW-w64 toolchain
# (g++-mingw-w64-i686); the test programs run under 32-bit Wine (wine32,
# from Debian's i386 architecture).
#
#   cmake -S . -B build-win32 \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-w64-mingw32.cmake \
#         -DTOOLBOX_OCTAVE=OFF -DTOOLBOX_BENCHMARKS=OFF
set(CMAKE_SYSTEM_PROCESSOR X86)
set(TOOLBOX_CROSS_TRIPLE i686-w64-mingw32)
set(TOOLBOX_WINE_NAMES wine)
set(TOOLBOX_MINGW_SHARED_RUNTIME ON)
set(TOOLBOX_MINGW_LIBGCC_DLL libgcc_s_dw2-1.dll)
# Doubles in SSE2 registers, rounded to double at every step as on the other
# platforms, instead of x87's wider intermediates; a caller on Windows i386
# may hand over a stack aligned to 4 bytes only, so functions that keep
# SSE2 values on the stack realign it.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
