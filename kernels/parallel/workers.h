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

#if defined(__GNUC__) && !defined(_WIN32)
#define TOOLBOX_THREADS_API __attribute__((visibility("default")))
#else
#define TOOLBOX_THREADS_API
#endif

namespace parallel {

// The host's request to end a call before its work is done (Ctrl-C), asked
// by the calling thread alone, between pieces of work: requested is the
// host's own test, called on the host's thread. Once it has said yes, stop()
// keeps saying yes, so that every later step of the call is skipped.
struct Interrupt {
  bool (*requested)(void* context) = nullptr;
  void* context = nullptr;
  bool seen = false;

  bool stop() {
    if (!seen && requested != nullptr) seen = requested(context);
    return seen;
  }
};

// Who runs one parallel step: up to threads threads, the calling thread and
// helpers of the pool; or, with calling_thread_only, the calling thread
// alone, which runs the step in the pieces it would share among that many
// threads and asks the interrupt between them, so that a long call on one
// thread can end early.
//
// With an interrupt, a step is cut into at least pieces pieces (more than
// one a thread where pieces exceeds threads), so that the calling thread
// asks often even while it works on its own share.
struct Team {
  int threads = 1;
  Interrupt* interrupt = nullptr;
  bool calling_thread_only = false;
  int pieces = 1;

  Team(int count) : threads(count) {}  // NOLINT: a plain count is a team without an interrupt
  Team(int count, Interrupt* i, bool only, int least_pieces)
      : threads(count), interrupt(i), calling_thread_only(only), pieces(least_pieces) {}
  bool stopped() const { return interrupt != nullptr && interrupt->stop(); }
};

struct Workers {
  int threads = 1;  // threads a call may use, the calling thread included
  Interrupt* interrupt = nullptr;  // none: the call always runs to its end
  // The work is split as for threads threads, but the calling thread does
  // every piece (see Team): one thread, interruptible.
  bool calling_thread_only = false;
  int pieces = 1;  // the fewest pieces of a step, for an interrupt (Team)
  // Values of a step for each thread that takes part (thread_rule.h); 0, as
  // every front end leaves it, for the rule's own from the core cache. The
  // tests set a small one, to share small data.
  std::int64_t share = 0;

  // Whether the call is to end now; only the calling thread asks.
  bool stopped() const { return interrupt != nullptr && interrupt->stop(); }
  Team team(int count) const { return {count, interrupt, calling_thread_only, pieces}; }

  // How many of them a step gains from: thread_rule.h.
  Workers limited_to(int count) const {
    return {std::clamp(count, 1, std::max(threads, 1)), interrupt, calling_thread_only, pieces,
            share};
  }
};

}  // namespace parallel

}  // namespace waveletops

// The pool's entry (thread_pool.cpp), in the shared library every plug-in
// links: run_tasks below is the way to call it.
extern "C" TOOLBOX_THREADS_API void waveletops_run_tasks_v1(int threads, std::int64_t tasks,
                                                            void (*call)(void*, std::int64_t, int),
                                                            void* context, bool by_participant,
                                                            waveletops::parallel::Interrupt* interrupt,
                                                            bool calling_thread_only);

namespace waveletops {

namespace parallel {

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
//
// With the team's interrupt, the calling thread asks it before each task it
// takes; once it says yes, no participant starts another task, and
// run_tasks returns when the tasks already started have finished. A team of
// the calling thread only runs every task there, as participant 0.
inline void run_tasks(const Team& team, std::int64_t tasks, void (*call)(void*, std::int64_t, int),
                      void* context, bool by_participant = false) {
  waveletops_run_tasks_v1(team.threads, tasks, call, context, by_participant, team.interrupt,
                          team.calling_thread_only);
}

inline constexpr int kMostShares = 256;

// task(t, participant) for t in [0, tasks) on up to team.threads threads.
template <class Task>
void for_each_task(const Team& team, std::int64_t tasks, Task task) {
  if (team.threads <= 1 || tasks <= 1) {
    for (std::int64_t t = 0; t < tasks && !team.stopped(); ++t) task(t, 0);
    return;
  }
  Team used = team;
  used.threads = static_cast<int>(std::min<std::int64_t>(team.threads, tasks));
  run_tasks(
      used, tasks,
      [](void* context, std::int64_t t, int participant) {
        (*static_cast<Task*>(context))(t, participant);
      },
      &task);
}

// range(begin, end, participant) over [0, count) in one share for each of up
// to team.threads threads, shares of whole multiples of align (the last one
// excepted), share p for participant p where it can be had (run_tasks): for
// successive steps over the same data, such as the levels of a transform,
// whose outputs each thread then reads again from its own cache.
template <class Range>
void for_each_share(const Team& team, std::int64_t count, std::int64_t align, Range range) {
  if (count <= 0 || team.stopped()) return;
  align = std::max<std::int64_t>(align, 1);
  const std::int64_t units = (count + align - 1) / align;
  const std::int64_t shares = std::min<std::int64_t>(
      {team.threads > 1 ? std::max(team.threads, team.pieces) : 1, units, kMostShares});
  if (shares <= 1) {
    range(std::int64_t{0}, count, 0);
    return;
  }
  const auto bound = [&](std::int64_t p) { return std::min(count, units * p / shares * align); };
  auto task = [&](std::int64_t p, int participant) { range(bound(p), bound(p + 1), participant); };
  Team used = team;
  used.threads = static_cast<int>(std::min<std::int64_t>(team.threads, shares));
  run_tasks(
      used, shares,
      [](void* context, std::int64_t p, int participant) {
        (*static_cast<decltype(task)*>(context))(p, participant);
      },
      &task, true);
}

// range(begin, end, participant) over [0, count) in pieces of whole multiples
// of align (the last one excepted), about pieces_per_thread of them for each
// of team.threads threads.
template <class Range>
void for_each_range(const Team& team, std::int64_t count, std::int64_t align, Range range,
                    int pieces_per_thread = 4) {
  if (count <= 0 || team.stopped()) return;
  if (team.threads <= 1) {
    range(std::int64_t{0}, count, 0);
    return;
  }
  align = std::max<std::int64_t>(align, 1);
  const std::int64_t pieces =
      std::max<std::int64_t>(std::int64_t{team.threads} * pieces_per_thread, team.pieces);
  std::int64_t size = (count + pieces - 1) / pieces;
  size = (size + align - 1) / align * align;
  const std::int64_t tasks = (count + size - 1) / size;
  for_each_task(team, tasks, [&](std::int64_t t, int participant) {
    range(t * size, std::min(count, (t + 1) * size), participant);
  });
}

}  // namespace parallel

}  // namespace waveletops
