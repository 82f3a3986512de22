#include "thread_request.h"

#include <cstdlib>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace waveletops {

int threads_from_text(const char* text, int cores) {
  if (text == nullptr) return 1;
  // Only a plain decimal count, optionally between spaces and tabs, is read;
  // anything else asks for nothing.
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  long long value = 0;
  bool digits = false;
  for (; *p >= '0' && *p <= '9'; ++p) {
    digits = true;
    if (value < 1000000) value = value * 10 + (*p - '0');
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (!digits || *p != '\0' || value <= 1) return 1;
  const long long most = cores < 1 ? 1 : cores;
  return static_cast<int>(value < most ? value : most);
}

int available_cores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
#endif
  const unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? static_cast<int>(count) : 1;
}

parallel::Workers requested_workers() {
  const char* text = std::getenv("WAVELET_TOOLBOX_THREADS");
  if (text == nullptr || *text == '\0') return {};
  return {threads_from_text(text, available_cores())};
}

}  // namespace waveletops
