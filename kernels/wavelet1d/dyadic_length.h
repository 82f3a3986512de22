// The length rules behind the dyadic-length checks, without the checks'
// errors: the gateways' checkPowerTwo (gateway/check_power_two.h) raises
// those from these counts.
#pragma once

// The dyadic count of n > 0: the number of times it halves evenly (its
// trailing zero bits).
int dyadic_count(int n);

// Whether n > 0 is a power of two (1 included).
bool is_power_of_two(int n);
