# The layers that know no host, one static library each, compiled once for
# every host's build and installed for other programs:
#
#   toolbox_kernels  the level kernels by family, the per-target loops, the threads
#   toolbox_drivers  the multi-level drivers and the shared products, over the kernels
#   toolbox_rules    every plug-in's argument rules, over the kernels' length rules
#   waveletops       all three with the public header (include/waveletops/waveletops.h)
#
# Installed (cmake --install), they are waveletops::kernels, ::drivers,
# ::rules and ::waveletops of find_package(waveletops), under
# <prefix>/include/waveletops and <prefix>/lib, with the package config in
# <prefix>/lib/cmake/waveletops.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
find_package(Threads REQUIRED)

# Headers include their neighbours by relative paths, so the tree installs
# as it stands under include/waveletops.
set(_waveletops_layer_includes $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
                               $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/waveletops>)

add_library(toolbox_kernels STATIC ${TOOLBOX_KERNEL_SOURCES})
target_include_directories(toolbox_kernels PUBLIC ${_waveletops_layer_includes})
target_link_libraries(toolbox_kernels PUBLIC Threads::Threads)
# The inline loops of the headers are part of every result: a program that
# compiles them must not fuse their multiply-adds either.
target_compile_options(toolbox_kernels INTERFACE $<$<CXX_COMPILER_ID:GNU,Clang>:-ffp-contract=off>)

add_library(toolbox_drivers STATIC ${TOOLBOX_DRIVER_SOURCES})
target_link_libraries(toolbox_drivers PUBLIC toolbox_kernels)

add_library(toolbox_rules STATIC ${TOOLBOX_RULE_SOURCES})
target_link_libraries(toolbox_rules PUBLIC toolbox_kernels)

add_library(waveletops INTERFACE)
target_include_directories(waveletops INTERFACE $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
                                                $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_link_libraries(waveletops INTERFACE toolbox_drivers toolbox_rules)
target_compile_features(waveletops INTERFACE cxx_std_20)

foreach(_layer kernels drivers rules)
  set_target_properties(toolbox_${_layer} PROPERTIES EXPORT_NAME ${_layer} OUTPUT_NAME waveletops_${_layer})
endforeach()

install(TARGETS toolbox_kernels toolbox_drivers toolbox_rules waveletops EXPORT waveletopsTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library)
install(DIRECTORY kernels drivers rules DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/waveletops
        COMPONENT library FILES_MATCHING PATTERN "*.h")
install(FILES include/waveletops/waveletops.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/waveletops
        COMPONENT library)

set(_waveletops_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/waveletops)
install(EXPORT waveletopsTargets NAMESPACE waveletops:: DESTINATION ${_waveletops_config_dir}
        COMPONENT library)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/VERSION WAVELETOPS_VERSION LIMIT_COUNT 1)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/waveletopsConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/waveletopsConfig.cmake
                              INSTALL_DESTINATION ${_waveletops_config_dir})
# 0.x: any change of the minor number may break a caller.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/waveletopsConfigVersion.cmake
                                 VERSION ${WAVELETOPS_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/waveletopsConfig.cmake ${CMAKE_BINARY_DIR}/waveletopsConfigVersion.cmake
        DESTINATION ${_waveletops_config_dir} COMPONENT library)
