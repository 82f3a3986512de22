/*
 * Reads a Python object the way the toolbox's rules read a host's array, and gives the drivers its
 * memory. The constructor sorts the object into text, sparse matrix, plain number or array and
 * notes class, dimensions and first element; describe() passes these on to the rules. fortran()
 * and imaginary() then give contiguous doubles, copying where the layout demands it. materialize()
 * has to run before describe() if the rules are to read the entries of an array not in Fortran
 * order. check_out tests the array a caller offers for the result.
 */
#include "python_arguments.h"

#include <cmath>
#include <string>

namespace {

// The element size separates double from single: float64 and complex128 give kDouble, float32 and
// complex64 give kSingle, float16 gives kOther. is_complex is set whatever the size.
ArgumentKind kind_of(const py::dtype& dtype, bool& is_complex) {
  const char kind = dtype.kind();
  const auto size = dtype.itemsize();
  is_complex = kind == 'c';
  switch (kind) {
    case 'f':
      return size == 8 ? ArgumentKind::kDouble
                       : (size == 4 ? ArgumentKind::kSingle : ArgumentKind::kOther);
    case 'c':
      return size == 16 ? ArgumentKind::kDouble
                        : (size == 8 ? ArgumentKind::kSingle : ArgumentKind::kOther);
    case 'i':
    case 'u':
      return ArgumentKind::kInteger;
    case 'b':
      return ArgumentKind::kLogical;
    case 'U':
    case 'S':
      return ArgumentKind::kChar;
    default:
      return ArgumentKind::kOther;
  }
}

bool is_sparse_matrix(py::handle object) {
  return py::hasattr(object, "tocsc") && py::hasattr(object, "nnz") &&
         py::hasattr(object, "shape");
}

// Python's own numbers and sequences of them are read as NumPy would, and
// integers and booleans among them as doubles, as Octave's literals are.
py::object literal_array(py::handle object) {
  const py::module_ np = py::module_::import("numpy");
  py::object array;
  try {
    array = np.attr("asarray")(object);
  } catch (py::error_already_set&) {
    return py::none();  // ragged sequences and the like: no array
  }
  const char kind = py::reinterpret_borrow<py::array>(array).dtype().kind();
  // NumPy arrays do not come through here: the list [1, 2] becomes float64, while an int64 array
  // keeps its class and is described as kInteger.
  if (kind == 'i' || kind == 'u' || kind == 'b') array = array.attr("astype")(np.attr("float64"));
  return array;
}

// A 0-d array becomes 1 × 1 and shape (5,) becomes 5 × 1; (3, 4, 2) stays as it is.
std::vector<std::uint64_t> host_dims(const py::array& array) {
  std::vector<std::uint64_t> dims;
  for (py::ssize_t d = 0; d < array.ndim(); ++d)
    dims.push_back(static_cast<std::uint64_t>(array.shape(d)));
  if (dims.empty()) dims.push_back(1);
  if (dims.size() == 1) dims.push_back(1);
  return dims;
}

}  // namespace

bool is_aligned(const py::array& array) {
  return (array.flags() & py::detail::npy_api::NPY_ARRAY_ALIGNED_) != 0;
}

