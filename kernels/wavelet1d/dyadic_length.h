// The length rules behind the dyadic-length checks, without the checks'
// messages: checkPowerTwo (rules/check_power_two.h) refuses lengths by
// these counts.
#pragma once

namespace waveletops {

// The dyadic count of n > 0: the number of times it halves evenly (its
// trailing zero bits).
int dyadic_count(int n);

// Whether n > 0 is a power of two (1 included).
bool is_power_of_two(int n);

}  // namespace waveletops
