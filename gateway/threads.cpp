/*
 * Settles which workers a call runs on and whether it can be interrupted, then writes to the
 * result's pages in pieces, giving up once the workers report a stop.
 */
#include "threads.h"

#include "host/mex_api.h"


namespace waveletops {

CallInterrupt::CallInterrupt() {
#if defined(MEX_OCTAVE_NATIVE)
  state_.requested = [](void*) { return native_mex::interrupt_requested(); };
#endif
}

parallel::Workers requested_workers(std::int64_t elements, CallInterrupt& interrupt) {
  parallel::Workers workers = requested_workers(elements);
  // Returning here leaves workers without the interrupt, which makes touch_result return at once.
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
  // A piece of 2^20 doubles is 8 MiB, so 2048 writes, 512 doubles apart, fall between two asks.
  // The zeros overwrite data, so this must precede the driver.
  for (std::int64_t begin = 0; begin < count && !workers.stopped(); begin += kPiece) {
    const std::int64_t end = begin + kPiece < count ? begin + kPiece : count;
    for (std::int64_t k = begin; k < end; k += kPage) data[k] = 0.0;
  }
}

}  // namespace waveletops
