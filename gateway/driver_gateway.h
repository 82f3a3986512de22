// The entry of the six wavelet plug-ins: the common checks, the result
// matrix, and the driver this build runs on the host's memory with the
// threads the user asked for (threads.h). The product
// build runs the fast driver on the widest instruction set this processor
// runs; the test build of each plug-in with TOOLBOX_REFERENCE_DRIVER runs its
// straightforward driver, so that the tests can compare the two through the
// host.
#pragma once

#include "../drivers/drivers.h"
#if defined(TOOLBOX_REFERENCE_DRIVER)
#include "../reference/drivers.h"
#endif
#include "../host/mex_api.h"
#include "fresh_memory.h"
#include "host_memory.h"
#include "threads.h"
#include "wavelet_frame.h"

// The driver a plug-in names as TOOLBOX_DRIVER(literal, fast): the fast one,
// or in the test build with TOOLBOX_REFERENCE_DRIVER the literal one. A
// build never names the other, so the product plug-ins link no literal
// driver.
#if defined(TOOLBOX_REFERENCE_DRIVER)
#define TOOLBOX_DRIVER(literal, fast) literal
#else
#define TOOLBOX_DRIVER(literal, fast) fast
#endif

// Runs a driver on the checked call's M × N data (N = 1 for the 1-D
// plug-ins): the fast one on the widest instruction set this processor runs,
// with the threads the user asked for.
template <ImageDriver driver>
void run_checked(double* y, const WaveletCall& c) {
  driver(y, c.data, c.rows, c.cols, c.h0, c.h1, c.L, c.J, c.flag, host_memory());
}
template <ImageDriverForTarget driver>
void run_checked(double* y, const WaveletCall& c) {
  driver(simd::best(), y, c.data, c.rows, c.cols, c.h0, c.h1, c.L, c.J, c.flag, host_memory(),
         requested_workers());
}

// Checks a call, creates its result and runs the driver on the data.
template <auto driver>
void run_driver_gateway(const WaveletGateway& gateway, int nlhs, mxArray* plhs[], int nrhs,
                        const mxArray* prhs[]) {
  const WaveletCall c = check_wavelet_call(gateway, nlhs, nrhs, prhs);
  // Every driver writes every element of its result (zero levels copy the
  // input), so the result is created without the zero fill.
  plhs[0] = create_unfilled_result(static_cast<mwSize>(c.rows), static_cast<mwSize>(c.cols));
  run_checked<driver>(mxGetPr(plhs[0]), c);
}

// A 1-D driver run on the n × 1 column its gateway accepts.
template <SignalDriver driver>
void on_column(double* y, const double* data, int n, int, const double* h0, const double* h1,
               int L, int J, int flag, const WorkMemory& memory) {
  driver(y, data, n, h0, h1, L, J, flag, memory);
}
template <SignalDriverForTarget driver>
void on_column_for_target(simd::Target target, double* y, const double* data, int n, int,
                          const double* h0, const double* h1, int L, int J, int flag,
                          const WorkMemory& memory, const parallel::Workers& workers) {
  driver(target, y, data, n, h0, h1, L, J, flag, memory, workers);
}

template <SignalDriver driver>
void run_signal_gateway(const WaveletGateway& gateway, int nlhs, mxArray* plhs[], int nrhs,
                        const mxArray* prhs[]) {
  run_driver_gateway<on_column<driver>>(gateway, nlhs, plhs, nrhs, prhs);
}
template <SignalDriverForTarget driver>
void run_signal_gateway(const WaveletGateway& gateway, int nlhs, mxArray* plhs[], int nrhs,
                        const mxArray* prhs[]) {
  run_driver_gateway<on_column_for_target<driver>>(gateway, nlhs, plhs, nrhs, prhs);
}
