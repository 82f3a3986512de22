# The target that makes the Octave package (packaging/make_package.cmake) in
# the build folder: cmake --build build --target package_octave
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/VERSION TOOLBOX_PACKAGE_VERSION LIMIT_COUNT 1)
add_custom_target(package_octave
                  COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_BINARY_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/make_package.cmake
                  BYPRODUCTS ${CMAKE_BINARY_DIR}/waveletops-${TOOLBOX_PACKAGE_VERSION}.tar.gz
                  COMMENT "Making the Octave package waveletops-${TOOLBOX_PACKAGE_VERSION}.tar.gz"
                  VERBATIM)
