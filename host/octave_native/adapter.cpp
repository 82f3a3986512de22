// The MEX calls over Octave's own arrays, for the native Octave build.
//
// Inputs are views of the octave_values Octave passes: their doubles are read
// where Octave keeps them. A result is an NDArray over memory taken from the
// allocator of Octave's own arrays without a fill, and is handed back to
// Octave as that NDArray: no copy. Everything a call creates or takes is held
// by the call's arena, which releases it when the call ends; a failing check
// throws through the gateway back to run_native_call, where the arena is
// already gone before Octave's error is raised.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "native_call.h"

namespace native_mex {

struct mxArray_native {
  octave_value value;       // an input as Octave holds it (undefined for a result)
  mutable NDArray real;     // the doubles mxGetPr hands out, once read; a result's data
  mutable bool have_real = false;
  mutable NDArray imag;     // the imaginary part mxGetPi hands out; a complex result's
  mutable bool have_imag = false;
  bool result = false;      // created by the call: returned as an octave_value of real
  mwSize m = 0, n = 0;      // rows, and the product of the further dimensions
  std::vector<mwSize> dims;  // every dimension
};

namespace {

// What the error routines throw: caught only by run_native_call.
struct NativeError {
  std::string identifier;
  std::string message;
};

// Everything one call owns. Calls do not nest, but the arena of an outer one
// is kept aside and put back all the same.
struct CallArena {
  std::vector<std::unique_ptr<mxArray_native>> arrays;  // inputs and created arrays
  std::vector<void*> blocks;                            // mxCalloc and mxMalloc blocks
  CallArena* outer = nullptr;

  CallArena();
  ~CallArena();
  CallArena(const CallArena&) = delete;
  CallArena& operator=(const CallArena&) = delete;
};

// The arena of the call running on this thread: the per-call state a host
// keeps, here kept by the adapter that plays the host's part.
thread_local CallArena* current_arena = nullptr;

CallArena::CallArena() : outer(current_arena) { current_arena = this; }

CallArena::~CallArena() {
  for (void* block : blocks) std::free(block);
  current_arena = outer;
}

CallArena& arena() {
  // Only reached from a plug-in running inside run_native_call.
  if (current_arena == nullptr) std::abort();
  return *current_arena;
}

mxArray_native* hold(std::unique_ptr<mxArray_native> a) {
  CallArena& call = arena();
  call.arrays.push_back(std::move(a));
  return call.arrays.back().get();
}

void set_dimensions(mxArray_native& a, const dim_vector& dims) {
  a.dims.assign(static_cast<std::size_t>(dims.ndims()), 0);
  for (int k = 0; k < dims.ndims(); ++k)
    a.dims[static_cast<std::size_t>(k)] = static_cast<mwSize>(dims(k));
  a.m = dims.ndims() > 0 ? a.dims[0] : 0;
  mwSize n = 1;
  for (int k = 1; k < dims.ndims(); ++k) n *= a.dims[static_cast<std::size_t>(k)];
  a.n = n;
}

// The allocator type of Octave's own double arrays, so that a result's
// memory is released by Octave exactly as it was taken.
template <typename T, typename A>
A allocator_of(const Array<T, A>*);
using DoubleAllocator = decltype(allocator_of(static_cast<const Array<double>*>(nullptr)));
using DoubleAllocatorTraits = std::allocator_traits<DoubleAllocator>;

// An m × n double array whose elements are left as the allocator hands them
// out: the NDArray takes ownership of the memory without constructing (and
// so without zeroing) its elements.
NDArray unfilled_array(const std::vector<mwSize>& dims) {
  constexpr auto max_index = static_cast<mwSize>(std::numeric_limits<octave_idx_type>::max());
  mwSize count = 1;
  for (mwSize d : dims) {
    if (d > max_index || (d != 0 && count > max_index / d)) throw std::bad_alloc();
    count *= d;
  }
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(double)) throw std::bad_alloc();
  dim_vector shape = dim_vector::alloc(static_cast<int>(dims.size()));
  for (std::size_t k = 0; k < dims.size(); ++k)
    shape(static_cast<int>(k)) = static_cast<octave_idx_type>(dims[k]);
  DoubleAllocator allocator;
  double* data = DoubleAllocatorTraits::allocate(allocator, count);
  try {
    return NDArray(Array<double>(data, shape, allocator));
  } catch (...) {
    DoubleAllocatorTraits::deallocate(allocator, data, static_cast<std::size_t>(count));
    throw;
  }
}

mxArray* create_result(std::vector<mwSize> dims, bool zero) {
  while (dims.size() < 2) dims.push_back(1);
  auto a = std::make_unique<mxArray_native>();
  NDArray data = unfilled_array(dims);
  const auto count = static_cast<std::size_t>(data.numel());
  if (zero && count != 0) std::memset(data.fortran_vec(), 0, count * sizeof(double));
  a->m = dims[0];
  a->n = 1;
  for (std::size_t k = 1; k < dims.size(); ++k) a->n *= dims[k];
  a->dims = std::move(dims);
  a->real = data;
  a->have_real = true;
  // The octave_value is made when the call returns: made now, a 1 × 1 array
  // would become a scalar holding its element's value before the write.
  a->result = true;
  return hold(std::move(a));
}

void* remember(void* block) {
  if (block == nullptr) throw std::bad_alloc();
  CallArena& call = arena();
  try {
    call.blocks.push_back(block);
  } catch (...) {
    std::free(block);
    throw;
  }
  return block;
}

}  // namespace

