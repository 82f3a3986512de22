// The MEX calls of the gateways, for the native Octave build: implemented in
// host/octave_native/adapter.cpp over Octave's own arrays (octave_value,
// NDArray), so that a plug-in built as an Octave extension reads its inputs
// where Octave keeps them and creates its result as an Octave array that is
// returned as it is. Written for this project; plug-ins reach it only through
// host/mex_api.h. These are C++ functions in a namespace of their own, hidden
// in each extension, so they never meet the MEX types and calls of Octave's
// own library; the gateways, which include no Octave header, see them through
// the using-directive at the end.
#pragma once

#include <cstddef>

namespace native_mex {

struct mxArray_native;
typedef struct mxArray_native mxArray;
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

// Dimensions as MEX reports them: rows, and the product of every further
// dimension as columns.
mwSize mxGetM(const mxArray* a);
mwSize mxGetN(const mxArray* a);
mwSize mxGetNumberOfElements(const mxArray* a);
// Every dimension, as Octave keeps them (two or more).
mwSize mxGetNumberOfDimensions(const mxArray* a);
const mwSize* mxGetDimensions(const mxArray* a);
bool mxIsComplex(const mxArray* a);
bool mxIsDouble(const mxArray* a);
bool mxIsSparse(const mxArray* a);
bool mxIsNumeric(const mxArray* a);
bool mxIsLogical(const mxArray* a);
bool mxIsChar(const mxArray* a);
// The first element as a double (real part; for a sparse array the first
// stored value, 0 when none is stored); 0 for an empty array.
double mxGetScalar(const mxArray* a);
// The real doubles of a full double array, column-major (for a complex one,
// its real part, copied once per call); null for any other array.
double* mxGetPr(const mxArray* a);
// The imaginary part of a complex full double array (copied once per call);
// null for any other array.
double* mxGetPi(const mxArray* a);
// Double results: zero-filled, or with contents undefined until written. A
// complex result (mxCreateDoubleMatrix with mxCOMPLEX) keeps its two parts
// apart while the call writes them and is joined into Octave's complex array
// when the call returns.
mxArray* mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity c);
mxArray* mxCreateUninitNumericMatrix(mwSize m, mwSize n, mxClassID cls, mxComplexity c);
// A zero-filled real double array of ndim ≥ 1 dimensions.
mxArray* mxCreateNumericArray(mwSize ndim, const mwSize* dims, mxClassID cls, mxComplexity c);
// Blocks held by the call and released when it ends, however it ends.
void* mxCalloc(mwSize count, mwSize size);
void* mxMalloc(mwSize bytes);
void mxFree(void* block);
// End the call with an error shown as Octave shows a MEX plug-in's:
// "<name>: <message>", with the identifier if one is given.
[[noreturn]] void mexErrMsgTxt(const char* message);
[[noreturn]] void mxErrMsgTxt(const char* message);
[[noreturn]] void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

}  // namespace native_mex

// The adapter and the extension's entry, which also see Octave's headers,
// name these by their namespace.
#if !defined(TOOLBOX_NATIVE_ADAPTER)
using namespace native_mex;
#endif
