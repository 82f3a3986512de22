// One level of the analysis filter bank.
//
//   output[i]     = Σ_{m=0}^{L−1} h0[m] · x̃(2i + ⌊L/2⌋ − m)
//   output[h + i] = Σ_{m=0}^{L−1} h1[m] · x̃(2i + ⌊L/2⌋ − m)
//
// with h = n/2 and x̃(p) = input[E(p)] (extension.h). Terms are added from the
// lowest position (tap L−1) to the highest (tap 0), each sum kept in the
// output buffer; that order is part of the result.
//
// The literal loop (wavelet_one_level, in the reference library) makes one
// extension lookup per term; the fast form here computes the few outputs
// whose window leaves the signal by that same per-term rule and every other
// output by a branch-free loop vectorised across outputs. Both add each
// output's terms in the same order, so they agree bit for bit.
#include <algorithm>
#include <cstdint>

#include "analysis_level.h"
#include "extension.h"
#include "../simd/fixed_length.h"
#include "../simd/loop_hints.h"
#include "../simd/simd_dispatch.h"
#include "../simd/tap_groups.h"

namespace {

using std::int64_t;

// Taps are added in groups (tap_groups.h) over blocks of this many outputs.
constexpr int64_t kOutputBlock = 512;
// Each tap group goes through a block in runs of kFetchRun outputs, and each
// run of the first group first asks for the samples kFetchAhead on from its
// own. The processor's prefetchers alone leave the loop waiting on memory for
// large signals (AVX2's loop, bound by its arithmetic, gains nothing from the
// requests); runs of 64 outputs keep the loop as fast as without the requests
// in cache. Runs of a fixed length also suit GCC's two-lane fallback far
// better than one loop over the block, which it compiles poorly for two lanes.
constexpr int64_t kFetchRun = 64;
constexpr int64_t kFetchAhead = 512;

// Adds taps k0 … k0 + G − 1 to the running sums lo[j], hi[j] of nb
// consecutive outputs whose windows all lie inside the signal; window[2j] is
// the first sample of output j's window. The first group starts the sums
// from zero, as the literal loop does.
template <int G, bool kFirst>
TOOLBOX_INLINE_BODY void add_tap_group(double* TOOLBOX_RESTRICT lo, double* TOOLBOX_RESTRICT hi,
                                       const double* TOOLBOX_RESTRICT window, int64_t nb,
                                       const double* h0, const double* h1, int64_t L, int64_t k0) {
  double t0[G], t1[G];
  for (int g = 0; g < G; ++g) {
    t0[g] = h0[L - 1 - k0 - g];
    t1[g] = h1[L - 1 - k0 - g];
  }
  const double* x = window + k0;
  const auto outputs = [&](int64_t from, int64_t to) TOOLBOX_INLINE_LAMBDA {
    for (int64_t j = from; j < to; ++j) {
      double a = kFirst ? 0.0 : lo[j];
      double d = kFirst ? 0.0 : hi[j];
      for (int g = 0; g < G; ++g) {
        a = a + x[2 * j + g] * t0[g];
        d = d + x[2 * j + g] * t1[g];
      }
      lo[j] = a;
      hi[j] = d;
    }
  };
  int64_t j0 = 0;
  for (; j0 + kFetchRun <= nb; j0 += kFetchRun) {
    if (kFirst) {
      for (int64_t l = 0; l < 2 * kFetchRun; l += kCacheLineDoubles)
        TOOLBOX_PREFETCH_READ(x + kFetchAhead + 2 * j0 + l);
    }
    outputs(j0, j0 + kFetchRun);
  }
  outputs(j0, nb);
}

// count consecutive outputs whose windows lie inside the signal: lo and hi
// are their two halves, window the first sample of the first one's window.
// Needs L ≥ 1.
TOOLBOX_INLINE_BODY void interior_body(double* lo, double* hi, const double* window, int64_t count,
                                       const double* h0, const double* h1, int64_t L) {
  for (int64_t b = 0; b < count; b += kOutputBlock) {
    const int64_t nb = std::min(kOutputBlock, count - b);
    tap_groups::for_each(L, [&](auto size, auto first, int64_t k0) TOOLBOX_INLINE_LAMBDA {
      add_tap_group<decltype(size)::value, decltype(first)::value>(lo + b, hi + b, window + 2 * b,
                                                                   nb, h0, h1, L, k0);
    });
  }
}

using InteriorFn = void (*)(double*, double*, const double*, int64_t, const double*, const double*,
                            int64_t);

TOOLBOX_PER_TARGET(interior, interior_body,
                   (double* lo, double* hi, const double* window, int64_t count, const double* h0,
                    const double* h1, int64_t L),
                   (lo, hi, window, count, h0, h1, L))

// Output i by the literal per-term loop, for windows that leave the signal.
void boundary_output(double* lo, double* hi, const double* input, int64_t n, const double* h0,
                     const double* h1, int64_t L, int64_t start, int flag, int64_t i) {
  double a = 0.0;
  double d = 0.0;
  for (int64_t k = 0; k < L; ++k) {
    const double x = input[wavelet::extension_index(start + 2 * i + k, n, flag)];
    a = a + x * h0[L - 1 - k];
    d = d + x * h1[L - 1 - k];
  }
  lo[i] = a;
  hi[i] = d;
}

// The level with its n/2 approximation coefficients into lo and its n/2
// details into hi.
// Outputs begin … end − 1 of the level (0 ≤ begin ≤ end ≤ n/2).
void analysis_level(InteriorFn interior, double* lo, double* hi, const double* input, int n,
                    const double* h0, const double* h1, int L, int flag, int64_t begin,
                    int64_t end) {
  if (L <= 0) {
    std::fill(lo + begin, lo + end, 0.0);
    std::fill(hi + begin, hi + end, 0.0);
    return;
  }
  const int64_t h = n / 2;
  // Output i reads positions start + 2i … start + 2i + L − 1; it lies inside
  // the signal for first ≤ i < last.
  const int64_t start = L / 2 - L + 1;  // ≤ 0
  const int64_t first = std::min(h, (1 - start) / 2);
  const int64_t room = static_cast<int64_t>(n) - L - start;  // last window start inside
  const int64_t last = std::max(first, room < 0 ? first : std::min(h, room / 2 + 1));

  const int64_t inner_begin = std::clamp(begin, first, last);
  const int64_t inner_end = std::clamp(end, first, last);
  for (int64_t i = begin; i < std::min(end, first); ++i)
    boundary_output(lo, hi, input, n, h0, h1, L, start, flag, i);
  if (inner_end > inner_begin)
    interior(lo + inner_begin, hi + inner_begin, input + start + 2 * inner_begin,
             inner_end - inner_begin, h0, h1, L);
  for (int64_t i = std::max(begin, last); i < end; ++i)
    boundary_output(lo, hi, input, n, h0, h1, L, start, flag, i);
}

}  // namespace

void wavelet_one_level_for_target(simd::Target target, double* output, const double* input, int n,
                                  const double* h0, const double* h1, int L, int flag) {
  wavelet_one_level_split_for_target(target, output, output + n / 2, input, n, h0, h1, L, flag);
}

void wavelet_one_level_split_for_target(simd::Target target, double* approximation,
                                        double* detail, const double* input, int n,
                                        const double* h0, const double* h1, int L, int flag) {
  if (!simd::supported(target)) target = simd::Target::kFallback;
  analysis_level(interior_for(target), approximation, detail, input, n, h0, h1, L, flag, 0, n / 2);
}

void wavelet_one_level_range_for_target(simd::Target target, double* approximation,
                                        double* detail, const double* input, int n,
                                        const double* h0, const double* h1, int L, int flag,
                                        std::int64_t begin, std::int64_t end) {
  if (!simd::supported(target)) target = simd::Target::kFallback;
  analysis_level(interior_for(target), approximation, detail, input, n, h0, h1, L, flag, begin,
                 end);
}
