# What the two MinGW-w64 toolchain files share (x86_64-w64-mingw32.cmake,
# i686-w64-mingw32.cmake set TOOLBOX_CROSS_TRIPLE and include this): Debian's
# g++-mingw-w64 compilers in their POSIX thread model (std::thread over
# winpthreads), the target's libraries from /usr/<triple>, and the test
# programs run under Wine with a prefix of their own inside the build tree.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${TOOLBOX_CROSS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOOLBOX_CROSS_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TOOLBOX_CROSS_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOOLBOX_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The GCC runtime (libgcc, libstdc++, winpthreads) linked into each program
# and library, so that Wine (and a MATLAB user) finds no DLL missing beside
# the system's own. A DLL with nothing marked for export (our own host's)
# exports all its own symbols, but none of the runtime linked into it.
#
# Under 32-bit Windows GCC unwinds by DWARF tables, which each copy of libgcc
# keeps for its own module only: a host error thrown in our own host's DLL
# must unwind through a plug-in's frames into the test program, so there the
# three share the runtime's DLLs, copied beside our own host's.
if(TOOLBOX_MINGW_SHARED_RUNTIME)
  foreach(_dll ${TOOLBOX_MINGW_LIBGCC_DLL} libstdc++-6.dll)
    file(COPY /usr/lib/gcc/${TOOLBOX_CROSS_TRIPLE}/12-posix/${_dll} DESTINATION ${CMAKE_BINARY_DIR}/own)
  endforeach()
  file(COPY /usr/${TOOLBOX_CROSS_TRIPLE}/lib/libwinpthread-1.dll DESTINATION ${CMAKE_BINARY_DIR}/own)
else()
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
  set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
  set(CMAKE_SHARED_LINKER_FLAGS_INIT
      "-static -Wl,--exclude-libs,libgcc.a:libgcc_eh.a:libstdc++.a:libwinpthread.a:libpthread.a")
endif()

find_program(TOOLBOX_WINE NAMES ${TOOLBOX_WINE_NAMES})
if(TOOLBOX_WINE)
  # A prefix per build folder (the first run creates it), Wine's own messages
  # silenced, and our own host's DLL found from the test programs' folders.
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml= WINEPATH=${CMAKE_BINARY_DIR}/own
      sh ${CMAKE_CURRENT_LIST_DIR}/run_under_wine.sh ${TOOLBOX_WINE})
endif()
