// Setting and removing a variable of this process's environment, where the
// plug-ins' getenv sees it (the C runtime's own copy on Windows).
#pragma once

#include <cstdlib>

namespace waveletops {

inline void set_environment(const char* name, const char* value) {
#if defined(_WIN32)
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

inline void unset_environment(const char* name) {
#if defined(_WIN32)
  _putenv_s(name, "");  // an empty value removes the variable there
#else
  unsetenv(name);
#endif
}

}  // namespace waveletops
