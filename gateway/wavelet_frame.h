// The argument frame shared by the six wavelet gateways. One routine runs the
// checks in their fixed order; a small descriptor holds what differs between
// plug-ins and builds.
#pragma once

#include "../host/mex_api.h"

struct WaveletGateway {
  const char* name;          // the plug-in's name: the component of its error identifiers
  const char* data_name;     // "x" or "w": named in the class and realness messages
  bool two_dimensional;      // 2-D plug-ins take any matrix and check both dimensions
  bool one_argument_check;   // one-argument checkPowerTwo; filters checked before J is read
  bool j_message_via_mex;    // J message through mexErrMsgTxt (dyx) rather than mxErrMsgTxt
};

// What a call that passed every check hands to its driver.
struct WaveletCall {
  const double* data;
  int rows;      // n in 1-D, M in 2-D
  int cols;      // 1 in 1-D, N in 2-D
  const double* h0;
  const double* h1;
  int L;
  int J;
  int flag;
};

// Runs every check in order; the first failure ends the call and never
// returns. Allocates nothing.
WaveletCall check_wavelet_call(const WaveletGateway& gateway, int nlhs, int nrhs,
                               const mxArray* prhs[]);
