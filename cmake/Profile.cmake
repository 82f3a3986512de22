# The platform profile: the builds of a plug-in differ in behaviour between
# platforms (which kernel revision and which dyadic check they carry). The
# default is the profile of the platform the build runs on.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(_os windows)
else()
  set(_os linux)
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(_arch i386)
else()
  set(_arch x86_64)
endif()
set(TOOLBOX_PROFILE "${_os}-${_arch}" CACHE STRING
    "Platform profile: linux-i386, linux-x86_64, windows-i386 or windows-x86_64")
set_property(CACHE TOOLBOX_PROFILE PROPERTY STRINGS linux-i386 linux-x86_64 windows-i386 windows-x86_64)
if(NOT TOOLBOX_PROFILE MATCHES "^(linux|windows)-(i386|x86_64)$")
  message(FATAL_ERROR "Unknown TOOLBOX_PROFILE '${TOOLBOX_PROFILE}'")
endif()
string(REPLACE "-" "_" _profile_macro "${TOOLBOX_PROFILE}")
string(TOUPPER "TOOLBOX_PROFILE_${_profile_macro}" TOOLBOX_PROFILE_DEFINE)
message(STATUS "Platform profile: ${TOOLBOX_PROFILE}")

# The extension a MEX file carries on the profile's platform, which its host
# looks for: .mexglx, .mexa64, .mexw32, .mexw64.
set(_mex_suffix_linux-i386 .mexglx)
set(_mex_suffix_linux-x86_64 .mexa64)
set(_mex_suffix_windows-i386 .mexw32)
set(_mex_suffix_windows-x86_64 .mexw64)
set(TOOLBOX_MEX_SUFFIX ${_mex_suffix_${TOOLBOX_PROFILE}})
