# Reads the one list of sources (sources.txt), which build_plugins.m reads too:
#   TOOLBOX_KERNEL_SOURCES, TOOLBOX_DRIVER_SOURCES,
#   TOOLBOX_RULE_SOURCES                             host-free, compiled once
#   TOOLBOX_POOL_SOURCES                             the pool of helper threads
#   TOOLBOX_GATEWAY_SOURCES, TOOLBOX_VERSION_SOURCE  compiled for each host
#   TOOLBOX_PLUGINS                                  the plug-ins' names
#   TOOLBOX_MEX_VERSION_PLUGINS                      those that export mexVersion
set(_list ${CMAKE_CURRENT_LIST_DIR}/../sources.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_list})
file(STRINGS ${_list} _lines REGEX "^[a-z]")
foreach(_var KERNEL DRIVER RULE POOL GATEWAY VERSION)
  set(TOOLBOX_${_var}_SOURCES)
endforeach()
set(TOOLBOX_PLUGINS)
set(TOOLBOX_MEX_VERSION_PLUGINS)
get_filename_component(_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
foreach(_line ${_lines})
  string(REGEX MATCH "^([a-z-]+)[ \t]+([^ \t]+)" _ ${_line})
  set(_layer ${CMAKE_MATCH_1})
  set(_item ${CMAKE_MATCH_2})
  if(_layer STREQUAL "plugin")
    get_filename_component(_name ${_item} NAME_WE)
    list(APPEND TOOLBOX_PLUGINS ${_name})
  elseif(_layer STREQUAL "mex-version")
    list(APPEND TOOLBOX_MEX_VERSION_PLUGINS ${_item})
  elseif(_layer MATCHES "^(kernel|driver|rule|pool|gateway|version)$")
    string(TOUPPER ${_layer} _upper)
    list(APPEND TOOLBOX_${_upper}_SOURCES ${_root}/${_item})
  else()
    message(FATAL_ERROR "sources.txt: unknown layer '${_layer}'")
  endif()
endforeach()
set(TOOLBOX_VERSION_SOURCE ${TOOLBOX_VERSION_SOURCES})
