// How many threads a parallel step gains from: the one rule behind every
// driver's choice, from the values (doubles) the step reads and writes and
// the cache of one core, as the processor reports it.
//
// A step whose data fit in the caches of the calling core runs there at
// their speed; shared, its data cross between cores, and the helpers' start
// and finish, a few microseconds, take much of its time. So a thread takes
// part only for every share of the step's data, two core caches of what it
// reads and two of what it writes (shares_per_thread of them for a step
// whose shared form costs more than its data: fresh work memory, more parts
// to join), and a step of fewer than kLeastShares shares runs whole on the
// calling thread, on exactly the path of one thread. A machine with larger core
// caches shares later, one with smaller ones sooner.
#pragma once

#include <algorithm>
#include <cstdint>

#include "kernels/simd/cache_size.h"
#include "workers.h"

namespace waveletops {

namespace parallel {

// The core cache assumed where the processor does not report one: the
// smallest level-2 cache of the cores the toolbox is built for.
inline constexpr std::int64_t kAssumedCoreCacheBytes = std::int64_t{512} << 10;

// Values (read and written) of a step for each thread that takes part, one
// share: four core caches of doubles, two of what the thread reads and two of
// what it writes, so that its part streams through its cache rather than
// sitting in the caller's.
inline std::int64_t share_values() {
#if defined(TOOLBOX_SHARE_VALUES)
  // A build that fixes it (the ThreadSanitizer build, to share small data).
  return TOOLBOX_SHARE_VALUES;
#else
  const std::int64_t reported = simd::core_cache_bytes();
  const std::int64_t cache = reported > 0 ? reported : kAssumedCoreCacheBytes;
  return 4 * cache / std::int64_t{sizeof(double)};
#endif
}

// A step is shared only when it holds this many shares: its helpers then
// take most of it, enough to repay the data that cross between cores and
// the wait for the last of them (a step of two or three shares was seen to
// take longer on two threads than on one).
inline constexpr std::int64_t kLeastShares = 4;

// The threads, at most team.threads, for a step that reads and writes values
// doubles in all: one for every shares_per_thread shares of them, and one
// alone below kLeastShares of them. Team is Workers or Crew: the share is
// its own where it has one (team.share), else share_values().
template <class Team>
int threads_for_values(const Team& team, std::int64_t values, int shares_per_thread = 1) {
  if (team.threads <= 1 || values <= 0) return 1;
  const std::int64_t share = team.share > 0 ? team.share : share_values();
  const std::int64_t shares = values / (share * std::max(shares_per_thread, 1));
  return shares < kLeastShares ? 1 : static_cast<int>(std::min<std::int64_t>(shares, team.threads));
}

// A step on data that the team's threads have just written, in their own
// caches (the next level of an image whose first level they shared): none
// of it comes from the calling thread's caches, and only the join is to be
// repaid, so a share is a sixteenth of the rule's. For a team of the threads
// the plain rule gave the call's first step, at most those.
inline constexpr std::int64_t kHeldShareFraction = 16;

template <class Team>
int threads_for_held_values(const Team& team, std::int64_t values) {
  Team held = team;
  const std::int64_t share = team.share > 0 ? team.share : share_values();
  held.share = std::max<std::int64_t>(share / kHeldShareFraction, 1);
  return threads_for_values(held, values);
}

// A call of several steps that all take the threads its first, largest step
// was given, each thread taking the same share of every step (the 1-D
// levels): shared only where that step alone is worth sharing by the plain
// rule (so no smaller call shares than with one step), and then with one
// thread for each share of the values of all its steps, since the team is
// started, and its data crossed to it, once for all of them.
template <class Team>
int threads_for_steps(const Team& team, std::int64_t first_step_values,
                      std::int64_t all_values) {
  if (threads_for_values(team, first_step_values) <= 1) return 1;
  return threads_for_values(team, all_values);
}

// The values a 1-D call of J levels on n samples reads and writes: level j
// reads n/2^j and writes n/2^j.
inline std::int64_t signal_levels_values(int n, int J) {
  std::int64_t values = 0;
  for (int j = 0; j < J; ++j) values += 2 * (std::int64_t{n} >> j);
  return values;
}

// The threads of a 1-D call of J levels on n samples whose levels all take
// its team (the shared frames of the drivers): its finest level, which reads
// and writes n values, must be worth sharing, and then one thread for each
// share of all its levels' values.
template <class Team>
int threads_for_signal_levels(const Team& team, int n, int J) {
  return threads_for_steps(team, 2 * std::int64_t{n}, signal_levels_values(n, J));
}

// Whether a call on elements doubles of data could share any step at all:
// no step reads and writes more than two values for each of them (read once,
// written once), so below kLeastShares shares of that, no driver starts a
// helper.
inline bool may_share(std::int64_t elements) {
  return 2 * elements >= kLeastShares * share_values();
}

}  // namespace parallel

}  // namespace waveletops
