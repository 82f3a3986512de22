// The C++ face of our own host, for tests, fuzzers and benchmarks: build host
// arrays of every kind, load a plug-in library by file and call its
// mexFunction the way MATLAB or Octave would, and learn how the call ended.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "mex_interface.h"

namespace ownhost {

// Which host routine ended a call: mexErrMsgTxt stands for the mex routines
// (mexErrMsgTxt and mexErrMsgIdAndTxt), mxErrMsgTxt for the mx ones
// (mxErrMsgTxt and this host's mxErrMsgIdAndTxt); the identifier tells the
// two forms of each apart.
enum class Routine { none, mexErrMsgTxt, mxErrMsgTxt, host };

const char* routine_name(Routine r);

// What the error routines throw; it unwinds through the plug-in back to the
// caller of Plugin::call, which turns it into a CallResult.
struct HostError {
  std::string message;
  Routine routine;
  std::string identifier;  // empty unless an identifier form raised it
};

struct ArrayDeleter {
  void operator()(mxArray* a) const;
};
using ArrayPtr = std::unique_ptr<mxArray, ArrayDeleter>;

// Real double matrix, column-major values (missing values are zero).
ArrayPtr make_real(std::size_t m, std::size_t n, const std::vector<double>& values = {});
ArrayPtr make_column(const std::vector<double>& values);
ArrayPtr make_row(const std::vector<double>& values);
ArrayPtr make_scalar(double v);
ArrayPtr make_complex(std::size_t m, std::size_t n, const std::vector<double>& re,
                      const std::vector<double>& im);
// Any class with zero-filled data of that class's element size; cell and
// struct arrays carry no data at all.
ArrayPtr make_class(mxClassID cls, std::size_t m, std::size_t n);
// A sparse double matrix of the given size that stores nnz values.
ArrayPtr make_sparse(std::size_t m, std::size_t n, std::size_t nnz);
// A real double matrix whose pages are mapped lazily: only the pages a call
// touches cost memory, so matrices of more than 2^31 elements are cheap.
ArrayPtr make_real_mapped(std::size_t m, std::size_t n);

// Gives a the dimensions dims, whose product must be its element count, as a
// reshape in the host does: trailing dimensions of 1 after the second are
// dropped, so that an m × n × 1 array is the m × n matrix. mxGetN then
// answers the product of every dimension after the first. Sparse arrays have
// exactly two dimensions.
void set_dimensions(mxArray* a, const std::vector<std::size_t>& dims);
// Every dimension of a, at least two.
std::vector<std::size_t> dimensions(const mxArray* a);

std::span<double> real_data(mxArray* a);
std::span<const double> real_data(const mxArray* a);
std::vector<double> values(const mxArray* a);

// mxCalloc and mxMalloc blocks still live on this thread.
std::size_t live_blocks();

// mxMalloc and mxCreateUninitNumericMatrix hand out memory whose contents are
// undefined. By default this host fills each block and each such array's
// data with quiet NaNs first, so that a plug-in reading one before writing it,
// or leaving an element of its result unwritten, gets NaNs in its result,
// which the tests see; the benchmarks turn the fill off on their thread to
// time what a real host does.
void set_fill_malloc_blocks(bool fill);

struct CallResult {
  bool ok = false;
  std::string message;
  Routine routine = Routine::none;
  std::string identifier;         // the error's identifier, empty when it has none
  std::vector<ArrayPtr> outputs;  // the output slots, in order (may be null)
  std::size_t unfreed_blocks = 0; // mxCalloc blocks the call left behind
};

// The file of plug-in name in dir as this platform names our own host's
// plug-in libraries (name.so, name.dll on Windows).
std::string plugin_file(const std::string& dir, const std::string& name);

class Plugin {
 public:
  explicit Plugin(const std::string& path);
  ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  CallResult call(int nlhs, const std::vector<const mxArray*>& inputs) const;
  // Address of an exported symbol, or null.
  void* symbol(const char* name) const;

 private:
  void* handle_ = nullptr;
  using Entry = void (*)(int, mxArray**, int, const mxArray**);
  Entry entry_ = nullptr;
};

}  // namespace ownhost
