// The threads of one 2-D level and the work memory each needs: participant 0
// (the calling thread) uses the level's own two work buffers, participant
// t ≥ 1 a pair of its own from extra, and the column passes that follow the
// cycles of a permutation of columns list the cycles in extra's last part.
// The driver obtains all of it before the level starts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "workers.h"

namespace parallel {

struct Crew {
  int threads = 1;
  // threads > 1: 2·(threads − 1) buffers of capacity doubles (participants
  // 1 … threads − 1, two each), then 2·capacity doubles for a cycle plan.
  double* extra = nullptr;

  // Doubles of extra for up to threads participants of a level whose work
  // buffers hold capacity doubles each.
  static std::int64_t extra_doubles(int threads, std::int64_t capacity) {
    return threads > 1 ? (2 * std::int64_t{threads - 1} + 2) * capacity : 0;
  }
  // The same crew with fewer threads (at least one).
  Crew limited_to(std::int64_t count) const {
    return {static_cast<int>(std::clamp<std::int64_t>(count, 1, threads)), extra};
  }

  struct Pair {
    double* work1;
    double* work2;
  };
  Pair work(int participant, double* work1, double* work2, std::int64_t capacity) const {
    if (participant == 0) return {work1, work2};
    double* base = extra + 2 * std::int64_t{participant - 1} * capacity;
    return {base, base + capacity};
  }
  double* plan(std::int64_t capacity) const {
    return extra + 2 * std::int64_t{threads - 1} * capacity;
  }
};

// The cycles of the permutation next over [0, n), walked on the crew's
// threads: walk(first, participant) follows the cycle whose least element is
// first. The least elements are listed first on the calling thread, into the
// crew's plan (n ≤ capacity).
template <class Next, class Walk>
void walk_cycles(const Crew& crew, std::int64_t capacity, std::int64_t n, Next next, Walk walk) {
  static_assert(sizeof(std::int64_t) == sizeof(double));
  auto* leaders = reinterpret_cast<std::int64_t*>(crew.plan(capacity));
  auto* seen = reinterpret_cast<unsigned char*>(leaders + n);
  std::memset(seen, 0, static_cast<std::size_t>((n + 7) / 8));
  const auto mark = [&](std::int64_t c) {
    seen[c >> 3] = static_cast<unsigned char>(seen[c >> 3] | (1u << (c & 7)));
  };
  const auto is_seen = [&](std::int64_t c) { return (seen[c >> 3] >> (c & 7)) & 1; };
  std::int64_t count = 0;
  for (std::int64_t c = 0; c < n; ++c) {
    if (is_seen(c)) continue;
    leaders[count++] = c;
    for (std::int64_t k = c; !is_seen(k); k = next(k)) mark(k);
  }
  for_each_range(crew.threads, count, 1, [&](std::int64_t begin, std::int64_t end, int participant) {
    for (std::int64_t k = begin; k < end; ++k) walk(leaders[k], participant);
  });
}

}  // namespace parallel
