/*
 * Halves n until odd; powers of two leave 1.
 */
#include "dyadic_length.h"

namespace waveletops {

int dyadic_count(int n) {
  int count = 0;
  // Ends only for nonzero n: 12, 6, 3.
  while ((n & 1) == 0) {
    n >>= 1;
    ++count;
  }
  return count;
}

bool is_power_of_two(int n) { return (n >> dyadic_count(n)) == 1; }

}  // namespace waveletops
