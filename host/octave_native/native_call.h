// The entry of a native Octave build: runs a plug-in's mexFunction on the
// arguments of an Octave call and returns its result. Every array the call
// creates and every block it takes belongs to the call until it ends; an
// error raised through mexErrMsgTxt or mexErrMsgIdAndTxt unwinds back here,
// everything is released, and the error is raised in Octave as the MEX
// interface raises a plug-in's errors.
#pragma once

#define TOOLBOX_NATIVE_ADAPTER
#include <octave/oct.h>

#include "mex_interface.h"

using MexEntry = void (*)(int nlhs, native_mex::mxArray* plhs[], int nrhs,
                          const native_mex::mxArray* prhs[]);

octave_value_list run_native_call(const char* name, MexEntry entry, const octave_value_list& args,
                                  int nargout);
