// Python objects as the argument rules see a host's arrays, the checked
// calls the rules hand back, and the errors a failed check raises.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <vector>

#include <waveletops/waveletops.h>

#include "argument_errors.h"

using waveletops::ArgumentDescription;
using waveletops::ColmulCall;
using waveletops::TarvexCall;
using waveletops::WaveletCall;

namespace py = pybind11;

// What kind of array an argument is, in the host's terms: the rules accept
// only full double data (ndarray of float64 or complex128, or a Python
// literal, which is double as Octave's literals are).
enum class ArgumentKind { kDouble, kSingle, kInteger, kLogical, kChar, kOther };

// One argument, described without copying anything.
class Argument {
 public:
  explicit Argument(py::handle object);

  // The NumPy shape a result of this argument's form takes (its own).
  std::vector<py::ssize_t> shape() const;
  // Its elements as float64 in Fortran order: the array itself when it is
  // already laid out so (any contiguous 1-d array, a Fortran-ordered
  // matrix), else one copy. Only for arguments the rules accepted as double.
  py::array fortran() const;
  py::array column() const { return fortran(); }
  // The imaginary part in Fortran order (one copy), for complex data.
  py::array imaginary() const;
  py::array taps() const { return fortran(); }
  // The description the rules read; the first element is read only when
  // read_as_scalar. Data already in Fortran order is pointed at; other data
  // is left unread (null) unless materialize(), which copies it always, so
  // that what the rules read no other thread can change before it is used.
  ArgumentDescription describe(bool read_as_scalar) const;
  void materialize();
  // Whether out may share memory with this argument's data.
  bool may_share_memory(const py::array& out) const;

 private:
  // The ndarray read, or None; for a Python number, a 0-d array made from
  // number_ when its data is first asked for.
  const py::object& array() const;
  mutable py::object array_ = py::none();
  mutable py::object number_ = py::none();
  py::object copy_ = py::none();   // its Fortran-ordered copy, once materialized
  // What the host's queries would answer: dimensions at least two (a 0-d
  // array is 1 × 1, a 1-d array of n elements the column n × 1), the first
  // element's real part (none for an empty or non-numeric argument).
  ArgumentKind kind_ = ArgumentKind::kOther;
  bool complex_ = false;
  bool sparse_ = false;
  std::vector<std::uint64_t> dims_{0, 0};
  std::optional<double> first_;
};

// The argument rules of each function (rules/) over the described
// arguments: the checked call, or the first failure raised as
// ArgumentError (ValueError) or, for an argument of the wrong class,
// ArgumentTypeError (TypeError), with the function's message and identifier.
WaveletCall check_wavelet_arguments(const char* name, const Argument& data, const Argument& h0,
                                    const Argument& h1, const Argument& J, const Argument& flag);
ColmulCall check_colmul_arguments(const Argument& A, const Argument& x, Argument& gamma,
                                  const Argument& flag);
TarvexCall check_tarvex_arguments(const Argument& X);
waveletops::DyxshrinkCall check_dyxshrink_arguments(const Argument& c, Argument& t,
                                                    const Argument& J);

// Whether the array's data is aligned to its elements.
bool is_aligned(const py::array& array);

// out= must be a writeable float64 ndarray of the result's shape.
void check_out(const char* name, const py::object& out, const std::vector<py::ssize_t>& shape);


