// The one header the plug-ins and the gateway layer include to reach their
// host (kernels and drivers know none).
//
// Built for our own host (MEX_OWN_HOST), it declares the calls that host/own
// implements; built as a native Octave extension (MEX_OCTAVE_NATIVE), the
// calls that host/octave_native implements over Octave's own arrays. Built
// for a real host's MEX interface, it includes that host's mex.h and fills in
// what the host lacks: neither current MATLAB nor Octave has mxErrMsgTxt, so
// it becomes mexErrMsgTxt there.
//
// mxErrMsgIdAndTxt, the identifier-carrying form of mxErrMsgTxt, exists in
// our own host only, which records which of the two routines ended a call;
// every other host raises it as mexErrMsgIdAndTxt.
#pragma once

#if defined(MEX_OWN_HOST)
#include "own/mex_interface.h"
#elif defined(MEX_OCTAVE_NATIVE)
#include "octave_native/mex_interface.h"
#else
#include "mex.h"
#if !defined(MEX_HOST_HAS_MXERRMSGTXT)
#define mxErrMsgTxt mexErrMsgTxt
#endif
#endif

#if !defined(MEX_OWN_HOST)
#define mxErrMsgIdAndTxt mexErrMsgIdAndTxt
#endif

#if defined(MEX_OCTAVE_NATIVE)
// The extension's own entry calls mexFunction; Octave looks for another symbol.
#define MEX_EXPORT extern "C"
#elif defined(_WIN32)
// A DLL exports only what is marked so: the entry and nothing else.
#define MEX_EXPORT extern "C" __declspec(dllexport)
#elif defined(__GNUC__)
#define MEX_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define MEX_EXPORT extern "C"
#endif
