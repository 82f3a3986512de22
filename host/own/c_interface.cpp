// Our own host's MEX calls (mex_interface.h) over its arrays, and its error
// routines, which end a call by throwing a HostError to the loader.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "array_model.h"
#include "host.h"

namespace ownhost {
namespace {

// Answers a plug-in's queries from the fields of an array and gives it new arrays and blocks,
// entering each one in the ledger. That entry lets Plugin::call release what a plug-in leaves
// behind and lets mxFree refuse a pointer it does not know. Failed allocations and the error
// routines meet in raise, which copies its texts into the thrown HostError, so a caller may pass
// the characters of a local string; a null text becomes an empty one.
[[noreturn]] void raise(const char* message, Routine r, const char* identifier = nullptr) {
  throw HostError{message ? message : "", r, identifier ? identifier : ""};
}

// The message of an identifier form, formatted as printf formats it.
std::string formatted(const char* format, std::va_list args) {
  if (!format) return {};
  std::va_list again;
  // The measuring pass uses up args, so the copy for the writing pass has to be taken before it.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  std::string text;
  // The buffer gets one byte more for the terminator vsnprintf writes: a text of 4 characters is
  // written into 5 bytes and then cut back to 4. A length of zero, or a negative one for a failed
  // conversion, leaves the text empty.
  if (length > 0) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
  return text;
}

// A created array, entered in the call's ledger; the host's own error when
// the array cannot be had.
template <typename Make>
mxArray* created(Make make) {
  // Only make runs inside the try, so a standard exception from it reaches the plug-in as a
  // HostError, and the array enters the ledger once it is complete.
  mxArray* a = nullptr;
  try {
    a = make();
  } catch (const std::exception&) {
    raise("Out of memory.", Routine::host);
  }
  model::ledger().created.insert(a);
  return a;
}

}  // namespace

const char* routine_name(Routine r) {
  switch (r) {
    case Routine::mexErrMsgTxt: return "mexErrMsgTxt";
    case Routine::mxErrMsgTxt: return "mxErrMsgTxt";
    case Routine::host: return "host";
    default: return "none";
  }
}

}  // namespace ownhost

using ownhost::raise;
using ownhost::Routine;
namespace model = ownhost::model;

extern "C" {

mwSize mxGetM(const mxArray* a) { return a->m; }
mwSize mxGetN(const mxArray* a) { return a->n; }
mwSize mxGetNumberOfDimensions(const mxArray* a) { return a->dims.size(); }
const mwSize* mxGetDimensions(const mxArray* a) { return a->dims.data(); }
mwSize mxGetNumberOfElements(const mxArray* a) { return a->m * a->n; }
bool mxIsComplex(const mxArray* a) { return a->complex; }
// Also true for complex and sparse doubles, so a caller that needs full real data has to ask
// mxIsComplex and mxIsSparse as well.
bool mxIsDouble(const mxArray* a) { return a->cls == mxDOUBLE_CLASS; }
bool mxIsSparse(const mxArray* a) { return a->sparse; }
bool mxIsLogical(const mxArray* a) { return a->cls == mxLOGICAL_CLASS; }
bool mxIsChar(const mxArray* a) { return a->cls == mxCHAR_CLASS; }

// The range test leans on the order of mxClassID, where the integer classes run unbroken from
// mxINT8_CLASS to mxUINT64_CLASS; logical and char arrays do not count as numeric.
bool mxIsNumeric(const mxArray* a) {
  return a->cls == mxDOUBLE_CLASS || a->cls == mxSINGLE_CLASS ||
         (a->cls >= mxINT8_CLASS && a->cls <= mxUINT64_CLASS);
}

double mxGetScalar(const mxArray* a) {
  if (!a->re || a->data_bytes == 0) return 0.0;
  const unsigned char* p = a->re;
  // The argument serves only for its type, which sets how many bytes are copied from the first
  // element.
  auto load = [p](auto v) {
    std::memcpy(&v, p, sizeof v);
    return static_cast<double>(v);
  };
  switch (a->cls) {
    case mxDOUBLE_CLASS: return load(double{});
    case mxSINGLE_CLASS: return load(float{});
    case mxINT8_CLASS: return load(std::int8_t{});
    case mxUINT8_CLASS: case mxLOGICAL_CLASS: return load(std::uint8_t{});
    case mxINT16_CLASS: return load(std::int16_t{});
    case mxUINT16_CLASS: case mxCHAR_CLASS: return load(std::uint16_t{});
    case mxINT32_CLASS: return load(std::int32_t{});
    case mxUINT32_CLASS: return load(std::uint32_t{});
    case mxINT64_CLASS: return load(std::int64_t{});
    case mxUINT64_CLASS: return load(std::uint64_t{});
    default: return 0.0;
  }
}

double* mxGetPr(const mxArray* a) { return reinterpret_cast<double*>(a->re); }
double* mxGetPi(const mxArray* a) { return reinterpret_cast<double*>(a->im); }

mxArray* mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity c) {
  return ownhost::created([&] { return model::new_array(mxDOUBLE_CLASS, m, n, c == mxCOMPLEX); });
}

