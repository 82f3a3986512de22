// The one header the plug-ins and the gateway layer include to reach their
// host (kernels and drivers know none).
//
// Built for our own host (MEX_OWN_HOST), it declares the calls that host/own
// implements. Built for a real host, it includes that host's mex.h and fills
// in what the host lacks: neither current MATLAB nor Octave has mxErrMsgTxt,
// so it becomes mexErrMsgTxt there.
#pragma once

#if defined(MEX_OWN_HOST)
#include "own/mex_interface.h"
#else
#include "mex.h"
#if !defined(MEX_HOST_HAS_MXERRMSGTXT)
#define mxErrMsgTxt mexErrMsgTxt
#endif
#endif

#if defined(__GNUC__)
#define MEX_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define MEX_EXPORT extern "C"
#endif
