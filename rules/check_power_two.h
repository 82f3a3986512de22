// Dyadic-length checks. Each gives the length's count when it passes, or
// the message that refuses it.
#pragma once

namespace waveletops {

struct PowerTwoCheck {
  int count = 0;                  // the dyadic count, or log2 n
  const char* message = nullptr;  // null when the length passes
};

// Two-argument form (modules dyx_level, adyx_level): n must exceed 1 and be
// divisible by 2^J; gives the dyadic count of n (its trailing zero bits).
// A negative J always passes.
PowerTwoCheck checkPowerTwo(int n, int J);

// One-argument form (modules dyx_level_mod, adyx_level_mod): n must be a power
// of two greater than 1; gives log2 n.
PowerTwoCheck checkPowerTwo(int n);

}  // namespace waveletops
