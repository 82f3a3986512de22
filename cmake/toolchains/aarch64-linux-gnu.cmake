# Cross build for 64-bit ARM Linux with Debian's aarch64 toolchain
# (g++-aarch64-linux-gnu); the test executables run under qemu-user
# (qemu-user), which ctest starts through CMAKE_CROSSCOMPILING_EMULATOR.
#
#   cmake -S . -B build-aarch64 \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
#         -DTOOLBOX_OCTAVE=OFF -DTOOLBOX_BENCHMARKS=OFF
#
# GoogleTest is then compiled for the target from Debian's source package
# (TOOLBOX_GTEST_FROM_SOURCE is on by default in a cross build).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(TOOLBOX_CROSS_TRIPLE aarch64-linux-gnu)
set(TOOLBOX_CROSS_SYSROOT /usr/${TOOLBOX_CROSS_TRIPLE})
set(CMAKE_C_COMPILER ${TOOLBOX_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TOOLBOX_CROSS_TRIPLE}-g++)

# Libraries, headers and packages of the target only; programs of the build
# machine.
set(CMAKE_FIND_ROOT_PATH ${TOOLBOX_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The target's loader and libraries come from the cross toolchain's sysroot;
# the plug-ins the tests load by absolute path are found as they are.
find_program(TOOLBOX_QEMU_AARCH64 qemu-aarch64)
if(TOOLBOX_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TOOLBOX_QEMU_AARCH64} -L ${TOOLBOX_CROSS_SYSROOT})
endif()
