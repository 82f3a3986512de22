#include "check_power_two.h"

#include "../host/mex_api.h"
#include "../kernels/wavelet1d/dyadic_length.h"

int checkPowerTwo(int n, int J) {
  if (n <= 1) mexErrMsgTxt("Vector length must be greater than 1.");
  const int count = dyadic_count(n);
  if (count < J) mexErrMsgTxt("Image is not dyadic upto the specified scale---use smaller J.");
  return count;
}

int checkPowerTwo(int n) {
  if (n <= 1) mexErrMsgTxt("Vector length must be greater than 1.");
  if (!is_power_of_two(n)) mexErrMsgTxt("Vector length must be power of 2.");
  return dyadic_count(n);
}
