// Our own in-process host: array storage, the MEX calls over it, a per-thread
// ledger of mxCalloc blocks and created arrays, and the plug-in loader.
#include "host.h"

#include <dlfcn.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_set>
#include <vector>

// Stores host arrays, builds them for C++ callers and for plug-ins, and runs a plug-in's
// mexFunction with its allocations tracked. Plugin::call swaps in an empty thread-local ledger,
// and the MEX calls the plug-in makes enter their blocks and arrays there. When the entry returns,
// the outputs pass to ArrayPtr; whether it returned or threw a HostError, what is left in the
// ledger is released. Arrays from the make_ functions belong to their ArrayPtr and stay out of the
// ledger. The ledger being per thread, a block has to be freed on the thread that took it.
struct mxArray_own {
  mxClassID cls = mxDOUBLE_CLASS;
  // m is the first dimension and n the product of the others, as mxGetM and
  // mxGetN answer; dims holds every dimension, at least two.
  std::size_t m = 0, n = 0;
  std::vector<mwSize> dims{0, 0};
  bool complex = false;
  bool sparse = false;
  bool mapped = false;
  std::size_t data_bytes = 0;
  // Exactly-sized buffers, so that a read past the data is caught by the
  // address sanitizer.
  unsigned char* re = nullptr;
  unsigned char* im = nullptr;
};

