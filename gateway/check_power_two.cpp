/*
 * Both forms refuse lengths below 2 before they look at the bits of n.
 */
#include "check_power_two.h"

#include "../kernels/wavelet1d/dyadic_length.h"
#include "arg_checks.h"

int checkPowerTwo(const char* plugin, int n, int J) {
  if (n <= 1) raise_error(plugin, "Vector length must be greater than 1.");
  const int count = dyadic_count(n);
  // n = 12 has two trailing zero bits, so J = 2 passes and J = 3 is refused.
  if (count < J)
    raise_error(plugin, "Image is not dyadic upto the specified scale---use smaller J.");
  return count;
}

int checkPowerTwo(const char* plugin, int n) {
  if (n <= 1) raise_error(plugin, "Vector length must be greater than 1.");
  if (!is_power_of_two(n)) raise_error(plugin, "Vector length must be power of 2.");
  return dyadic_count(n);
}
