#include "thread_request.h"

#include <cstdlib>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "kernels/parallel/thread_rule.h"

namespace waveletops {

namespace {

// The count text asks for (1 when it asks for nothing), not yet capped.
long long requested_count(const char* text) {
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
  return !digits || *p != '\0' || value <= 1 ? 1 : value;
}

int capped(long long value, int cores) {
  const long long most = cores < 1 ? 1 : cores;
  return static_cast<int>(value < most ? value : most);
}

}  // namespace

int threads_from_text(const char* text, int cores) { return capped(requested_count(text), cores); }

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
  // The cores are asked for (a system call) only when they may cap a count.
  const long long value = requested_count(text);
  return {value <= 1 ? 1 : capped(value, available_cores())};
}

parallel::Workers requested_workers(std::int64_t elements) {
  if (!parallel::may_share(elements)) return {};
  return requested_workers();
}

}  // namespace waveletops
