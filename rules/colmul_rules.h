// colmul's argument rules, in the order of its checks.
#pragma once

#include "call_description.h"

namespace waveletops {

// colmul takes A, x, gamma and the flag (a scalar) and gives one output.
inline constexpr CallShape kColmulShape{4, 1, 1u << 3};

// What a call that passed every check computes with: the result is
// result_rows × 1 (M for flag 0, K for flag 1).
struct ColmulCall {
  const double* A;
  const double* x;
  const double* gamma;  // null when the list is empty
  int M;                // rows of A
  int N;                // columns of A (of all its later dimensions)
  int K;                // entries of gamma
  int flag;
  int result_rows;
};

// The result exists before the dimensions and the entries are checked: a
// failure there comes with result_before_failure.
Ruling<ColmulCall> colmul_rules(const CallDescription& call);

}  // namespace waveletops