Argument::Argument(py::handle object) {
  if (py::isinstance<py::str>(object) || py::isinstance<py::bytes>(object)) {
    kind_ = ArgumentKind::kChar;
    dims_ = {1, static_cast<std::uint64_t>(py::len(object))};
    if (py::isinstance<py::str>(object) && py::len(object) > 0)
      first_ = static_cast<double>(py::module_::import("builtins").attr("ord")(
                                       object.attr("__getitem__")(0))
                                       .cast<long>());
    return;
  }
  if (is_sparse_matrix(object)) {
    sparse_ = true;
    const py::tuple shape = object.attr("shape");
    dims_ = {shape[0].cast<std::uint64_t>(), shape[1].cast<std::uint64_t>()};
    bool is_complex = false;
    kind_ = kind_of(object.attr("dtype").cast<py::dtype>(), is_complex);
    complex_ = is_complex;
    if (dims_[0] > 0 && dims_[1] > 0) {
      py::object element = object.attr("__getitem__")(py::make_tuple(0, 0));
      if (is_complex) element = element.attr("real");
      first_ = py::float_(element).cast<double>();
    }
    return;
  }
  // The exact type is asked for: a bool or a numpy.float64, both of subclasses, takes the NumPy
  // path below.
  if (PyFloat_CheckExact(object.ptr()) || PyLong_CheckExact(object.ptr())) {
    // A Python number, the usual J and flag: a double scalar, read without
    // NumPy (an integer too large for a double reads as an infinity).
    kind_ = ArgumentKind::kDouble;
    dims_ = {1, 1};
    const double value = PyFloat_CheckExact(object.ptr()) ? PyFloat_AS_DOUBLE(object.ptr())
                                                          : PyLong_AsDouble(object.ptr());
    // -1.0 is both a valid value and PyLong_AsDouble's error sign, so the error flag tells them
    // apart. It must be cleared before the next Python call; 10**400 then reads as +infinity by
    // its sign.
    if (value == -1.0 && PyErr_Occurred()) {
      PyErr_Clear();
      first_ = PyObject_RichCompareBool(object.ptr(), py::int_(0).ptr(), Py_LT) == 1
                   ? -HUGE_VAL
                   : HUGE_VAL;
    } else {
      first_ = value;
    }
    number_ = py::reinterpret_borrow<py::object>(object);
    return;
  }
  py::object array;
  if (py::isinstance<py::array>(object)) {
    array = py::reinterpret_borrow<py::object>(object);
  } else if (object.is_none() || py::isinstance<py::dict>(object) ||
             py::isinstance<py::function>(object)) {
    // The members keep their initial values; describe() reads dims_[0], so the initial dims_ must
    // not be empty.
    return;  // no array: nothing to read
  } else {
    array = literal_array(object);
    if (array.is_none()) return;
  }
  const auto a = py::reinterpret_borrow<py::array>(array);
  bool is_complex = false;
  kind_ = kind_of(a.dtype(), is_complex);
  complex_ = is_complex;
  dims_ = host_dims(a);
  array_ = array;
  if (kind_ != ArgumentKind::kOther && kind_ != ArgumentKind::kChar && a.size() > 0) {
    // The element at index 0 of every axis is the first in any memory order.
    py::object element = array.attr("flat")[py::int_(0)];
    if (is_complex) element = element.attr("real");
    first_ = py::float_(element).cast<double>();
  }
}

// Builds the 0-d array of a plain number on first request and then drops number_, so the branch
// runs once.
const py::object& Argument::array() const {
  if (!number_.is_none()) {
    py::array_t<double> a{std::vector<py::ssize_t>{}};  // 0-d
    *a.mutable_data() = first_.value_or(0.0);
    array_ = std::move(a);
    number_ = py::none();
  }
  return array_;
}

// The shape as Python sees it, () for a number and (5,) for a vector, where dims_ holds 1 × 1 and
// 5 × 1.
std::vector<py::ssize_t> Argument::shape() const {
  const auto a = py::reinterpret_borrow<py::array>(array());
  return std::vector<py::ssize_t>(a.shape(), a.shape() + a.ndim());
}

py::array Argument::fortran() const {
  if (!copy_.is_none()) return py::reinterpret_borrow<py::array>(copy_);
  // A complex array is read by its real part, as the host's mxGetPr gives it
  // (colmul's A is the one complex argument the rules let through).
  const py::object real = complex_ ? array().attr("real") : array();
  // ensure() returns the array itself if it is float64 in Fortran order already. The real part of
  // a complex array of several elements is a view with gaps between them, so it is copied.
  auto array = py::array_t<double, py::array::f_style>::ensure(real);
  if (!array) throw py::error_already_set();
  // The drivers read whole doubles: data not aligned to them is copied.
  if (!is_aligned(array)) {
    using namespace pybind11::literals;
    return py::module_::import("numpy").attr("array")(array, "order"_a = "F", "copy"_a = true);
  }
  return std::move(array);
}

