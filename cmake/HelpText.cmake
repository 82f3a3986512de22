# Writes the help text of a plug-in, help/<name>.m, as a C++ header for its
# native Octave build: the comment block with the one leading '%' of each line
# removed, which is the text Octave shows for the same file beside a MEX file.
#   cmake -DHELP_FILE=help/dyx.m -DHEADER=.../dyx_help.h -P HelpText.cmake
file(READ ${HELP_FILE} text)
string(REGEX REPLACE "(^|\n)%" "\\1" text "${text}")
string(FIND "${text}" ")toolbox_help\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${HELP_FILE}: the help text contains the raw string's delimiter")
endif()
file(WRITE ${HEADER}.tmp "// Generated from ${HELP_FILE} by cmake/HelpText.cmake.\n#pragma once\ninline constexpr const char* kHelpText = R\"toolbox_help(${text})toolbox_help\";\n")
file(COPY_FILE ${HEADER}.tmp ${HEADER} ONLY_IF_DIFFERENT)
file(REMOVE ${HEADER}.tmp)
