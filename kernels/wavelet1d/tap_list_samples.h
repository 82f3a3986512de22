// The head and tail samples of the tap-list adjoint, each the sum over the
// pairs that can reach it of the taps filter_taps lists (tap_list_adjoint.cpp):
// the rule of the fast level's edges and of the reference's literal level.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "../work_memory.h"
#include "filter_taps.h"

namespace adyx_level_mod {

// A level's coefficients, filters and the room for one tap list.
struct Level {
  const double* a;
  const double* d;
  const double* h0;
  const double* h1;
  std::int64_t n;
  int H;
  int taps;
  int flag;
  int* list;
};

// y[i] ← y[i] + (S0·a[k/2] + S1·d[k/2]) for the taps listed for pair k/2.
inline double add_listed_pair(const Level& v, int i, std::int64_t k, double y) {
  const int count = filter_taps(v.list, v.H, static_cast<int>(v.n), i, static_cast<int>(k),
                                v.flag, v.taps);
  double s0 = 0.0, s1 = 0.0;
  for (int e = 0; e < count; ++e) {
    s0 = s0 + v.h0[v.list[e]];
    s1 = s1 + v.h1[v.list[e]];
  }
  return y + (s0 * v.a[k / 2] + s1 * v.d[k / 2]);
}

// A head sample: the pairs 0, 1, … whose windows can reach the first samples
// directly or through the extension.
inline double head_sample(const Level& v, int i) {
  double y = 0.0;
  const std::int64_t last = std::min<std::int64_t>(v.taps, v.n - 2);
  for (std::int64_t k = 0; k <= last; k += 2) y = add_listed_pair(v, i, k, y);
  return y;
}

// A tail sample: the pairs h − 1, h − 2, … likewise from the other end.
inline double tail_sample(const Level& v, int i) {
  double y = 0.0;
  const std::int64_t lowest = v.n - 2 - std::min<std::int64_t>(v.taps, v.n - 1);
  for (std::int64_t k = v.n - 2; k >= lowest; k -= 2) y = add_listed_pair(v, i, k, y);
  return y;
}

// A level of n samples and L taps whose tap list is taken from memory for as
// long as the holder lives.
class ListedLevel {
 public:
  ListedLevel(const double* a, const double* d, const double* h0, const double* h1, std::int64_t n,
              int L, int flag, const WorkMemory& memory)
      : memory_(memory),
        level_{a, d, h0, h1, n, std::max(L, 0) / 2, std::max(L, 0), flag, nullptr} {
    level_.list = memory.zeroed_array<int>(static_cast<std::size_t>(filter_tap_room(level_.taps)));
  }
  ~ListedLevel() { memory_.release(level_.list); }
  ListedLevel(const ListedLevel&) = delete;
  ListedLevel& operator=(const ListedLevel&) = delete;

  const Level& level() const { return level_; }

 private:
  const WorkMemory& memory_;
  Level level_;
};

}  // namespace adyx_level_mod
