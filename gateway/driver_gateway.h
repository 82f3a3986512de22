// The entry of the six wavelet plug-ins: the common checks, the result
// matrix, and the driver this build runs on the host's memory. The product
// build runs the fast driver on the widest instruction set this processor
// runs; the test build of each plug-in with TOOLBOX_REFERENCE_DRIVER runs its
// straightforward driver, so that the tests can compare the two through the
// host.
#pragma once

#include "../drivers/drivers.h"
#include "../host/mex_api.h"
#include "host_memory.h"
#include "wavelet_frame.h"

// The two forms of a plug-in's driver, over the M × N data a call passed
// (N = 1 for the 1-D plug-ins).
using PlainDriver = void (*)(double* y, const double* data, int M, int N, const double* h0,
                             const double* h1, int L, int J, int flag, const WorkMemory& memory);
using FastDriver = void (*)(simd::Target target, double* y, const double* data, int M, int N,
                            const double* h0, const double* h1, int L, int J, int flag,
                            const WorkMemory& memory);

template <PlainDriver plain, FastDriver fast>
void run_driver_gateway(const WaveletGateway& gateway, int nlhs, mxArray* plhs[], int nrhs,
                        const mxArray* prhs[]) {
  const WaveletCall c = check_wavelet_call(gateway, nlhs, nrhs, prhs);
  plhs[0] = mxCreateDoubleMatrix(static_cast<mwSize>(c.rows), static_cast<mwSize>(c.cols), mxREAL);
  double* y = mxGetPr(plhs[0]);
#if defined(TOOLBOX_REFERENCE_DRIVER)
  (void)fast;
  plain(y, c.data, c.rows, c.cols, c.h0, c.h1, c.L, c.J, c.flag, host_memory());
#else
  (void)plain;
  fast(simd::best(), y, c.data, c.rows, c.cols, c.h0, c.h1, c.L, c.J, c.flag, host_memory());
#endif
}