mxArray* mxCreateNumericArray(mwSize ndim, const mwSize* dims, mxClassID cls, mxComplexity c) {
  return ownhost::created([&] {
    std::vector<mwSize> all(dims, dims + ndim);
    while (all.size() < 2) all.push_back(1);
    // For dimensions 2, 3 and 4 rest becomes 12: the array is made as 2 by 12 and then given its
    // three dimensions.
    std::size_t rest = 1;
    for (std::size_t k = 1; k < all.size(); ++k) rest = model::checked_count(rest, all[k]);
    mxArray* a = model::new_array(cls, all[0], rest, c == mxCOMPLEX);
    model::assign_dimensions(a, all);  // the same count: cannot throw
    return a;
  });
}

mxArray* mxCreateUninitNumericMatrix(mwSize m, mwSize n, mxClassID cls, mxComplexity c) {
  return ownhost::created([&] {
    mxArray* a = model::new_array(cls, m, n, c == mxCOMPLEX, false);
    if (model::fill_malloc_blocks() && cls == mxDOUBLE_CLASS) {
      model::fill_nan(a->re, a->data_bytes);
      if (a->im) model::fill_nan(a->im, a->data_bytes);
    }
    return a;
  });
}

void* mxCalloc(mwSize count, mwSize size) {
  // A zero count or size is raised to 1, so a null result can only mean that the request failed.
  void* p = std::calloc(count ? count : 1, size ? size : 1);
  if (!p) raise("Out of memory.", Routine::host);
  model::ledger().blocks.insert(p);
  return p;
}

void* mxMalloc(mwSize bytes) {
  void* p = std::malloc(bytes ? bytes : 1);
  if (!p) raise("Out of memory.", Routine::host);
  if (model::fill_malloc_blocks()) model::fill_nan(p, bytes);
  model::ledger().blocks.insert(p);
  return p;
}

void mxFree(void* block) {
  if (!block) return;
  // The erase is also the lookup: a pointer missing from this thread's ledger raises before it can
  // reach std::free.
  if (model::ledger().blocks.erase(block) == 0) raise("mxFree of an unknown block", Routine::host);
  std::free(block);
}

void mexErrMsgTxt(const char* message) { raise(message, Routine::mexErrMsgTxt); }
void mxErrMsgTxt(const char* message) { raise(message, Routine::mxErrMsgTxt); }

void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string message = ownhost::formatted(format, args);
  // va_end has to come before raise, which does not return.
  va_end(args);
  raise(message.c_str(), Routine::mexErrMsgTxt, identifier);
}

void mxErrMsgIdAndTxt(const char* identifier, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string message = ownhost::formatted(format, args);
  va_end(args);
  raise(message.c_str(), Routine::mxErrMsgTxt, identifier);
}

}  // extern "C"
