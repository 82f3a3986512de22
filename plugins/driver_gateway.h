// The entry of a wavelet plug-in with a fast and a straightforward driver
// (idyx, adyx, dyx2, idyx2, adyx2): the common checks, the result matrix, and
// the driver this build runs. Test builds of a plug-in
// run its straightforward driver or its fast one on a fixed target, so that
// the tests can compare them through the host; the product build runs the
// fast driver on the widest instruction set this processor runs.
#pragma once

#include "../host/mex_api.h"
#include "../host/wavelet_frame.h"
#include "../kernels/simd_dispatch.h"

// y = driver(data) over J levels of an M × N image.
using ImageDriver = void (*)(double* y, const double* data, int M, int N, const double* h0,
                             const double* h1, int L, int J, int flag);
// The fast driver with its loops built for the given target.
using ImageDriverOnTarget = void (*)(simd::Target target, double* y, const double* data, int M,
                                     int N, const double* h0, const double* h1, int L, int J,
                                     int flag);

// The 1-D drivers, over a column of n entries.
using SignalDriver = void (*)(double* y, const double* data, int n, const double* h0,
                              const double* h1, int L, int J, int flag);
using SignalDriverOnTarget = void (*)(simd::Target target, double* y, const double* data, int n,
                                      const double* h0, const double* h1, int L, int J, int flag);

// A 1-D driver run on the M × 1 image its gateway accepts.
template <SignalDriver driver>
void as_image_driver(double* y, const double* data, int M, int, const double* h0,
                     const double* h1, int L, int J, int flag) {
  driver(y, data, M, h0, h1, L, J, flag);
}
template <SignalDriverOnTarget driver>
void as_image_driver_on_target(simd::Target target, double* y, const double* data, int M, int,
                               const double* h0, const double* h1, int L, int J, int flag) {
  driver(target, y, data, M, h0, h1, L, J, flag);
}

template <ImageDriver reference, ImageDriverOnTarget on_target, ImageDriver widest>
void run_driver_gateway(const WaveletGateway& gateway, int nlhs, mxArray* plhs[], int nrhs,
                       const mxArray* prhs[]) {
  const WaveletCall c = check_wavelet_call(gateway, nlhs, nrhs, prhs);
  plhs[0] = mxCreateDoubleMatrix(static_cast<mwSize>(c.rows), static_cast<mwSize>(c.cols), mxREAL);
#if defined(TOOLBOX_REFERENCE_DRIVER)
  reference(mxGetPr(plhs[0]), c.data, c.rows, c.cols, c.h0, c.h1, c.L, c.J, c.flag);
#elif defined(TOOLBOX_DRIVER_TARGET)
  on_target(simd::Target::TOOLBOX_DRIVER_TARGET, mxGetPr(plhs[0]), c.data, c.rows, c.cols, c.h0,
            c.h1, c.L, c.J, c.flag);
#else
  widest(mxGetPr(plhs[0]), c.data, c.rows, c.cols, c.h0, c.h1, c.L, c.J, c.flag);
#endif
}

template <SignalDriver reference, SignalDriverOnTarget on_target, SignalDriver widest>
void run_signal_gateway(const WaveletGateway& gateway, int nlhs, mxArray* plhs[], int nrhs,
                        const mxArray* prhs[]) {
  run_driver_gateway<as_image_driver<reference>, as_image_driver_on_target<on_target>,
                     as_image_driver<widest>>(gateway, nlhs, plhs, nrhs, prhs);
}
