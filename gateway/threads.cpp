#include "threads.h"

#include "host/mex_api.h"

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

CallInterrupt::CallInterrupt() {
#if defined(MEX_OCTAVE_NATIVE)
  state_.requested = [](void*) { return native_mex::interrupt_requested(); };
#endif
}

parallel::Workers requested_workers(std::int64_t elements, CallInterrupt& interrupt) {
  parallel::Workers workers = requested_workers();
  if (elements < kInterruptibleElements || interrupt.get() == nullptr) return workers;
  workers.interrupt = interrupt.get();
  workers.pieces = kOneThreadPieces;
  if (workers.threads <= 1) {
    workers.threads = kOneThreadPieces;
    workers.calling_thread_only = true;
  }
  return workers;
}

void touch_result(double* data, std::int64_t count, const parallel::Workers& workers) {
  if (workers.interrupt == nullptr) return;
  constexpr std::int64_t kPage = 512;              // doubles in the smallest page
  constexpr std::int64_t kPiece = std::int64_t{1} << 20;  // doubles between asks
  for (std::int64_t begin = 0; begin < count && !workers.stopped(); begin += kPiece) {
    const std::int64_t end = begin + kPiece < count ? begin + kPiece : count;
    for (std::int64_t k = begin; k < end; k += kPage) data[k] = 0.0;
  }
}

parallel::Workers requested_workers() {
  const char* text = std::getenv("WAVELET_TOOLBOX_THREADS");
  if (text == nullptr || *text == '\0') return {};
  return {threads_from_text(text, available_cores())};
}

}  // namespace waveletops
