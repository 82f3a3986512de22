# How a plug-in is built for each host.
#
#   toolbox_plugin(NAME dyx [PROFILE p] [VARIANT v DEFINES d...])
#
# makes, from the plug-in's gateway (plugins/<name>.cpp), the gateway layer of
# each host and the host-free kernels and drivers,
#   <name>_own  — a shared library for our own host, in build/own (tests load it)
#   <name>_oct  — a native Octave extension (.oct, host/octave_native), in
#                 build/mex beside its help file: what Octave loads from there
#   <name>_mex  — an Octave MEX file, in build/mex-only with its help file (the
#                 MEX build's tests run there) and copied to build/mex
#   <name>      — a MATLAB MEX file through FindMatlab, when MATLAB is present
# PROFILE overrides the platform profile, for the test builds of the other
# profiles; such builds get only the own-host library, named <name>_<profile>.
# VARIANT builds, likewise only for our own host, a library <name>_<variant>
# compiled with the extra DEFINES, for tests that compare builds of one
# plug-in (its fast driver against its straightforward one). The plug-ins
# that sources.txt marks mex-version, and every build of the Linux i386
# profile, also export mexVersion.

set(TOOLBOX_OWN_DIR ${CMAKE_BINARY_DIR}/own)
set(TOOLBOX_MEX_DIR ${CMAKE_BINARY_DIR}/mex)
set(TOOLBOX_MEX_ONLY_DIR ${CMAKE_BINARY_DIR}/mex-only)
set(TOOLBOX_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/..)

