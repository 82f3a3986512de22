// The drivers of adyx.
#include <algorithm>
#include <cstddef>

#include "../kernels/wavelet1d/adjoint_level.h"
#include "../kernels/wavelet1d/tap_list_adjoint.h"
#include "drivers.h"
#include "levels_shared.h"

namespace {

// The two revisions' levels as run_levels_shared and run_levels_in_place
// take them.
struct SpreadLevel : LevelFilters {
  // Computes a complete level in one call, from an approximation and a detail that lie apart from
  // the output.
  void whole(double* out, const double* a, const double* d, int len) const {
    adyx_level::adj_wavelet_one_level_split_for_target(target, out, a, d, len, h0, h1, L, flag);
  }
  // Takes no separate approximation, since that already lies in buffer, which the output
  // overwrites. The kernel's bool goes back to the caller unchanged.
  bool in_place(double* buffer, const double* d, int len) const {
    return adyx_level::adj_wavelet_one_level_in_place_for_target(target, buffer, d, len, h0, h1, L,
                                                                 flag);
  }
  // Depends on the lengths alone. The flag reaches the edges but not the pairs, so the interior is
  // the same for every flag.
  level_parts::Interior interior(int len) const {
    return adyx_level::adj_wavelet_one_level_interior(len, L);
  }
  void edges(double* out, const double* a, const double* d, int len) const {
    adyx_level::adj_wavelet_one_level_edges(out, a, d, len, h0, h1, L, flag);
  }
  // Computes just the pairs from begin to end, so that threads can split the interior between
  // them; the edges are a separate call.
  void pairs(double* out, const double* a, const double* d, int len, std::int64_t begin,
             std::int64_t end) const {
    adyx_level::adj_wavelet_one_level_pairs_for_target(target, out, a, d, len, h0, h1, L, begin,
                                                       end);
  }
};

// Offers the same operations as SpreadLevel, so the same level runner accepts either. It holds the
// work memory by reference, so that object must outlive the level.
struct TapListLevel : LevelFilters {
  const WorkMemory& memory;

  void whole(double* out, const double* a, const double* d, int len) const {
    adyx_level_mod::adj_wavelet_one_level_split_for_target(target, out, a, d, len, h0, h1, L, flag,
                                                           memory);
  }
  bool in_place(double* buffer, const double* d, int len) const {
    return adyx_level_mod::adj_wavelet_one_level_in_place_for_target(target, buffer, d, len, h0,
                                                                     h1, L, flag, memory);
  }
  // Here the flag helps decide where the interior lies, so the pairs must be given the same flag
  // as this call.
  level_parts::Interior interior(int len) const {
    return adyx_level_mod::adj_wavelet_one_level_interior(len, L, flag);
  }
  // The edges draw on the work memory, which the pairs do without.
  void edges(double* out, const double* a, const double* d, int len) const {
    adyx_level_mod::adj_wavelet_one_level_edges(out, a, d, len, h0, h1, L, flag, memory);
  }
  // No work memory is passed on, so a share running on another thread takes nothing from the
  // memory of the call.
  void pairs(double* out, const double* a, const double* d, int len, std::int64_t begin,
             std::int64_t end) const {
    adyx_level_mod::adj_wavelet_one_level_pairs_for_target(target, out, a, d, len, h0, h1, L, flag,
                                                           begin, end);
  }
};

}  // namespace

// The fast levels, each in place at the back of y with no scratch; with
// several workers and a long enough signal, between y and a scratch of n/2
// doubles, the larger levels shared among threads.
void adj_wavelet_multi_level_for_target(simd::Target target, double* y, const double* w, int n,
                                        const double* h0, const double* h1, int L, int J, int flag,
                                        AdjointRevision revision, const WorkMemory& memory,
                                        const parallel::Workers& workers) {
  // The revision is settled once per call, through the type of the level object; everything after
  // that is common to both. Any value other than kSpread runs the tap lists, the only form that
  // also needs memory inside its levels.
  if (revision == AdjointRevision::kSpread)
    run_levels(SpreadLevel{{target, h0, h1, L, flag}}, y, w, n, J, memory, workers);
  else
    run_levels(TapListLevel{{target, h0, h1, L, flag}, memory}, y, w, n, J, memory, workers);
}
