// The Octave entry of one plug-in's native build, compiled once per plug-in
// with TOOLBOX_PLUGIN_NAME set to its name: the function Octave calls, with
// the plug-in's help text, running the plug-in's mexFunction through the
// adapter.
#include "native_call.h"
#include "plugin_help.h"

extern "C" void mexFunction(int nlhs, native_mex::mxArray* plhs[], int nrhs,
                            const native_mex::mxArray* prhs[]);

#define TOOLBOX_TEXT(x) #x
#define TOOLBOX_NAME_TEXT(x) TOOLBOX_TEXT(x)
// One level of indirection, so that DEFUN_DLD sees the plug-in's name.
#define TOOLBOX_DEFUN(name) DEFUN_DLD(name, args, nargout, kHelpText)

TOOLBOX_DEFUN(TOOLBOX_PLUGIN_NAME) {
  return run_native_call(TOOLBOX_NAME_TEXT(TOOLBOX_PLUGIN_NAME), mexFunction, args, nargout);
}
