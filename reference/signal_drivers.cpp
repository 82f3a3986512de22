// The literal drivers of dyx, idyx and adyx (reference/drivers.h): the
// literal levels one after another, each over a zeroed scratch.
#include <algorithm>
#include <cstddef>

#include "adjoint_level.h"
#include "analysis_level.h"
#include "drivers.h"
#include "synthesis_level.h"
#include "tap_list_adjoint.h"

// The literal levels, finest first: level 0 reads x, each later one the
// approximation the previous level left at the front of y, copied into a
// zeroed scratch of n/2 doubles first.
void wavelet_multi_level(double* y, const double* x, int n, const double* h0, const double* h1,
                         int L, int J, int flag, const WorkMemory& memory) {
  if (J == 0) {
    std::copy(x, x + n, y);
    return;
  }
  auto* scratch = memory.zeroed_array<double>(static_cast<std::size_t>(n / 2));
  int m = n;
  for (int level = 0; level < J; ++level) {
    wavelet_one_level(y, level == 0 ? x : scratch, m, h0, h1, L, flag);
    m >>= 1;
    if (level + 1 < J) std::copy(y, y + m, scratch);
  }
  memory.release(scratch);
}

// The literal levels, coarsest first. Each level rebuilds, at the front of y,
// the approximation that the next finer level combines with its detail band
// of x, both copied into a zeroed scratch of n doubles.
void inv_wavelet_multi_level(double* y, const double* x, int n, const double* h0, const double* h1,
                             int L, int J, int flag, const WorkMemory& memory) {
  if (J == 0) {
    std::copy(x, x + n, y);
    return;
  }
  auto* scratch = memory.zeroed_array<double>(static_cast<std::size_t>(n));
  int m = n >> J;  // length of the coarsest approximation
  for (int k = J - 1; k >= 0; --k) {
    m <<= 1;  // the length rebuilt at this step
    inv_wavelet_one_level(y, k == J - 1 ? x : scratch, m, h0, h1, L, flag);
    if (k > 0) {
      std::copy(y, y + m, scratch);
      std::copy(x + m, x + 2 * static_cast<std::ptrdiff_t>(m), scratch + m);
    }
  }
  memory.release(scratch);
}

// The transposed levels of the forward transform in reverse order, coarsest
// first, each on the leading n/2^j entries of y by the literal level, with a
// copy of each level's result back into y from a zeroed scratch of n doubles;
// the finer details wait unchanged in y until their level reads them.
void adj_wavelet_multi_level(double* y, const double* w, int n, const double* h0, const double* h1,
                             int L, int J, int flag, AdjointRevision revision,
                             const WorkMemory& memory) {
  auto* scratch = memory.zeroed_array<double>(static_cast<std::size_t>(n));
  std::copy(w, w + n, y);
  for (int j = J - 1; j >= 0; --j) {
    const int len = n >> j;
    if (revision == AdjointRevision::kSpread)
      adyx_level::adj_wavelet_one_level(scratch, y, len, h0, h1, L, flag, memory);
    else
      adyx_level_mod::adj_wavelet_one_level(scratch, y, len, h0, h1, L, flag, memory);
    std::copy(scratch, scratch + len, y);
  }
  memory.release(scratch);
}
