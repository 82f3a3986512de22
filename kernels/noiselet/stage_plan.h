// How the fast noiselet transform cuts a column of 2^m values into passes:
// pure integer functions of the target's lanes (doubles per register) and m,
// shared by the one-thread recursion and the thread phases so that both make
// the same cuts.
#pragma once

#include <array>

namespace noiselet {

// At most kRowBits stages per row pass: 2^3 rows, 8 streams, within the
// associativity of the first two cache levels even when the rows lie a power
// of two apart (one more where the rows already sit in the first cache level,
// see most_stages_for_pass).
inline constexpr int kRowBits = 3;
// The tail: two-block columns of 2^kTailBits values, kept in registers.
inline constexpr int kTailBits = 4;
inline constexpr int kTailHalf = 1 << (kTailBits - 1);

// With 32 vector registers (8 lanes) a row pass can hold 2^(kRowBits + 1)
// rows, but 16 streams a power of two apart evict each other from the first
// cache level unless the whole two-block column already sits in it:
// 2^kFirstLevelBits values (32 KiB).
inline constexpr int kFirstLevelBits = 12;

// m with n = 2^m.
constexpr int length_bits(int n) {
  int m = 0;
  while ((1LL << m) < n) ++m;
  return m;
}

constexpr int most_row_stages(int lanes) { return lanes == 8 ? kRowBits + 1 : kRowBits; }

constexpr int most_stages_for_pass(int lanes, int m) {
  return m <= kFirstLevelBits ? most_row_stages(lanes) : kRowBits;
}

// Two-block columns of up to 2^leaf_bits values are leaves: one row pass over
// rows of 2^kTailBits values, then the tail.
constexpr int leaf_bits(int lanes) { return kTailBits + most_row_stages(lanes); }

// Stages of the row pass over a two-block column of 2^m values, m > the leaf
// size: as many as fit while the block pairs left behind are larger than a
// leaf, then exactly enough to leave leaves of the largest size.
constexpr int stages_for_pair_pass(int lanes, int m) {
  const int g = m - leaf_bits(lanes);
  const int most = most_stages_for_pass(lanes, m);
  return g < 1 ? 1 : g > most ? most : g;
}

// Passes over a two-block column of 2^m values, m ≥ kTailBits.
constexpr int passes_for_pair_problem(int lanes, int m) {
  int passes = 0;
  for (; m > leaf_bits(lanes); m -= stages_for_pair_pass(lanes, m)) ++passes;
  return passes + (m > kTailBits ? 2 : 1);
}

// Stages F_1 … F_g of the first row pass over a column of 2^m values, which
// also runs F_m and is the one pass that reads the input: the g leaving the
// fewest passes after it, and among those the row count the target runs
// best. The first pass reads and writes in 2^(g+1) streams each way, which
// the processor follows the better the fewer they are (from memory 2^2 rows
// beat 2^3 clearly). Its 2^3 rows lie a
// multiple of 4 KiB apart, so their lines at a position share a set of the
// first-level cache, eight read and (whenever input and output start at the
// same place in a page, as large allocations do) eight written: beyond the
// first level the vector targets keep to 2^2 rows, even at the cost of a
// pass, since those set conflicts cost more than the pass, from memory and
// from the second level alike. Among equal
// pass counts AVX-512 runs 2 rows best and AVX2 4; with two lanes the passes
// are bound by their arithmetic instead, and the first pass takes the most
// rows.
constexpr std::array<int, kRowBits> first_pass_preference(int lanes) {
  static_assert(kRowBits == 3, "one entry per row count");
  if (lanes == 2) return {3, 2, 1};
  if (lanes == 4) return {2, 3, 1};
  return {1, 2, 3};
}

constexpr int stages_for_first_pass(int lanes, int m) {
  const int most = lanes > 2 && m > kFirstLevelBits ? kRowBits - 1 : kRowBits;
  int best = 0;
  int best_passes = 0;
  for (const int g : first_pass_preference(lanes)) {
    if (g > most || m - g < kTailBits) continue;
    const int passes = passes_for_pair_problem(lanes, m - g);
    if (best == 0 || passes < best_passes) {
      best = g;
      best_passes = passes;
    }
  }
  return best;
}

}  // namespace noiselet