namespace ownhost {
namespace {

// Bytes of one element in one part, real or imaginary. Zero marks a class without numeric storage,
// such as cell or struct, and new_array then allocates no data.
std::size_t element_size(mxClassID cls) {
  switch (cls) {
    case mxDOUBLE_CLASS: case mxINT64_CLASS: case mxUINT64_CLASS: return 8;
    case mxSINGLE_CLASS: case mxINT32_CLASS: case mxUINT32_CLASS: return 4;
    case mxINT16_CLASS: case mxUINT16_CLASS: case mxCHAR_CLASS: return 2;
    case mxINT8_CLASS: case mxUINT8_CLASS: case mxLOGICAL_CLASS: return 1;
    default: return 0;
  }
}

std::size_t checked_count(std::size_t m, std::size_t n) {
  // Dividing the limit avoids the overflow it tests for: with a 64-bit size, m and n of 2^32 give
  // a limit of 2^32 - 1, so m is too large and the call throws. The test for zero guards the
  // division.
  if (n != 0 && m > std::numeric_limits<std::size_t>::max() / n)
    throw std::length_error("host array too large");
  return m * n;
}

// dims padded with 1 to two entries and without the trailing 1s after the
// second, the form in which hosts keep the dimensions of an array.
std::vector<mwSize> normalised(std::vector<mwSize> dims) {
  while (dims.size() < 2) dims.push_back(1);
  while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
  // So {5} becomes {5, 1} and {3, 4, 1, 1} becomes {3, 4}, while the inner 1 of {2, 1, 3} stays.
  return dims;
}

// Keeps m and n in step with dims: {2, 3, 4} gives m = 2 and n = 12. Only the product of the later
// dimensions is checked here; new_array checks the full count when it sizes the data.
void assign_dimensions(mxArray* a, std::vector<mwSize> dims) {
  a->dims = normalised(std::move(dims));
  a->m = a->dims[0];
  a->n = 1;
  for (std::size_t k = 1; k < a->dims.size(); ++k) a->n = checked_count(a->n, a->dims[k]);
}

// For zero bytes the pointer is still not null, so an empty array is known by its data_bytes and
// not by re. The buffer has to be released with delete[].
unsigned char* new_bytes(std::size_t bytes, bool zero = true) {
  auto* p = new unsigned char[bytes];
  if (zero) std::memset(p, 0, bytes);
  return p;
}

void fill_nan(void* p, std::size_t bytes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto* d = static_cast<double*>(p);
  // Only whole doubles are written: of 20 bytes the first 16 become two NaNs and the last 4 stay
  // as they were.
  for (std::size_t i = 0; i < bytes / sizeof(double); ++i) d[i] = nan;
}

// Per-thread record of what the current call has allocated, so that a failed
// call can be cleaned up and a successful one checked for leaks.
struct Ledger {
  // Pointers from std::calloc and std::malloc, to be released with std::free.
  std::unordered_set<void*> blocks;
  // Arrays from the mxCreate routines that no output slot has taken over yet, to be released with
  // destroy.
  std::unordered_set<mxArray*> created;
};
thread_local Ledger ledger;
// Each thread starts with the fill on, whatever another thread has set.
thread_local bool fill_malloc_blocks = true;

// zero: data zero-filled; otherwise left as the allocator hands it out.
mxArray* new_array(mxClassID cls, std::size_t m, std::size_t n, bool complex, bool zero = true) {
  auto a = std::make_unique<mxArray_own>();
  a->cls = cls;
  assign_dimensions(a.get(), {m, n});
  a->complex = complex;
  std::size_t es = element_size(cls);
  // Without an element size re stays null and data_bytes zero, which mxGetScalar answers with 0.
  if (es != 0) {
    // Both products are checked, so later code may compute m * n for such an array without
    // wrapping. A 2 by 3 int16 array gets 12 bytes; data_bytes counts one part, and a complex
    // array has a second buffer of the same size.
    a->data_bytes = checked_count(checked_count(m, n), es);
    a->re = new_bytes(a->data_bytes, zero);
    if (complex) a->im = new_bytes(a->data_bytes, zero);
  }
  return a.release();
}

void destroy(mxArray* a) {
  if (!a) return;
  // Mapped data came from mmap and must go back through munmap. An empty mapped array never had a
  // mapping, so there is nothing to undo.
  if (a->mapped) {
    if (a->data_bytes) munmap(a->re, a->data_bytes);
  } else {
    delete[] a->re;
  }
  delete[] a->im;
  delete a;
}

// HostError owns copies of both texts, so they outlive the caller's local strings while the stack
// unwinds. Null is replaced because a std::string cannot be built from it.
[[noreturn]] void raise(const char* message, Routine r, const char* identifier = nullptr) {
  throw HostError{message ? message : "", r, identifier ? identifier : ""};
}

// The message of an identifier form, formatted as printf formats it.
std::string formatted(const char* format, std::va_list args) {
  if (!format) return {};
  std::va_list again;
  // vsnprintf leaves args unusable, and the text is formatted twice, once to measure and once to
  // write.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  std::string text;
  if (length > 0) {
    // Room for the terminator as well, which the second resize drops again.
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
  return text;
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

// The public headers only declare mxArray, so an ArrayPtr is released through this call, where the
// layout is known and destroy can tell mapped data from heap data.
void ArrayDeleter::operator()(mxArray* a) const { destroy(a); }

ArrayPtr make_real(std::size_t m, std::size_t n, const std::vector<double>& v) {
  ArrayPtr a(new_array(mxDOUBLE_CLASS, m, n, false));
  // Surplus values are ignored and missing ones keep the zeros from new_array: three values for a
  // 2 by 2 matrix leave the last element 0.
  std::size_t count = std::min(v.size(), m * n);
  if (count) std::memcpy(a->re, v.data(), count * sizeof(double));
  return a;
}

ArrayPtr make_column(const std::vector<double>& v) { return make_real(v.size(), 1, v); }
ArrayPtr make_row(const std::vector<double>& v) { return make_real(1, v.size(), v); }
ArrayPtr make_scalar(double v) { return make_real(1, 1, {v}); }

ArrayPtr make_complex(std::size_t m, std::size_t n, const std::vector<double>& re,
                      const std::vector<double>& im) {
  ArrayPtr a(new_array(mxDOUBLE_CLASS, m, n, true));
  // Each part is bounded by its own vector, so a short im leaves zeros in the imaginary part
  // without shortening the real one.
  const std::size_t re_count = std::min(re.size(), m * n);
  const std::size_t im_count = std::min(im.size(), m * n);
  if (re_count) std::memcpy(a->re, re.data(), re_count * sizeof(double));
  if (im_count) std::memcpy(a->im, im.data(), im_count * sizeof(double));
  return a;
}

ArrayPtr make_class(mxClassID cls, std::size_t m, std::size_t n) {
  return ArrayPtr(new_array(cls, m, n, false));
}

ArrayPtr make_sparse(std::size_t m, std::size_t n, std::size_t nnz) {
  auto a = std::make_unique<mxArray_own>();
  assign_dimensions(a.get(), {m, n});
  a->sparse = true;
  // The buffer holds nnz values and not m * n: a 1000 by 1000 matrix with nnz of 5 has 40 bytes.
  // Code that indexes re by element count must therefore rule out sparse arrays first, as
  // real_data does.
  a->data_bytes = nnz * sizeof(double);
  a->re = new_bytes(a->data_bytes);
  return ArrayPtr(a.release());
}

ArrayPtr make_real_mapped(std::size_t m, std::size_t n) {
  auto a = std::make_unique<mxArray_own>();
  assign_dimensions(a.get(), {m, n});
  a->mapped = true;
  a->data_bytes = checked_count(checked_count(m, n), sizeof(double));
  // mmap refuses a length of zero, so an empty matrix keeps a null re. Anonymous pages read as
  // zero, which matches the zero-filled arrays of make_real.
  if (a->data_bytes) {
    void* p = mmap(nullptr, a->data_bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    a->re = static_cast<unsigned char*>(p);
  }
  return ArrayPtr(a.release());
}

void set_dimensions(mxArray* a, const std::vector<std::size_t>& dims) {
  std::size_t count = 1;
  for (std::size_t d : dims) count = checked_count(count, d);
  // Only the shape may change, since the buffer is kept: a 2 by 6 array may become 3 by 4, but not
  // 3 by 5.
  if (count != checked_count(a->m, a->n)) throw std::invalid_argument("set_dimensions: element count changes");
  const auto form = normalised({dims.begin(), dims.end()});
  // Tested on the normalised form, so that a sparse array accepts {3, 4, 1}, which is still a
  // matrix.
  if (a->sparse && form.size() > 2) throw std::invalid_argument("set_dimensions: a sparse array has two dimensions");
  assign_dimensions(a, form);
}

std::vector<std::size_t> dimensions(const mxArray* a) { return {a->dims.begin(), a->dims.end()}; }

std::span<double> real_data(mxArray* a) {
  // Other classes and sparse arrays do not hold m * n doubles in re, so they give an empty span.
  // For a complex array the span covers the real part only.
  if (a->cls != mxDOUBLE_CLASS || a->sparse) return {};
  return {reinterpret_cast<double*>(a->re), a->m * a->n};
}

std::span<const double> real_data(const mxArray* a) {
  return real_data(const_cast<mxArray*>(a));
}

// Copies the data, so the result stays valid after the array is gone.
std::vector<double> values(const mxArray* a) {
  auto s = real_data(a);
  return {s.begin(), s.end()};
}

// Inside a plug-in call this counts that call's blocks only, because Plugin::call has put the
// caller's ledger aside.
std::size_t live_blocks() { return ledger.blocks.size(); }

void set_fill_malloc_blocks(bool fill) { fill_malloc_blocks = fill; }

Plugin::Plugin(const std::string& path) {
  // RTLD_NOW resolves the plug-in's undefined symbols here, so a missing host routine fails the
  // load and not a later call. RTLD_LOCAL keeps its exports, mexFunction among them, from serving
  // libraries loaded later.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw std::runtime_error(std::string("cannot load plug-in: ") + dlerror());
  entry_ = reinterpret_cast<Entry>(dlsym(handle_, "mexFunction"));
  if (!entry_) throw std::runtime_error("plug-in exports no mexFunction: " + path);
}

// Addresses obtained from symbol must not be used once the Plugin is gone.
Plugin::~Plugin() {
  if (handle_) dlclose(handle_);
}

void* Plugin::symbol(const char* name) const { return dlsym(handle_, name); }

CallResult Plugin::call(int nlhs, const std::vector<const mxArray*>& inputs) const {
  // A fresh ledger for the call; whatever the caller had is kept aside.
  Ledger outer = std::move(ledger);
  // A moved-from set has no promised contents, so the ledger is emptied explicitly.
  ledger = Ledger{};

  CallResult result;
  // The host always hands over at least one output slot, as MATLAB does for ans.
  std::vector<mxArray*> plhs(static_cast<std::size_t>(std::max(nlhs, 1)), nullptr);
  try {
    // nlhs is passed on unchanged: a plug-in called with 0 sees 0, yet may still write its first
    // slot.
    entry_(nlhs, plhs.data(), static_cast<int>(inputs.size()),
           const_cast<const mxArray**>(inputs.data()));
    result.ok = true;
  } catch (const HostError& e) {
    result.message = e.message;
    result.routine = e.routine;
    result.identifier = e.identifier;
  }

  // After an error the outputs stay empty, and arrays the plug-in had already put in plhs are
  // still in the ledger, so the sweep below destroys them.
  if (result.ok) {
    for (mxArray* a : plhs) {
      // Taken out of the ledger before the sweep, or an array now owned by an ArrayPtr would be
      // destroyed twice. A slot left null erases nothing and is kept, so that outputs line up with
      // the slots.
      ledger.created.erase(a);
      result.outputs.emplace_back(a);
    }
  }
  // Like a real host: arrays not handed back and blocks not freed are
  // released when the call ends.
  for (mxArray* a : ledger.created) destroy(a);
  // Counted before the blocks are released, so the caller can still learn of a leak.
  result.unfreed_blocks = ledger.blocks.size();
  for (void* b : ledger.blocks) std::free(b);
  // Also discards the call's own entries, whose pointers are dangling by now.
  ledger = std::move(outer);
  return result;
}

}  // namespace ownhost

using ownhost::raise;
using ownhost::Routine;

extern "C" {

mwSize mxGetM(const mxArray* a) { return a->m; }
mwSize mxGetN(const mxArray* a) { return a->n; }
mwSize mxGetNumberOfDimensions(const mxArray* a) { return a->dims.size(); }
// Points into the array's own dims, so it holds only until the array is reshaped or destroyed.
const mwSize* mxGetDimensions(const mxArray* a) { return a->dims.data(); }
mwSize mxGetNumberOfElements(const mxArray* a) { return a->m * a->n; }
bool mxIsComplex(const mxArray* a) { return a->complex; }
// Looks at the class alone: complex and sparse doubles answer true as well.
bool mxIsDouble(const mxArray* a) { return a->cls == mxDOUBLE_CLASS; }
bool mxIsSparse(const mxArray* a) { return a->sparse; }
bool mxIsLogical(const mxArray* a) { return a->cls == mxLOGICAL_CLASS; }
bool mxIsChar(const mxArray* a) { return a->cls == mxCHAR_CLASS; }

// The integer classes must stay contiguous in mxClassID for this range test to hold.
bool mxIsNumeric(const mxArray* a) {
  return a->cls == mxDOUBLE_CLASS || a->cls == mxSINGLE_CLASS ||
         (a->cls >= mxINT8_CLASS && a->cls <= mxUINT64_CLASS);
}

double mxGetScalar(const mxArray* a) {
  if (!a->re || a->data_bytes == 0) return 0.0;
  const unsigned char* p = a->re;
  // memcpy reads the first element without assuming a double behind the byte pointer; the
  // argument's type sets the width. 64-bit integers beyond 2^53 may be rounded in the conversion.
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

// The cast changes no data: only for double arrays do the bytes behind it form doubles.
double* mxGetPr(const mxArray* a) { return reinterpret_cast<double*>(a->re); }
double* mxGetPi(const mxArray* a) { return reinterpret_cast<double*>(a->im); }

mxArray* mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity c) {
  mxArray* a = nullptr;
  try {
    a = ownhost::new_array(mxDOUBLE_CLASS, m, n, c == mxCOMPLEX);
  } catch (const std::exception&) {
    // Too large a size and exhausted memory both end here, so no standard exception from the
    // allocation travels into the plug-in.
    raise("Out of memory.", Routine::host);
  }
  ownhost::ledger.created.insert(a);
  return a;
}

mxArray* mxCreateNumericArray(mwSize ndim, const mwSize* dims, mxClassID cls, mxComplexity c) {
  mxArray* a = nullptr;
  try {
    std::vector<mwSize> all(dims, dims + ndim);
    while (all.size() < 2) all.push_back(1);
    std::size_t rest = 1;
    // Dimensions 2, 3 and 4 give rest = 12, so the data is allocated as 2 by 12 before the full
    // list is assigned.
    for (std::size_t k = 1; k < all.size(); ++k) rest = ownhost::checked_count(rest, all[k]);
    a = ownhost::new_array(cls, all[0], rest, c == mxCOMPLEX);
    ownhost::assign_dimensions(a, all);  // the same count: cannot throw
  } catch (const std::exception&) {
    raise("Out of memory.", Routine::host);
  }
  ownhost::ledger.created.insert(a);
  return a;
}

mxArray* mxCreateUninitNumericMatrix(mwSize m, mwSize n, mxClassID cls, mxComplexity c) {
  mxArray* a = nullptr;
  try {
    a = ownhost::new_array(cls, m, n, c == mxCOMPLEX, false);
    // Only double data is filled; other classes keep whatever the allocator left, even with the
    // fill on.
    if (ownhost::fill_malloc_blocks && cls == mxDOUBLE_CLASS) {
      ownhost::fill_nan(a->re, a->data_bytes);
      if (a->im) ownhost::fill_nan(a->im, a->data_bytes);
    }
  } catch (const std::exception&) {
    raise("Out of memory.", Routine::host);
  }
  ownhost::ledger.created.insert(a);
  return a;
}

void* mxCalloc(mwSize count, mwSize size) {
  // Asking for at least one byte makes null a sure sign of failure, and even an empty request gets
  // a pointer of its own to track.
  void* p = std::calloc(count ? count : 1, size ? size : 1);
  if (!p) raise("Out of memory.", Routine::host);
  ownhost::ledger.blocks.insert(p);
  return p;
}

void* mxMalloc(mwSize bytes) {
  void* p = std::malloc(bytes ? bytes : 1);
  if (!p) raise("Out of memory.", Routine::host);
  // Filled by the requested size, so a block of under 8 bytes gets no NaN at all.
  if (ownhost::fill_malloc_blocks) ownhost::fill_nan(p, bytes);
  ownhost::ledger.blocks.insert(p);
  return p;
}

void mxFree(void* block) {
  if (!block) return;
  // Erasing first means that a second mxFree of the same block, or one of a block taken before the
  // current call, raises here and does not reach std::free.
  if (ownhost::ledger.blocks.erase(block) == 0) raise("mxFree of an unknown block", Routine::host);
  std::free(block);
}

void mexErrMsgTxt(const char* message) { raise(message, Routine::mexErrMsgTxt); }
void mxErrMsgTxt(const char* message) { raise(message, Routine::mxErrMsgTxt); }

void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string message = ownhost::formatted(format, args);
  va_end(args);
  // raise copies the text before unwinding destroys message, and va_end stands above because
  // nothing after this line runs.
  raise(message.c_str(), Routine::mexErrMsgTxt, identifier);
}

void mxErrMsgIdAndTxt(const char* identifier, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string message = ownhost::formatted(format, args);
  va_end(args);
  // Records the same routine as mxErrMsgTxt; a non-empty identifier is what tells the two apart.
  raise(message.c_str(), Routine::mxErrMsgTxt, identifier);
}

}  // extern "C"
