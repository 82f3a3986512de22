// Short columns: while one is transformed, the passes after its first ask
// for the lines of the next column's input and output, so that the next first
// row pass, which reads in 2^(g+1) streams too short for the processor to
// follow, finds them in cache. The requests are spread evenly over those
// passes, a row pass asking for its share line by line and a tail as it
// starts: asked for all at once (in one pass), they come faster than memory
// answers and stall the pass that asks. Up to 2^15 rows a column and the
// next one, input and output, fit a second cache level of 1 MiB together
// (2^15 rows: 2.35 against 3.1 ms per 32 MiB without the requests); longer
// columns stream well on their own, and the next one would push the current
// one out of that level (2^16 rows: 10–25 % slower with the requests).
#pragma once

#include <cstdint>

#include "kernels/simd/loop_hints.h"
#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

namespace noiselet {

inline constexpr std::int64_t kLookaheadRows = 1 << 15;

// The lines a column's later passes still ask for: the next column's input
// from in_ to in_end_ and its output from out_, one line of each for every
// passes × kCacheLineDoubles values the passes go through.
class Lookahead {
 public:
  Lookahead() = default;  // no next column
  Lookahead(const double* next_in, double* next_out, std::int64_t n, int passes)
      : in_(next_in),
        in_end_(next_in + n),
        out_(next_out),
        per_line_(passes * kCacheLineDoubles) {}

  // The passes went through `values` more values.
  TOOLBOX_INLINE_BODY void passed(std::int64_t values) {
    if (in_ == in_end_) return;
    credit_ += values;
    while (credit_ >= per_line_ && in_ < in_end_) {
      credit_ -= per_line_;
      TOOLBOX_PREFETCH_READ(in_);
      TOOLBOX_PREFETCH_WRITE(out_);
      in_ += kCacheLineDoubles;
      out_ += kCacheLineDoubles;
    }
  }

 private:
  const double* in_ = nullptr;
  const double* in_end_ = nullptr;
  double* out_ = nullptr;
  std::int64_t credit_ = 0;
  std::int64_t per_line_ = 1;
};

}  // namespace noiselet

}  // namespace waveletops