if(TOOLBOX_OCTAVE)
  find_program(MKOCTFILE mkoctfile)
  if(NOT MKOCTFILE)
    message(FATAL_ERROR "mkoctfile not found: install liboctave-dev, or configure with -DTOOLBOX_OCTAVE=OFF")
  endif()
  execute_process(COMMAND ${MKOCTFILE} -p OCTINCLUDEDIR OUTPUT_VARIABLE OCTAVE_INCLUDE_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${MKOCTFILE} -p OCTLIBDIR OUTPUT_VARIABLE OCTAVE_LIB_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
  # Octave's C++ headers are included as <octave/...>.
  get_filename_component(OCTAVE_INCLUDE_PARENT ${OCTAVE_INCLUDE_DIR} DIRECTORY)
  find_library(OCTAVE_OCTINTERP octinterp HINTS ${OCTAVE_LIB_DIR} REQUIRED)
  find_library(OCTAVE_OCTAVE octave HINTS ${OCTAVE_LIB_DIR} REQUIRED)
  find_program(OCTAVE_CLI octave-cli REQUIRED)
endif()

if(TOOLBOX_MATLAB)
  find_package(Matlab QUIET COMPONENTS MX_LIBRARY)
endif()

# A plug-in finds the pool's shared library in its own folder, wherever that
# folder is moved or installed (the library is copied beside every folder of
# plug-ins).
function(toolbox_pool_beside target)
  if(TOOLBOX_POOL_SHARED)
    set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
      target_link_options(${target} PRIVATE "LINKER:--enable-new-dtags")
    endif()
  endif()
endfunction()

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
  toolbox_pool_beside(${target})
endfunction()

# The native Octave extension of a plug-in: its gateway and the entry of
# host/octave_native, with the help text built from its help file.
function(_toolbox_native_plugin name help)
  set(help_dir ${CMAKE_BINARY_DIR}/native_help/${name})
  add_custom_command(OUTPUT ${help_dir}/plugin_help.h
                     COMMAND ${CMAKE_COMMAND} -DHELP_FILE=${help} -DHEADER=${help_dir}/plugin_help.h
                             -P ${TOOLBOX_SOURCE_DIR}/cmake/HelpText.cmake
                     DEPENDS ${help} ${TOOLBOX_SOURCE_DIR}/cmake/HelpText.cmake)
  add_library(${name}_oct MODULE ${TOOLBOX_SOURCE_DIR}/plugins/${name}.cpp
              ${TOOLBOX_SOURCE_DIR}/host/octave_native/entry.cpp ${help_dir}/plugin_help.h)
  target_compile_definitions(${name}_oct PRIVATE MEX_OCTAVE_NATIVE TOOLBOX_PLUGIN_NAME=${name}
                             ${profile_define})
  target_include_directories(${name}_oct PRIVATE ${help_dir})
  target_link_libraries(${name}_oct PRIVATE toolbox_gateway_native)
  set_target_properties(${name}_oct PROPERTIES PREFIX "" SUFFIX ".oct" OUTPUT_NAME ${name}
                        LIBRARY_OUTPUT_DIRECTORY ${TOOLBOX_MEX_DIR})
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(map ${TOOLBOX_SOURCE_DIR}/host/exports/oct.map)
    target_link_options(${name}_oct PRIVATE "LINKER:--version-script=${map}" "LINKER:-Bsymbolic"
                        "LINKER:--no-undefined")
    set_property(TARGET ${name}_oct APPEND PROPERTY LINK_DEPENDS ${map})
  endif()
  toolbox_pool_beside(${name}_oct)
  set_property(GLOBAL APPEND PROPERTY TOOLBOX_OCT_TARGETS ${name}_oct)
endfunction()

function(toolbox_plugin)
  cmake_parse_arguments(P "" "NAME;PROFILE;VARIANT" "DEFINES" ${ARGN})
  set(P_SOURCES ${TOOLBOX_SOURCE_DIR}/plugins/${P_NAME}.cpp)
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
  set(extra_sources)
  if(P_NAME IN_LIST TOOLBOX_MEX_VERSION_PLUGINS OR profile STREQUAL "linux-i386")
    set(with_version ON)
    list(APPEND extra_sources ${TOOLBOX_VERSION_SOURCE})
  endif()

  add_library(${own_target} MODULE ${TOOLBOX_OWN_HOST_EXCLUDE} ${P_SOURCES} ${extra_sources})
  target_compile_definitions(${own_target} PRIVATE MEX_OWN_HOST ${profile_define} ${P_DEFINES})
  target_link_libraries(${own_target} PRIVATE toolbox_gateway_own ownhost)
  if(P_VARIANT)
    target_link_libraries(${own_target} PRIVATE toolbox_reference)
  endif()
  set_target_properties(${own_target} PROPERTIES PREFIX "" OUTPUT_NAME ${own_name}
                        LIBRARY_OUTPUT_DIRECTORY ${TOOLBOX_OWN_DIR})
  _toolbox_link_exports(${own_target} ${with_version})
  if(with_version)
    set_property(GLOBAL APPEND PROPERTY TOOLBOX_VERSION_EXPORTERS ${own_name})
  endif()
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
    target_link_libraries(${P_NAME}_mex PRIVATE toolbox_gateway_octave ${OCTAVE_OCTINTERP} ${OCTAVE_OCTAVE})
    set_target_properties(${P_NAME}_mex PROPERTIES PREFIX "" SUFFIX ".mex" OUTPUT_NAME ${P_NAME}
                          LIBRARY_OUTPUT_DIRECTORY ${TOOLBOX_MEX_ONLY_DIR})
    add_custom_command(TARGET ${P_NAME}_mex POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${TOOLBOX_MEX_DIR}
                       COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${P_NAME}_mex> ${TOOLBOX_MEX_DIR}/)
    _toolbox_link_exports(${P_NAME}_mex ${with_version})
    set_property(GLOBAL APPEND PROPERTY TOOLBOX_MEX_TARGETS ${P_NAME}_mex)
    set(help ${TOOLBOX_SOURCE_DIR}/help/${P_NAME}.m)
    if(EXISTS ${help})
      add_custom_command(OUTPUT ${TOOLBOX_MEX_DIR}/${P_NAME}.m ${TOOLBOX_MEX_ONLY_DIR}/${P_NAME}.m
                         COMMAND ${CMAKE_COMMAND} -E copy ${help} ${TOOLBOX_MEX_DIR}/${P_NAME}.m
                         COMMAND ${CMAKE_COMMAND} -E copy ${help} ${TOOLBOX_MEX_ONLY_DIR}/${P_NAME}.m
                         DEPENDS ${help})
      add_custom_target(${P_NAME}_help ALL DEPENDS ${TOOLBOX_MEX_DIR}/${P_NAME}.m)
      _toolbox_native_plugin(${P_NAME} ${help})
    endif()
  endif()

  if(Matlab_FOUND)
    matlab_add_mex(NAME ${P_NAME}_matlab SRC ${P_SOURCES} ${extra_sources} ${TOOLBOX_GATEWAY_SOURCES}
                   ${TOOLBOX_RULE_SOURCES} ${TOOLBOX_KERNEL_SOURCES} ${TOOLBOX_DRIVER_SOURCES} ${TOOLBOX_POOL_SOURCES}
                   OUTPUT_NAME ${P_NAME} LINK_TO ${Matlab_MX_LIBRARY})
    target_compile_definitions(${P_NAME}_matlab PRIVATE ${profile_define})
    target_include_directories(${P_NAME}_matlab PRIVATE ${TOOLBOX_SOURCE_DIR})
    # The platform's own extension, whatever MATLAB release was found; the
    # entry is the only export (mexFunction marked for export on Windows).
    set_target_properties(${P_NAME}_matlab PROPERTIES SUFFIX ${TOOLBOX_MEX_SUFFIX}
                          CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
endfunction()
