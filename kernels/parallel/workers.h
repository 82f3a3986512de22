// The threads a call may use, handed down from the gateway (which reads the
// user's request) to the drivers, like the work memory. One thread, the
// default, is the calling thread alone: nothing else starts and the routines
// run exactly as they always have.
//
// Work is split only across outputs: every output is computed by one thread
// with exactly the operations, in exactly the order, that one thread would
// use, so the results do not depend on the number of threads. Workers only
// compute on raw buffers that the calling thread obtained before they start,
// and a routine returns only after every worker has finished.
#pragma once

#include <algorithm>
#include <cstdint>

namespace waveletops {

namespace parallel {

struct Workers {
  int threads = 1;  // threads a call may use, the calling thread included

  // The threads worth using on work of the given size when each should get at
  // least grain of it: work too small to gain stays on the calling thread.
  int for_work(std::int64_t work, std::int64_t grain) const {
    if (threads <= 1 || grain <= 0) return 1;
    return static_cast<int>(std::clamp<std::int64_t>(work / grain, 1, threads));
  }
  Workers limited_to(int count) const { return {std::clamp(count, 1, std::max(threads, 1))}; }
};

// Runs call(context, task, participant) for every task in [0, tasks), the
// tasks taken in turn by the calling thread (participant 0) and by up to
// threads − 1 helpers of the shared pool (participants 1 … threads − 1), so
// that each participant may own work buffers of its own. Returns when every
// task has finished. Helpers that cannot be had (none idle and none can be
// started) are done without: the calling thread takes their tasks.
//
// With by_participant, task p goes to participant p first, and a participant
// takes the others' tasks only once its own is done: the same helpers serve
// the same participant numbers call after call, so work split alike in
// successive calls finds its data in the cache of the thread that last
// touched it. Needs tasks ≤ kMostShares.
void run_tasks(int threads, std::int64_t tasks, void (*call)(void*, std::int64_t, int),
               void* context, bool by_participant = false);

inline constexpr int kMostShares = 256;

// task(t, participant) for t in [0, tasks) on up to threads threads.
template <class Task>
void for_each_task(int threads, std::int64_t tasks, Task task) {
  if (threads <= 1 || tasks <= 1) {
    for (std::int64_t t = 0; t < tasks; ++t) task(t, 0);
    return;
  }
  run_tasks(
      static_cast<int>(std::min<std::int64_t>(threads, tasks)), tasks,
      [](void* context, std::int64_t t, int participant) {
        (*static_cast<Task*>(context))(t, participant);
      },
      &task);
}

// range(begin, end, participant) over [0, count) in one share for each of up
// to threads threads, shares of whole multiples of align (the last one
// excepted), share p for participant p where it can be had (run_tasks): for
// successive steps over the same data, such as the levels of a transform,
// whose outputs each thread then reads again from its own cache.
template <class Range>
void for_each_share(int threads, std::int64_t count, std::int64_t align, Range range) {
  if (count <= 0) return;
  align = std::max<std::int64_t>(align, 1);
  const std::int64_t units = (count + align - 1) / align;
  const std::int64_t shares = std::min<std::int64_t>({threads, units, kMostShares});
  if (shares <= 1) {
    range(std::int64_t{0}, count, 0);
    return;
  }
  const auto bound = [&](std::int64_t p) { return std::min(count, units * p / shares * align); };
  auto task = [&](std::int64_t p, int participant) { range(bound(p), bound(p + 1), participant); };
  run_tasks(
      static_cast<int>(shares), shares,
      [](void* context, std::int64_t p, int participant) {
        (*static_cast<decltype(task)*>(context))(p, participant);
      },
      &task, true);
}

// range(begin, end, participant) over [0, count) in pieces of whole multiples
// of align (the last one excepted), about pieces_per_thread of them for each
// of threads threads.
template <class Range>
void for_each_range(int threads, std::int64_t count, std::int64_t align, Range range,
                    int pieces_per_thread = 4) {
  if (count <= 0) return;
  if (threads <= 1) {
    range(std::int64_t{0}, count, 0);
    return;
  }
  align = std::max<std::int64_t>(align, 1);
  const std::int64_t pieces = std::int64_t{threads} * pieces_per_thread;
  std::int64_t size = (count + pieces - 1) / pieces;
  size = (size + align - 1) / align * align;
  const std::int64_t tasks = (count + size - 1) / size;
  for_each_task(threads, tasks, [&](std::int64_t t, int participant) {
    range(t * size, std::min(count, (t + 1) * size), participant);
  });
}

}  // namespace parallel

}  // namespace waveletops