// The calls, as mex_interface.h declares them.

mwSize mxGetM(const mxArray* a) { return a->m; }
mwSize mxGetN(const mxArray* a) { return a->n; }
mwSize mxGetNumberOfDimensions(const mxArray* a) { return a->dims.size(); }
const mwSize* mxGetDimensions(const mxArray* a) { return a->dims.data(); }
mwSize mxGetNumberOfElements(const mxArray* a) { return static_cast<mwSize>(a->value.numel()); }
bool mxIsComplex(const mxArray* a) { return a->value.iscomplex(); }
bool mxIsDouble(const mxArray* a) { return a->value.class_name() == "double"; }
bool mxIsSparse(const mxArray* a) { return a->value.issparse(); }
bool mxIsNumeric(const mxArray* a) { return a->value.isnumeric(); }
bool mxIsLogical(const mxArray* a) { return a->value.class_name() == "logical"; }
bool mxIsChar(const mxArray* a) { return a->value.class_name() == "char"; }

double mxGetScalar(const mxArray* a) {
  const octave_value& v = a->value;
  if (v.numel() == 0) return 0.0;
  if (v.issparse()) {
    if (v.nnz() == 0) return 0.0;
    if (v.islogical()) return 1.0;
    if (v.iscomplex()) return v.sparse_complex_matrix_value().data(0).real();
    return v.sparse_matrix_value().data(0);
  }
  if (!(v.isnumeric() || v.islogical() || v.is_string())) return 0.0;
  const octave_value first = v.fast_elem_extract(0);
  // Forced: the first element is wanted, as a double, whatever the class.
  if (first.is_defined()) return first.double_value(true);
  return v.array_value(true)(0);
}

double* mxGetPr(const mxArray* a) {
  if (!a->have_real) {
    const octave_value& v = a->value;
    if (v.class_name() != "double" || v.issparse()) return nullptr;
    // A real array's own storage; the real part of a complex one, whose
    // storage holds real and imaginary parts side by side, copied once.
    a->real = v.iscomplex() ? real(v.complex_array_value()) : v.array_value();
    a->have_real = true;
  }
  return const_cast<double*>(a->real.data());
}

double* mxGetPi(const mxArray* a) {
  if (!a->have_imag) {
    const octave_value& v = a->value;
    if (a->result || v.class_name() != "double" || v.issparse() || !v.iscomplex()) return nullptr;
    a->imag = imag(v.complex_array_value());
    a->have_imag = true;
  }
  return const_cast<double*>(a->imag.data());
}

mxArray* mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity c) {
  mxArray* a = create_result({m, n}, true);
  if (c == mxCOMPLEX) {
    NDArray part = unfilled_array(a->dims);
    const auto count = static_cast<std::size_t>(part.numel());
    if (count != 0) std::memset(part.fortran_vec(), 0, count * sizeof(double));
    a->imag = part;
    a->have_imag = true;
  }
  return a;
}

