// The entry of a 2-D wavelet plug-in (dyx2, idyx2, adyx2): the common checks,
// the result matrix, and the driver this build runs. Test builds of a plug-in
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

template <ImageDriver reference, ImageDriverOnTarget on_target, ImageDriver widest>
void run_image_gateway(const WaveletGateway& gateway, int nlhs, mxArray* plhs[], int nrhs,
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
