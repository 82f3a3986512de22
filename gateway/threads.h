// The threads of one call of a plug-in: the user's request
// (rules/thread_request.h) with the host's Ctrl-C where the host lets a
// plug-in see it.
#pragma once

#include <cstdint>

#include "kernels/parallel/workers.h"
#include "rules/thread_request.h"

namespace waveletops {

// The host's Ctrl-C for the length of one call, made on the gateway's stack:
// in the native Octave build it asks Octave (host/octave_native), which
// ends the call with its own interrupt once the call returns; a MEX file
// cannot see the interrupt, and its calls always run to their end.
class CallInterrupt {
 public:
  CallInterrupt();
  CallInterrupt(const CallInterrupt&) = delete;
  CallInterrupt& operator=(const CallInterrupt&) = delete;
  parallel::Interrupt* get() { return state_.requested != nullptr ? &state_ : nullptr; }

 private:
  parallel::Interrupt state_;
};

// Calls on at least this many elements of data can be interrupted.
inline constexpr std::int64_t kInterruptibleElements = std::int64_t{1} << 23;
// A call that can be interrupted but runs on one thread is split as for
// this many threads, all its pieces run by the calling thread, which asks
// the interrupt between them; on several threads, each step is cut into at
// least this many pieces. Each piece then takes a few milliseconds even for
// the largest inputs; the results are those of any other split.
inline constexpr int kOneThreadPieces = 32;

// The workers of a call on elements elements of data: requested_workers(),
// with the interrupt when the call is large enough to be worth ending early.
parallel::Workers requested_workers(std::int64_t elements, CallInterrupt& interrupt);

// For a call that can be interrupted: the system hands a new result's memory
// over page by page as it is first written, and a level that writes a little
// of every column at once would take all of it in one piece of work. Writing
// one element of each page first, a few megabytes at a time with the
// interrupt asked in between, keeps every piece short. The driver writes
// every element afterwards.
void touch_result(double* data, std::int64_t count, const parallel::Workers& workers);

}  // namespace waveletops
