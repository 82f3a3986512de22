/*
 * Both overloads refuse lengths below 2 first, so the counting here starts from a positive n.
 */
#include "check_power_two.h"

#include "kernels/wavelet1d/dyadic_length.h"

namespace waveletops {

namespace {
constexpr const char* kTooShort = "Vector length must be greater than 1.";
}  // namespace

PowerTwoCheck checkPowerTwo(int n, int J) {
  if (n <= 1) return {0, kTooShort};
  const int count = dyadic_count(n);
  // For n = 12 the count is 2: J = 2 passes, J = 3 is refused.
  if (count < J) return {count, "Image is not dyadic upto the specified scale---use smaller J."};
  return {count, nullptr};
}

PowerTwoCheck checkPowerTwo(int n) {
  if (n <= 1) return {0, kTooShort};
  if (!is_power_of_two(n)) return {0, "Vector length must be power of 2."};
  // For a power of two the count is log2 n: 8 gives 3.
  return {dyadic_count(n), nullptr};
}

}  // namespace waveletops
