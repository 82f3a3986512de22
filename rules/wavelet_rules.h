// The argument rules shared by the six wavelet plug-ins. One function runs
// the checks in their fixed order; a small descriptor, data only, holds what
// differs between plug-ins and builds.
#pragma once

#include "call_description.h"

namespace waveletops {

struct WaveletGateway {
  const char* name;         // the plug-in's name: the component of its error identifiers
  const char* data_name;    // "x" or "w": named in the class and realness messages
  bool two_dimensional;     // 2-D plug-ins take any matrix and check both dimensions
  bool one_argument_check;  // one-argument checkPowerTwo; filters checked before J is read
  bool j_message_via_mex;   // J message through mexErrMsgTxt (dyx) rather than mxErrMsgTxt
};

// Every wavelet plug-in takes data, h0, h1, J and flag (J and flag read as
// scalars) and gives one output.
inline constexpr CallShape kWaveletShape{5, 1, 1u << 3 | 1u << 4};

// What a call that passed every check hands to its driver; its result is
// rows × cols.
struct WaveletCall {
  const double* data;
  int rows;  // n in 1-D, M in 2-D
  int cols;  // 1 in 1-D, N in 2-D
  const double* h0;
  const double* h1;
  int L;
  int J;
  int flag;
};

Ruling<WaveletCall> wavelet_rules(const WaveletGateway& gateway, const CallDescription& call);

}  // namespace waveletops
