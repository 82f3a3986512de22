// The thread phases of one long noiselet column (column_phases.h).
#include "column_phases.h"

#include <algorithm>
#include <cstdint>

#include "../parallel/workers.h"
#include "../simd/loop_hints.h"
#include "stage_plan.h"

namespace noiselet {

namespace {

using std::int64_t;

// A block pair still to transform: halves at lo and hi, 2^m values in all.
struct BlockPair {
  double* lo;
  double* hi;
  int m;
};
// Room for the block pairs of one column's phases, on the stack.
constexpr int64_t kMostBlockPairs = 512;
// Tasks for each thread in a phase, so that a slow thread holds up the rest
// only by a small one.
constexpr int64_t kTasksPerThread = 4;

}  // namespace

void shared_column(const ColumnSteps& s, double* out, const double* in, int n, int threads) {
  const int m = length_bits(n);
  const int g = stages_for_first_pass(s.lanes, m);
  const int64_t C = int64_t{1} << (m - g);
  parallel::for_each_range(threads, C / 2, kCacheLineDoubles,
                           [&](int64_t begin, int64_t end, int) {
                             s.first_pass(g, out, in, C, begin, end);
                           });
  BlockPair pairs[kMostBlockPairs];
  int64_t count = int64_t{1} << g;
  const int64_t block = (int64_t{n} / 2) >> g;
  for (int64_t x = 0; x < count; ++x)
    pairs[x] = {out + x * block, out + n / 2 + (count - 1 - x) * block, m - g};
  // Every block pair has the same size.
  while (count < 2 * threads && pairs[0].m > leaf_bits(s.lanes)) {
    const int mp = pairs[0].m;
    const int gp = stages_for_pair_pass(s.lanes, mp);
    if ((count << gp) > kMostBlockPairs) break;
    const int64_t Cp = int64_t{1} << (mp - gp);
    const int64_t lines = Cp / kCacheLineDoubles;
    const int64_t chunks = std::clamp<int64_t>(kTasksPerThread * threads / count, 1, lines);
    const int64_t chunk = (lines + chunks - 1) / chunks * kCacheLineDoubles;
    parallel::for_each_task(threads, count * chunks, [&](int64_t t, int) {
      const BlockPair& p = pairs[t / chunks];
      const int64_t begin = t % chunks * chunk;
      s.row_pass(gp, p.lo, p.hi, Cp, begin, std::min(Cp, begin + chunk));
    });
    // Each pair's block pairs in its place, the last pair's first.
    const int64_t sub = int64_t{1} << gp;
    const int64_t sub_block = (int64_t{1} << (mp - 1)) >> gp;
    for (int64_t i = count - 1; i >= 0; --i) {
      const BlockPair p = pairs[i];
      for (int64_t x = sub - 1; x >= 0; --x)
        pairs[i * sub + x] = {p.lo + x * sub_block, p.hi + (sub - 1 - x) * sub_block, mp - gp};
    }
    count *= sub;
  }
  parallel::for_each_task(threads, count, [&](int64_t t, int) {
    s.finish_pair(pairs[t].lo, pairs[t].hi, pairs[t].m, s.pair_problem);
  });
}

}  // namespace noiselet
