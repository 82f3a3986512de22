// The frame of every 2-D driver (dyx2, idyx2, adyx2): zero levels are the
// identity, and the levels work in two zeroed scratch buffers of max(M, N)
// doubles from the work memory, released afterwards (scratch 1, then
// scratch 2).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "kernels/parallel/crew.h"
#include "kernels/parallel/thread_rule.h"
#include "kernels/work_memory.h"

namespace waveletops {

// levels(scratch1, scratch2, longest) runs J ≥ 1 levels of an M × N image;
// longest = max(M, N) is each buffer's length. With J = 0, y becomes a copy
// of data and nothing is allocated.
template <typename Levels>
void with_image_scratch(double* y, const double* data, int M, int N, int J,
                        const WorkMemory& memory, Levels levels) {
  if (J == 0) {
    std::copy(data, data + static_cast<std::ptrdiff_t>(M) * N, y);
    return;
  }
  const int longest = std::max(M, N);
  auto* scratch1 = memory.zeroed_array<double>(static_cast<std::size_t>(longest));
  auto* scratch2 = memory.zeroed_array<double>(static_cast<std::size_t>(longest));
  levels(scratch1, scratch2, longest);
  memory.release(scratch1);
  memory.release(scratch2);
}

// The frame of the fast 2-D drivers, whose levels may share their work among
// threads: levels(scratch1, scratch2, longest, crews) as above, where
// crews.for_block(m, n) is the crew of a level on an m × n block, as many of
// the workers as the block's size gains from, with the extra work memory they
// need, all of it obtained here before any level starts.
struct ImageCrews {
  parallel::Crew most;
  // The threads of team for a call on an M × N image, whose first level
  // reads the image and writes it (parallel::threads_for_values): images
  // too small to share stay on the calling thread.
  template <class Team>
  static int threads_for(const Team& team, std::int64_t M, std::int64_t N) {
    return parallel::threads_for_values(team, 2 * M * N);
  }
  // The threads of a call's crew most for a level on an m × n block: each
  // level reads the block the crew's threads have just written
  // (parallel::threads_for_held_values).
  template <class Team>
  static int level_threads(const Team& most, std::int64_t m, std::int64_t n) {
    return parallel::threads_for_held_values(most, 2 * m * n);
  }
  parallel::Crew for_block(std::int64_t m, std::int64_t n) const {
    return most.limited_to(level_threads(most, m, n));
  }
};

template <typename Levels>
void with_shared_image_scratch(double* y, const double* data, int M, int N, int J,
                               const WorkMemory& memory, const parallel::Workers& workers,
                               Levels levels) {
  const int threads = ImageCrews::threads_for(workers, M, N);
  with_image_scratch(y, data, M, N, J, memory, [&](double* scratch1, double* scratch2, int longest) {
    ImageCrews crews{
        {threads, nullptr, workers.interrupt, workers.calling_thread_only, workers.pieces,
         workers.share}};
    if (threads > 1)
      crews.most.extra = memory.zeroed_array<double>(static_cast<std::size_t>(
          parallel::Crew::extra_doubles(threads, longest, workers.calling_thread_only)));
    levels(scratch1, scratch2, longest, crews);
    if (crews.most.extra) memory.release(crews.most.extra);
  });
}

}  // namespace waveletops
