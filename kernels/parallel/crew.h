// The threads of one 2-D level and the work memory each needs: participant 0
// (the calling thread) uses the level's own two work buffers, participant
// t ≥ 1 a pair of its own from extra, and the column passes that follow the
// cycles of a permutation of columns list the cycles in extra's last part.
// The driver obtains all of it before the level starts.
#pragma once

#include <algorithm>
#include <cstdint>

#include "workers.h"

namespace waveletops {

namespace parallel {

struct Crew {
  int threads = 1;
  // threads > 1: 2·(threads − 1) buffers of capacity doubles (participants
  // 1 … threads − 1, two each), then 2·capacity doubles for a cycle plan. A
  // crew of the calling thread only (Team) has the plan alone.
  double* extra = nullptr;
  Interrupt* interrupt = nullptr;
  bool calling_thread_only = false;
  int pieces = 1;
  std::int64_t share = 0;  // as in Workers

  // Doubles of extra for up to threads participants of a level whose work
  // buffers hold capacity doubles each.
  static std::int64_t extra_doubles(int threads, std::int64_t capacity,
                                    bool calling_thread_only = false) {
    return threads > 1 ? (2 * std::int64_t{buffered(threads, calling_thread_only) - 1} + 2) * capacity
                       : 0;
  }
  // The same crew with fewer threads (at least one).
  Crew limited_to(std::int64_t count) const {
    return {static_cast<int>(std::clamp<std::int64_t>(count, 1, threads)), extra, interrupt,
            calling_thread_only, pieces, share};
  }
  Team team() const { return {threads, interrupt, calling_thread_only, pieces}; }
  // The threads that really take part: one for a crew of the calling thread
  // only, which runs every task itself in pieces.
  int participants() const { return buffered(threads, calling_thread_only); }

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
    return extra + 2 * std::int64_t{buffered(threads, calling_thread_only) - 1} * capacity;
  }

 private:
  // Participants with work buffers: the calling thread alone runs every task
  // of a crew of the calling thread only.
  static int buffered(int threads, bool calling_thread_only) {
    return calling_thread_only ? 1 : threads;
  }
};

}  // namespace parallel

}  // namespace waveletops
