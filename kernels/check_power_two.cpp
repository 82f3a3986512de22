#include "check_power_two.h"

#include "../host/mex_api.h"

namespace {

// Shifts n right while its lowest bit is 0; returns the shifts and leaves the
// odd part in n. Needs n > 0.
int strip_factors_of_two(int& n) {
  int count = 0;
  while ((n & 1) == 0) {
    n >>= 1;
    ++count;
  }
  return count;
}

}  // namespace

int checkPowerTwo(int n, int J) {
  if (n <= 1) mexErrMsgTxt("Vector length must be greater than 1.");
  const int count = strip_factors_of_two(n);
  if (count < J) mexErrMsgTxt("Image is not dyadic upto the specified scale---use smaller J.");
  return count;
}

int checkPowerTwo(int n) {
  if (n <= 1) mexErrMsgTxt("Vector length must be greater than 1.");
  const int count = strip_factors_of_two(n);
  if (n > 1) mexErrMsgTxt("Vector length must be power of 2.");
  return count;
}
