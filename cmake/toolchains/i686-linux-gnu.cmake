# Cross build for 32-bit x86 Linux with Debian's i686 toolchain
# (g++-i686-linux-gnu). An x86-64 kernel runs i386 programs itself: the
# test programs start through the target's own dynamic loader from the
# toolchain's sysroot, so no i386 libraries need be installed on the machine.
#
#   cmake -S . -B build-i386 \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-linux-gnu.cmake \
#         -DTOOLBOX_OCTAVE=OFF -DTOOLBOX_BENCHMARKS=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TOOLBOX_CROSS_TRIPLE i686-linux-gnu)
set(TOOLBOX_CROSS_SYSROOT /usr/${TOOLBOX_CROSS_TRIPLE})
set(CMAKE_C_COMPILER ${TOOLBOX_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TOOLBOX_CROSS_TRIPLE}-g++)
# Doubles in SSE2 registers, rounded to double at every step as on the other
# platforms, instead of x87's wider intermediates.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

set(CMAKE_FIND_ROOT_PATH ${TOOLBOX_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${TOOLBOX_CROSS_SYSROOT}/lib/ld-linux.so.2
    --library-path ${TOOLBOX_CROSS_SYSROOT}/lib)
