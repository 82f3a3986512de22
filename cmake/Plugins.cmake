# How a plug-in is built for each host.
#
#   toolbox_plugin(NAME dyx SOURCES plugins/dyx.cpp [PROFILE p] [MEX_VERSION]
#                  [VARIANT v DEFINES d...])
#
# makes, from the same sources,
#   <name>_own  — a shared library for our own host, in build/own (tests load it)
#   <name>_mex  — an Octave MEX file, in build/mex beside its help file
#   <name>      — a MATLAB MEX file through FindMatlab, when MATLAB is present
# PROFILE overrides the platform profile, for the test builds of the other
# profiles; such builds get only the own-host library, named <name>_<profile>.
# VARIANT builds, likewise only for our own host, a library <name>_<variant>
# compiled with the extra DEFINES, for tests that compare builds of one
# plug-in (e.g. its fast driver against its straightforward one).

set(TOOLBOX_OWN_DIR ${CMAKE_BINARY_DIR}/own)
set(TOOLBOX_MEX_DIR ${CMAKE_BINARY_DIR}/mex)
set(TOOLBOX_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/..)

if(TOOLBOX_OCTAVE)
  find_program(MKOCTFILE mkoctfile)
  if(NOT MKOCTFILE)
    message(FATAL_ERROR "mkoctfile not found: install liboctave-dev, or configure with -DTOOLBOX_OCTAVE=OFF")
  endif()
  execute_process(COMMAND ${MKOCTFILE} -p OCTINCLUDEDIR OUTPUT_VARIABLE OCTAVE_INCLUDE_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${MKOCTFILE} -p OCTLIBDIR OUTPUT_VARIABLE OCTAVE_LIB_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_library(OCTAVE_OCTINTERP octinterp HINTS ${OCTAVE_LIB_DIR} REQUIRED)
  find_library(OCTAVE_OCTAVE octave HINTS ${OCTAVE_LIB_DIR} REQUIRED)
  find_program(OCTAVE_CLI octave-cli REQUIRED)
endif()

if(TOOLBOX_MATLAB)
  find_package(Matlab QUIET COMPONENTS MX_LIBRARY)
endif()

function(_toolbox_link_exports target with_version)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    if(with_version)
      set(map ${TOOLBOX_SOURCE_DIR}/host/exports/mex_version.map)
    else()
      set(map ${TOOLBOX_SOURCE_DIR}/host/exports/mex.map)
    endif()
    target_link_options(${target} PRIVATE "LINKER:--version-script=${map}" "LINKER:--no-undefined")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
  endif()
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

function(toolbox_plugin)
  cmake_parse_arguments(P "MEX_VERSION" "NAME;PROFILE;VARIANT" "SOURCES;DEFINES" ${ARGN})
  if(P_PROFILE)
    set(profile ${P_PROFILE})
    string(REPLACE "-" "_" suffix "${profile}")
    set(own_target ${P_NAME}_${suffix})
    set(own_name ${P_NAME}_${suffix})
  elseif(P_VARIANT)
    set(profile ${TOOLBOX_PROFILE})
    set(own_target ${P_NAME}_${P_VARIANT})
    set(own_name ${P_NAME}_${P_VARIANT})
  else()
    set(profile ${TOOLBOX_PROFILE})
    set(own_target ${P_NAME}_own)
    set(own_name ${P_NAME})
  endif()
  string(REPLACE "-" "_" macro "${profile}")
  string(TOUPPER "TOOLBOX_PROFILE_${macro}" profile_define)
  set(with_version OFF)
  if(P_MEX_VERSION)
    set(with_version ON)
  endif()
  set(extra_sources)
  if(with_version)
    list(APPEND extra_sources ${TOOLBOX_SOURCE_DIR}/host/mex_version.cpp)
  endif()

  add_library(${own_target} MODULE ${TOOLBOX_OWN_HOST_EXCLUDE} ${P_SOURCES} ${extra_sources})
  target_compile_definitions(${own_target} PRIVATE MEX_OWN_HOST ${profile_define} ${P_DEFINES})
  target_link_libraries(${own_target} PRIVATE toolbox_common_own ownhost)
  set_target_properties(${own_target} PROPERTIES PREFIX "" OUTPUT_NAME ${own_name}
                        LIBRARY_OUTPUT_DIRECTORY ${TOOLBOX_OWN_DIR})
  _toolbox_link_exports(${own_target} ${with_version})
  # Variants are test builds of a plug-in already listed, kept apart from the
  # list of plug-ins.
  if(P_VARIANT)
    set_property(GLOBAL APPEND PROPERTY TOOLBOX_VARIANT_TARGETS ${own_target})
  else()
    set_property(GLOBAL APPEND PROPERTY TOOLBOX_OWN_TARGETS ${own_target})
  endif()

  if(P_PROFILE OR P_VARIANT)
    return()
  endif()

  if(TOOLBOX_OCTAVE)
    add_library(${P_NAME}_mex MODULE ${P_SOURCES} ${extra_sources})
    target_compile_definitions(${P_NAME}_mex PRIVATE MEX_HOST_OCTAVE ${profile_define})
    target_include_directories(${P_NAME}_mex SYSTEM PRIVATE ${OCTAVE_INCLUDE_DIR})
    target_link_libraries(${P_NAME}_mex PRIVATE toolbox_common_octave ${OCTAVE_OCTINTERP} ${OCTAVE_OCTAVE})
    set_target_properties(${P_NAME}_mex PROPERTIES PREFIX "" SUFFIX ".mex" OUTPUT_NAME ${P_NAME}
                          LIBRARY_OUTPUT_DIRECTORY ${TOOLBOX_MEX_DIR})
    _toolbox_link_exports(${P_NAME}_mex ${with_version})
    set_property(GLOBAL APPEND PROPERTY TOOLBOX_MEX_TARGETS ${P_NAME}_mex)
    set(help ${TOOLBOX_SOURCE_DIR}/help/${P_NAME}.m)
    if(EXISTS ${help})
      add_custom_command(OUTPUT ${TOOLBOX_MEX_DIR}/${P_NAME}.m
                         COMMAND ${CMAKE_COMMAND} -E copy ${help} ${TOOLBOX_MEX_DIR}/${P_NAME}.m
                         DEPENDS ${help})
      add_custom_target(${P_NAME}_help ALL DEPENDS ${TOOLBOX_MEX_DIR}/${P_NAME}.m)
    endif()
  endif()

  if(Matlab_FOUND)
    matlab_add_mex(NAME ${P_NAME}_matlab SRC ${P_SOURCES} ${extra_sources} ${TOOLBOX_COMMON_SOURCES}
                   OUTPUT_NAME ${P_NAME} LINK_TO ${Matlab_MX_LIBRARY})
    target_compile_definitions(${P_NAME}_matlab PRIVATE ${profile_define})
  endif()
endfunction()
