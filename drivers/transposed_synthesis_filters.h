// The filters of the transposed synthesis levels (aidyx, aidyx2), their
// reversed copies taken once per call from the work memory.
#pragma once

#include <algorithm>
#include <cstddef>

#include "kernels/wavelet1d/transposed_synthesis_level.h"
#include "kernels/work_memory.h"

namespace waveletops {

class ReversedFilters {
 public:
  ReversedFilters(const double* h0, const double* h1, int L, int flag, const WorkMemory& memory)
      : memory_(memory) {
    if (L > 0) {
      reversed_ = memory.unfilled_array<double>(2 * static_cast<std::size_t>(L));
      std::reverse_copy(h0, h0 + L, reversed_);
      std::reverse_copy(h1, h1 + L, reversed_ + L);
    }
    filters_ = {h0, h1, reversed_, reversed_ + (L > 0 ? L : 0), L, flag};
  }
  ~ReversedFilters() {
    if (reversed_) memory_.release(reversed_);
  }
  ReversedFilters(const ReversedFilters&) = delete;
  ReversedFilters& operator=(const ReversedFilters&) = delete;

  const TransposedSynthesisFilters& filters() const { return filters_; }

 private:
  const WorkMemory& memory_;
  double* reversed_ = nullptr;
  TransposedSynthesisFilters filters_{};
};

}  // namespace waveletops