py::array Argument::imaginary() const {
  using namespace pybind11::literals;
  return py::module_::import("numpy").attr("array")(array().attr("imag"), "dtype"_a = "float64",
                                                      "order"_a = "F", "copy"_a = true);
}

void Argument::materialize() {
  // Copies even an array already in Fortran order, but once: later calls return here. describe()
  // and fortran() then both use the copy, so the entries they give stay the same even if another
  // thread changes the caller's array.
  if (kind_ != ArgumentKind::kDouble || complex_ || sparse_ || !copy_.is_none()) return;
  copy_ = py::array_t<double, py::array::f_style>(shape());
  auto copy = py::reinterpret_borrow<py::array>(copy_);
  copy.attr("__setitem__")(py::ellipsis(), array());
}

ArgumentDescription Argument::describe(bool read_as_scalar) const {
  ArgumentDescription d;
  d.rows = dims_[0];
  d.columns = 1;
  d.elements = dims_[0];
  // All dimensions after the first fold into columns: {3, 4, 2} gives 3 rows, 8 columns and 24
  // elements.
  for (std::size_t k = 1; k < dims_.size(); ++k) {
    d.columns *= dims_[k];
    d.elements *= dims_[k];
  }
  d.dimensions = dims_.size();
  d.is_double = kind_ == ArgumentKind::kDouble;
  d.is_sparse = sparse_;
  d.is_complex = complex_;
  d.is_number = kind_ != ArgumentKind::kOther;
  if (read_as_scalar && d.is_number && d.elements > 0) d.first = first_.value_or(0.0);
  if (d.is_double && !d.is_sparse && !d.is_complex) {
    if (!copy_.is_none()) {
      d.data = static_cast<const double*>(py::reinterpret_borrow<py::array>(copy_).data());
    } else {
      // array_ keeps the memory alive after a is gone, so the pointer holds as long as the
      // Argument keeps its array. Without Fortran order no pointer is set here, and materialize()
      // has to run first to provide one.
      const auto a = py::reinterpret_borrow<py::array>(array());
      if (a.flags() & py::array::f_style) d.data = static_cast<const double*>(a.data());
    }
  }
  return d;
}

bool Argument::may_share_memory(const py::array& out) const {
  if (array().is_none()) return false;
  // Kept for the life of the process: a static py::object would be released
  // after the interpreter has gone.
  static const py::handle check =
      py::object(py::module_::import("numpy").attr("may_share_memory")).release();
  // NumPy compares only the address ranges here, so interleaved arrays that share no element can
  // count as overlapping; that costs only a copy.
  return check(array(), out).cast<bool>();
}

void check_out(const char* name, const py::object& out, const std::vector<py::ssize_t>& shape) {
  const std::string prefix = std::string(name) + ": ";
  if (!py::isinstance<py::array>(out))
    throw py::type_error(prefix + "out must be a NumPy array of float64");
  const auto a = py::reinterpret_borrow<py::array>(out);
  // The identity test is the quick case; equal() also accepts another dtype object for native
  // float64 and refuses a byte-swapped one.
  if (!a.dtype().is(py::dtype::of<double>()) && !a.dtype().equal(py::dtype::of<double>()))
    throw py::type_error(prefix + "out must be a NumPy array of float64");
  bool same = static_cast<std::size_t>(a.ndim()) == shape.size();
  for (std::size_t d = 0; same && d < shape.size(); ++d) same = a.shape(d) == shape[d];
  if (!same) {
    std::string want = "(";
    // Written as Python prints a tuple: (5,) for one axis, (3, 4) for two.
    for (std::size_t d = 0; d < shape.size(); ++d)
      want += std::to_string(shape[d]) + (shape.size() == 1 ? "," : (d + 1 < shape.size() ? ", " : ""));
    throw py::value_error(prefix + "out must have the result's shape " + want + ")");
  }
  if (!a.writeable()) throw py::value_error(prefix + "out must be writeable");
}
