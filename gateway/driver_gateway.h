// The entry of the eight wavelet plug-ins: the call described for the common
// rules (rules/wavelet_rules.h), the result matrix, and the driver this build runs on the host's
// memory with the threads the user asked for (threads.h). The product build runs the fast driver on
// the widest instruction set this processor runs; the test build of each plug-in with
// TOOLBOX_REFERENCE_DRIVER runs its straightforward driver, so that the tests can compare the two
// through the host.
#pragma once

#include "drivers/drivers.h"
#if defined(TOOLBOX_REFERENCE_DRIVER)
#include "reference/drivers.h"
#endif
#include "host/mex_api.h"
#include "rules/wavelet_rules.h"
#include "fresh_memory.h"
#include "host_memory.h"
#include "threads.h"
#include "translate_call.h"

namespace waveletops {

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
// with the threads the user asked for and, in a host that lets a plug-in see
// it, the user's Ctrl-C.
template <ImageDriver Driver>
void run_checked(double* y, const WaveletCall& c) {
  Driver(y, c.data, c.rows, c.cols, c.h0, c.h1, c.L, c.J, c.flag, host_memory());
}
template <ImageDriverForTarget Driver>
void run_checked(double* y, const WaveletCall& c) {
  CallInterrupt interrupt;
  const std::int64_t elements = std::int64_t{c.rows} * c.cols;
  const parallel::Workers workers = requested_workers(elements, interrupt);
  touch_result(y, elements, workers);
  Driver(simd::best(), y, c.data, c.rows, c.cols, c.h0, c.h1, c.L, c.J, c.flag, host_memory(),
         workers);
}

// Checks a call, creates its result and runs the driver on the data.
template <auto Driver>
void run_driver_gateway(const WaveletGateway& gateway, int nlhs, mxArray* plhs[], int nrhs,
                        const mxArray* prhs[]) {
  const Ruling<WaveletCall> ruling =
      wavelet_rules(gateway, describe_call(nlhs, nrhs, prhs, kWaveletShape));
  const WaveletCall& c = checked_or_raise(ruling);
  // Every driver writes every element of its result (zero levels copy the
  // input), so the result is created without the zero fill.
  plhs[0] = create_unfilled_result(static_cast<mwSize>(c.rows), static_cast<mwSize>(c.cols));
  run_checked<Driver>(mxGetPr(plhs[0]), c);
}

// A 1-D driver run on the n × 1 column its gateway accepts.
template <SignalDriver Driver>
void on_column(double* y, const double* data, int n, int, const double* h0, const double* h1, int L,
               int J, int flag, const WorkMemory& memory) {
  Driver(y, data, n, h0, h1, L, J, flag, memory);
}
template <SignalDriverForTarget Driver>
void on_column_for_target(simd::Target target, double* y, const double* data, int n, int,
                          const double* h0, const double* h1, int L, int J, int flag,
                          const WorkMemory& memory, const parallel::Workers& workers) {
  Driver(target, y, data, n, h0, h1, L, J, flag, memory, workers);
}

template <SignalDriver Driver>
void run_signal_gateway(const WaveletGateway& gateway, int nlhs, mxArray* plhs[], int nrhs,
                        const mxArray* prhs[]) {
  run_driver_gateway<on_column<Driver>>(gateway, nlhs, plhs, nrhs, prhs);
}
template <SignalDriverForTarget Driver>
void run_signal_gateway(const WaveletGateway& gateway, int nlhs, mxArray* plhs[], int nrhs,
                        const mxArray* prhs[]) {
  run_driver_gateway<on_column_for_target<Driver>>(gateway, nlhs, plhs, nrhs, prhs);
}

}  // namespace waveletops