mxArray* mxCreateUninitNumericMatrix(mwSize m, mwSize n, mxClassID cls, mxComplexity c) {
  if (cls != mxDOUBLE_CLASS || c != mxREAL)
    throw std::invalid_argument("the native build creates real double arrays only");
  return create_result({m, n}, false);
}

mxArray* mxCreateNumericArray(mwSize ndim, const mwSize* dims, mxClassID cls, mxComplexity c) {
  if (cls != mxDOUBLE_CLASS || c != mxREAL)
    throw std::invalid_argument("the native build creates real double arrays only");
  return create_result(std::vector<mwSize>(dims, dims + ndim), true);
}

void* mxCalloc(mwSize count, mwSize size) {
  return remember(std::calloc(count ? count : 1, size ? size : 1));
}

void* mxMalloc(mwSize bytes) { return remember(std::malloc(bytes ? bytes : 1)); }

void mxFree(void* block) {
  if (block == nullptr) return;
  auto& blocks = arena().blocks;
  for (auto it = blocks.begin(); it != blocks.end(); ++it) {
    if (*it == block) {
      blocks.erase(it);
      std::free(block);
      return;
    }
  }
  // Not a block of this call: left alone, as freeing it could only harm.
}

void mexErrMsgTxt(const char* message) { throw NativeError{"", message ? message : ""}; }
void mxErrMsgTxt(const char* message) { throw NativeError{"", message ? message : ""}; }

void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string message;
  if (length > 0) {
    message.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(message.data(), message.size(), format, again);
    message.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
  throw NativeError{identifier ? identifier : "", message};
}

}  // namespace native_mex

using native_mex::CallArena;
using native_mex::NativeError;

octave_value_list run_native_call(const char* name, MexEntry entry, const octave_value_list& args,
                                  int nargout) {
  NativeError error_raised;
  bool failed = false;
  octave_value_list outputs;
  {
    CallArena call;
    const int nrhs = args.length();
    std::vector<const native_mex::mxArray*> prhs(static_cast<std::size_t>(nrhs));
    for (int k = 0; k < nrhs; ++k) {
      auto a = std::make_unique<native_mex::mxArray_native>();
      a->value = args(k);
      native_mex::set_dimensions(*a, a->value.dims());
      prhs[static_cast<std::size_t>(k)] = native_mex::hold(std::move(a));
    }
    // At least one output slot, as a MEX host gives one for ans.
    const int nlhs = nargout;
    std::vector<native_mex::mxArray*> plhs(static_cast<std::size_t>(nlhs > 1 ? nlhs : 1), nullptr);
    try {
      entry(nlhs, plhs.data(), nrhs, prhs.data());
    } catch (NativeError& e) {
      error_raised = std::move(e);
      failed = true;
    }
    if (!failed) {
      int count = 0;
      while (count < static_cast<int>(plhs.size()) && plhs[static_cast<std::size_t>(count)])
        ++count;
      outputs.resize(count);
      for (int k = 0; k < count; ++k) {
        const native_mex::mxArray_native* a = plhs[static_cast<std::size_t>(k)];
        // Shares the result's data; the arena's own reference goes below.
        if (a->result && a->have_imag) {
          // The two parts joined: Octave keeps complex values side by side.
          ComplexNDArray joined(a->real.dims());
          const double* re = a->real.data();
          const double* im = a->imag.data();
          Complex* z = joined.fortran_vec();
          for (octave_idx_type i = 0; i < joined.numel(); ++i) z[i] = Complex(re[i], im[i]);
          outputs(k) = octave_value(joined);
        } else {
          outputs(k) = a->result ? octave_value(a->real) : a->value;
        }
      }
    }
  }  // every array and block of the call released here, on success and on error
  if (failed) {
    if (error_raised.identifier.empty())
      error("%s: %s", name, error_raised.message.c_str());
    error_with_id(error_raised.identifier.c_str(), "%s: %s", name, error_raised.message.c_str());
  }
  return outputs;
}
