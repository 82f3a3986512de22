// mexVersion, exported by the builds whose hosts ask for it.
#include "mex_api.h"

MEX_EXPORT const char* mexVersion() { return "MATLAB R14 native"; }
