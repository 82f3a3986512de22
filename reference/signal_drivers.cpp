// The literal drivers of dyx, idyx and adyx (reference/drivers.h): the
// literal levels one after another, each over a zeroed scratch.
#include <algorithm>
#include <cstddef>

#include "adjoint_level.h"
#include "analysis_level.h"
#include "drivers.h"
#include "kernels/wavelet1d/transposed_synthesis_level.h"
#include "synthesis_level.h"
#include "tap_list_adjoint.h"

namespace waveletops {

namespace {

// The literal levels, finest first: level 0 reads x, each later one the
// approximation the previous level left at the front of y, copied into a
// zeroed scratch of n/2 doubles first. level(out, in, m) is one level on m
// samples.
template <class Level>
void levels_finest_first(const Level& level, double* y, const double* x, int n, int J,
                         const WorkMemory& memory) {
  if (J == 0) {
    std::copy(x, x + n, y);
    return;
  }
  auto* scratch = memory.zeroed_array<double>(static_cast<std::size_t>(n / 2));
  int m = n;
  for (int j = 0; j < J; ++j) {
    level(y, j == 0 ? x : scratch, m);
    m >>= 1;
    if (j + 1 < J) std::copy(y, y + m, scratch);
  }
  memory.release(scratch);
}

}  // namespace

void wavelet_multi_level(double* y, const double* x, int n, const double* h0, const double* h1,
                         int L, int J, int flag, const WorkMemory& memory) {
  levels_finest_first(
      [&](double* out, const double* in, int m) { wavelet_one_level(out, in, m, h0, h1, L, flag); },
      y, x, n, J, memory);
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

// idyx's levels run coarsest first, level k rebuilding n/2^k samples from
// the approximation of level k + 1 and the details x[n/2^(k+1) … n/2^k − 1];
// transposed, the levels run finest first, each turning the samples into that
// approximation and those details, as dyx's levels do.
void adj_inv_wavelet_multi_level(double* y, const double* x, int n, const double* h0,
                                 const double* h1, int L, int J, int flag,
                                 const WorkMemory& memory) {
  levels_finest_first(
      [&](double* out, const double* in, int m) {
        adj_inv_wavelet_one_level(out, in, m, h0, h1, L, flag);
      },
      y, x, n, J, memory);
}

}  // namespace waveletops
