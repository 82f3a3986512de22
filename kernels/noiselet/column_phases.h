// One long column of the fast noiselet transform shared among threads.
#pragma once

#include <cstdint>

#include "recursion.h"

namespace noiselet {

// One target's passes for the phases, and the lanes its stage plan is made
// for (the cuts columns_body makes with those lanes).
struct ColumnSteps {
  int lanes;
  PairProblem pair_problem;
  void (*first_pass)(int g, double* out, const double* in, std::int64_t C, std::int64_t begin,
                     std::int64_t end);
  void (*row_pass)(int g, double* lo, double* hi, std::int64_t C, std::int64_t begin,
                   std::int64_t end);
  void (*finish_pair)(double* lo, double* hi, int m, const PairProblem& pair_problem);
};

// The butterflies of columns_body for one column of n values (n ≥ 2^5) in
// phases, the threads joining between them: the first row pass by ranges of
// positions; then, as long as the block pairs left are too few to go round, a
// row pass over each of them by ranges of positions, which splits each into
// block pairs of its own; then every block pair finished whole by one thread.
// Within a phase no two threads touch the same value, and every value meets
// its partners in the same stage order, so the result is that of one thread
// bit for bit.
void shared_column(const ColumnSteps& steps, double* out, const double* in, int n, int threads);

}  // namespace noiselet
