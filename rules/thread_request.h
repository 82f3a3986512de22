// The number of threads a call may use, as the user asks for it in the
// environment variable WAVELET_TOOLBOX_THREADS, read afresh on every call so
// that setenv in Octave or MATLAB takes effect at once. Host-free: every
// front end reads the request the same way.
#pragma once

#include <cstdint>

#include "kernels/parallel/workers.h"

namespace waveletops {

// Unset, empty, unreadable, 0 or 1: one thread, the calling thread alone. A
// larger number (spaces and tabs around it allowed, as the README and the
// help say) is capped to the cores this process may run on. Never an error.
parallel::Workers requested_workers();

// The same for a call on elements doubles of data; one thread, without
// reading the request, when no step of so small a call could be shared
// (parallel::may_share): a small call costs the same whatever the request.
parallel::Workers requested_workers(std::int64_t elements);

// The parse on its own: the threads that text asks for, capped to cores (at
// least 1).
int threads_from_text(const char* text, int cores);

// The cores this process may run on (its affinity mask on Linux), at least 1.
int available_cores();

}  // namespace waveletops
