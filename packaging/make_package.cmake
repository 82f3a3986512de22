# Makes the Octave package of the toolbox, a tarball that `pkg install` takes:
#
#   cmake -P packaging/make_package.cmake              writes build/waveletops-<version>.tar.gz
#   cmake -DOUT=dir -P packaging/make_package.cmake    writes it into dir
#
# (`cmake --build build --target package_octave` runs the same.) The tarball
# holds one folder, waveletops-<version>/:
#   DESCRIPTION   from DESCRIPTION.in, with the version of VERSION and the date
#                 of the last commit (today's outside a git checkout)
#   LICENSE, COPYING  the licence (BSD-3-Clause), LICENSE of the tree twice
#   INDEX         the functions by category
#   inst/         the functions written in Octave's language (functions/*.m of
#                 the tree, when that folder exists), installed as they are
#   src/          the build step: Makefile (which pkg runs), sources.txt, the
#                 sources of the folders it lists and the host header, the
#                 export list of a native extension, and gen/<name>/plugin_help.h,
#                 each plug-in's help text from help/<name>.m, written by the
#                 generator the CMake build uses (cmake/HelpText.cmake)
# Every file in the tarball is dated by the DESCRIPTION's date.
cmake_minimum_required(VERSION 3.20)

get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(here ${CMAKE_CURRENT_LIST_DIR})
if(NOT DEFINED OUT)
  set(OUT ${root}/build)
endif()
get_filename_component(OUT ${OUT} ABSOLUTE)

set(PACKAGE_NAME waveletops)
file(STRINGS ${here}/VERSION PACKAGE_VERSION LIMIT_COUNT 1)
if(NOT PACKAGE_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "packaging/VERSION: '${PACKAGE_VERSION}' is not MAJOR.MINOR.PATCH")
endif()

set(PACKAGE_DATE)
find_program(GIT git)
if(GIT AND EXISTS ${root}/.git)
  execute_process(COMMAND ${GIT} log -1 --format=%cs WORKING_DIRECTORY ${root}
                  OUTPUT_VARIABLE PACKAGE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_status ERROR_QUIET)
  if(NOT git_status EQUAL 0)
    set(PACKAGE_DATE)
  endif()
endif()
if(NOT PACKAGE_DATE)
  string(TIMESTAMP PACKAGE_DATE "%Y-%m-%d" UTC)
endif()

set(folder ${PACKAGE_NAME}-${PACKAGE_VERSION})
set(stage ${OUT}/package-stage)
set(dir ${stage}/${folder})
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${dir}/src)

configure_file(${here}/DESCRIPTION.in ${dir}/DESCRIPTION @ONLY)
# The licence: LICENSE at the root of the tree, in the package both as
# LICENSE and as the COPYING file pkg requires.
file(COPY ${root}/LICENSE DESTINATION ${dir})
configure_file(${root}/LICENSE ${dir}/COPYING COPYONLY)
file(COPY ${here}/Makefile ${root}/sources.txt DESTINATION ${dir}/src)

# The plug-ins and the top folders of the sources sources.txt lists.
file(STRINGS ${root}/sources.txt lines REGEX "^[a-z]")
set(plugins)
set(folders)
foreach(line ${lines})
  string(REGEX MATCH "^([a-z-]+)[ \t]+([^ \t]+)" _ "${line}")
  set(layer ${CMAKE_MATCH_1})
  set(item ${CMAKE_MATCH_2})
  if(layer STREQUAL "plugin")
    get_filename_component(name ${item} NAME_WE)
    list(APPEND plugins ${name})
  endif()
  if(layer MATCHES "^(kernel|driver|rule|gateway|plugin)$")
    string(REGEX MATCH "^[^/]+" top ${item})
    list(APPEND folders ${top})
  endif()
endforeach()
list(REMOVE_DUPLICATES folders)

# Every C++ source and header of those folders (headers are not listed), and
# of the host folder the parts a native build reads: the one header that
# reaches a host, the native adapter and the export list. Our own test host
# (host/own) stays out.
set(copied)
foreach(top ${folders})
  file(GLOB_RECURSE files RELATIVE ${root} ${root}/${top}/*.cpp ${root}/${top}/*.h)
  list(APPEND copied ${files})
endforeach()
file(GLOB native RELATIVE ${root} ${root}/host/octave_native/*.cpp ${root}/host/octave_native/*.h)
list(APPEND copied host/mex_api.h host/exports/oct.map ${native})
foreach(file ${copied})
  get_filename_component(sub ${file} DIRECTORY)
  file(COPY ${root}/${file} DESTINATION ${dir}/src/${sub})
endforeach()

# Each plug-in's help text, as its native build embeds it.
foreach(name ${plugins})
  set(HELP_FILE ${root}/help/${name}.m)
  if(NOT EXISTS ${HELP_FILE})
    message(FATAL_ERROR "help/${name}.m is missing")
  endif()
  set(HEADER ${dir}/src/gen/${name}/plugin_help.h)
  file(MAKE_DIRECTORY ${dir}/src/gen/${name})
  include(${root}/cmake/HelpText.cmake)
endforeach()

# Functions written in Octave's language: every functions/*.m of the tree is
# installed as it is and listed in INDEX.
file(GLOB extra RELATIVE ${root}/functions ${root}/functions/*.m)
list(SORT extra)
set(extra_names)
foreach(file ${extra})
  file(COPY ${root}/functions/${file} DESTINATION ${dir}/inst)
  get_filename_component(name ${file} NAME_WE)
  list(APPEND extra_names ${name})
endforeach()

# INDEX: the wavelet transforms, the other two plug-ins, the functions above.
set(wavelets)
set(others)
foreach(name ${plugins})
  if(name MATCHES "dyx")
    list(APPEND wavelets ${name})
  else()
    list(APPEND others ${name})
  endif()
endforeach()
list(JOIN wavelets " " wavelets)
list(JOIN others " " others)
set(index "${PACKAGE_NAME} >> Wavelet operators for sparse recovery\n")
string(APPEND index "Wavelet transforms, inverses and adjoints\n ${wavelets}\n")
string(APPEND index "Restricted products and noiselets\n ${others}\n")
if(extra_names)
  list(JOIN extra_names " " extra_names)
  string(APPEND index "Functions in Octave's language\n ${extra_names}\n")
endif()
file(WRITE ${dir}/INDEX "${index}")

# The tarball, with every file dated by the DESCRIPTION's date.
set(tarball ${OUT}/${folder}.tar.gz)
file(REMOVE ${tarball})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${tarball} --format=gnutar
                        --mtime=${PACKAGE_DATE} -- ${folder}
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE tar_status)
if(NOT tar_status EQUAL 0)
  message(FATAL_ERROR "could not write ${tarball}")
endif()
file(REMOVE_RECURSE ${stage})
message(STATUS "Octave package: ${tarball}")
message(STATUS "Install it in Octave with: pkg install ${tarball}; pkg load ${PACKAGE_NAME}")
