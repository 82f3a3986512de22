// The host calls of our own in-process host: the subset of the MEX interface
// the plug-ins use, plus the class queries the gateways need to refuse arrays
// that are not full doubles. Written for this project; plug-ins reach it only
// through host/mex_api.h.
#pragma once

#include <cstddef>

#if defined(_WIN32)
// The host's DLL exports every routine of its own (MinGW's automatic export:
// nothing in it is marked).
#define OWNHOST_API
#define OWNHOST_PRINTF(string_index, first_to_check) \
  __attribute__((format(gnu_printf, string_index, first_to_check)))
#elif defined(__GNUC__)
#define OWNHOST_API __attribute__((visibility("default")))
#define OWNHOST_PRINTF(string_index, first_to_check) \
  __attribute__((format(printf, string_index, first_to_check)))
#else
#define OWNHOST_API
#define OWNHOST_PRINTF(string_index, first_to_check)
#endif

extern "C" {

struct mxArray_own;
typedef struct mxArray_own mxArray;
typedef std::size_t mwSize;

typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

typedef enum {
  mxUNKNOWN_CLASS = 0,
  mxCELL_CLASS,
  mxSTRUCT_CLASS,
  mxLOGICAL_CLASS,
  mxCHAR_CLASS,
  mxVOID_CLASS,
  mxDOUBLE_CLASS,
  mxSINGLE_CLASS,
  mxINT8_CLASS,
  mxUINT8_CLASS,
  mxINT16_CLASS,
  mxUINT16_CLASS,
  mxINT32_CLASS,
  mxUINT32_CLASS,
  mxINT64_CLASS,
  mxUINT64_CLASS,
  mxFUNCTION_CLASS
} mxClassID;

OWNHOST_API mwSize mxGetM(const mxArray* a);
OWNHOST_API mwSize mxGetN(const mxArray* a);  // the product of every dimension after the first
OWNHOST_API mwSize mxGetNumberOfDimensions(const mxArray* a);  // 2 or more
OWNHOST_API const mwSize* mxGetDimensions(const mxArray* a);
OWNHOST_API mwSize mxGetNumberOfElements(const mxArray* a);
OWNHOST_API bool mxIsComplex(const mxArray* a);
OWNHOST_API bool mxIsDouble(const mxArray* a);
OWNHOST_API bool mxIsSparse(const mxArray* a);
OWNHOST_API bool mxIsNumeric(const mxArray* a);
OWNHOST_API bool mxIsLogical(const mxArray* a);
OWNHOST_API bool mxIsChar(const mxArray* a);
OWNHOST_API double mxGetScalar(const mxArray* a);
OWNHOST_API double* mxGetPr(const mxArray* a);
// The imaginary part of a complex double array; null for a real one.
OWNHOST_API double* mxGetPi(const mxArray* a);
OWNHOST_API mxArray* mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity c);
OWNHOST_API mxArray* mxCreateNumericArray(mwSize ndim, const mwSize* dims, mxClassID cls,
                                          mxComplexity c);
// Contents undefined: this host fills double data with quiet NaNs, as it does
// mxMalloc blocks, unless that fill is turned off (host.h).
OWNHOST_API mxArray* mxCreateUninitNumericMatrix(mwSize m, mwSize n, mxClassID cls,
                                                 mxComplexity c);
OWNHOST_API void* mxCalloc(mwSize count, mwSize size);
OWNHOST_API void* mxMalloc(mwSize bytes);
OWNHOST_API void mxFree(void* block);
// The error routines end the call; the host records which routine it was,
// the message and the identifier (empty for the two without one). The
// identifier forms format their message as printf does. mxErrMsgIdAndTxt is
// this host's own: the identifier form of mxErrMsgTxt, which real hosts
// raise as mexErrMsgIdAndTxt.
[[noreturn]] OWNHOST_API void mexErrMsgTxt(const char* message);
[[noreturn]] OWNHOST_API void mxErrMsgTxt(const char* message);
[[noreturn]] OWNHOST_API void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...)
    OWNHOST_PRINTF(2, 3);
[[noreturn]] OWNHOST_API void mxErrMsgIdAndTxt(const char* identifier, const char* format, ...)
    OWNHOST_PRINTF(2, 3);

}  // extern "C"
