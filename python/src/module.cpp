// waveletops._core: the toolbox's functions for NumPy arrays. It only
// translates: each argument is described as the host-free argument rules
// read a host's array (class, dimensions, realness, first element), the
// rules decide the call or name its first message, the result is created as
// a NumPy array and the driver runs on the arrays' own memory with the GIL
// released.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <waveletops/waveletops.h>

#include <string>
#include <vector>

#include "drivers/shrink_layout.h"
#include "rules/thread_request.h"
#include "python_arguments.h"

namespace py = pybind11;
using namespace waveletops;

namespace {

// Work memory from the C library: a block it cannot give throws
// std::bad_alloc on the calling thread, a MemoryError in Python, before the
// driver writes anything.
constexpr const WorkMemory& kMemory = kCLibraryMemory;

// threads=None: what WAVELET_TOOLBOX_THREADS asks for; a number: that many,
// at least one, at most the cores this process may run on.
parallel::Workers workers_for(const py::object& threads) {
  if (threads.is_none()) return requested_workers();
  // Whatever has __index__ passes, such as a NumPy integer; a float such as 2.0 has none and
  // raises TypeError. A bool is an int to Python, so True asks for one worker.
  if (!py::isinstance<py::int_>(threads) && !py::hasattr(threads, "__index__"))
    throw py::type_error("threads must be None or a whole number");
  // Clamped in Python's arbitrary precision before it becomes a C++ integer.
  const py::int_ cores(available_cores());
  const py::object count = py::module_::import("operator").attr("index")(threads);
  // With 8 cores, 0 and -3 give 1 worker, 5 gives 5 and 10**30 gives 8: the cast below sees only
  // values from 1 to the core count, so it cannot overflow.
  if (count < py::int_(1)) return {1};
  if (count > cores) return {available_cores()};
  return {count.cast<int>()};
}

// The result: a fresh array of the given shape in Fortran order, or the
// caller's out when it can take the result in place. Otherwise (another
// layout, unaligned data, or memory shared with an input) the driver writes a fresh array,
// copied into out afterwards.
struct Result {
  py::array_t<double, py::array::f_style> target;  // what the driver writes
  py::object out;                                   // the caller's, or None
  double* data() { return target.mutable_data(); }
  py::object finish() {
    if (out.is_none()) return std::move(target);
    // When the result goes in place, target and out are the same Python object, so the identity
    // test skips the copy. Otherwise NumPy's assignment to out[...] spreads the Fortran-order
    // target over whatever strides out has.
    if (!out.is(target)) out.attr("__setitem__")(py::ellipsis(), target);
    return out;
  }
};

// check_out comes first, so an out of the wrong class or shape raises before the driver runs. The
// inputs listed are arrays the driver reads while it writes: one that overlaps out could be
// overwritten halfway, so a possible overlap turns in_place off.
Result make_result(const char* name, const std::vector<py::ssize_t>& shape, py::object out,
                   const std::vector<const Argument*>& inputs) {
  if (out.is_none()) return {py::array_t<double, py::array::f_style>(shape), py::none()};
  check_out(name, out, shape);
  auto array = py::reinterpret_borrow<py::array>(out);
  // A contiguous 1-D array carries the Fortran flag as well as the C one, so an ordinary vector
  // qualifies; a C-ordered matrix with several rows and columns does not, nor does a slice with
  // steps.
  bool in_place = (array.flags() & py::array::f_style) != 0 && is_aligned(array);
  for (const Argument* input : inputs)
    if (in_place && input->may_share_memory(array)) in_place = false;
  if (in_place) return {py::reinterpret_borrow<py::array_t<double, py::array::f_style>>(out), out};
  return {py::array_t<double, py::array::f_style>(shape), out};
}

template <class Run>
void without_gil(Run run) {
  // The lock is taken back when released goes out of scope, also when run throws, so a
  // std::bad_alloc is translated with the GIL held. Until then run may touch no Python object,
  // which is why the callers take raw pointers out of their arrays first.
  py::gil_scoped_release released;
  run();
}

// The three 1-D drivers in one form, as the gateways pair them.
using SignalRun = void (*)(simd::Target, double*, const double*, int, const double*,
                           const double*, int, int, int, const WorkMemory&,
                           const parallel::Workers&);

// signal_call takes its driver as a template argument of type SignalRun, so each runner must keep
// exactly this parameter list, in this order.
void run_dyx(simd::Target t, double* y, const double* x, int n, const double* h0,
             const double* h1, int L, int J, int flag, const WorkMemory& m,
             const parallel::Workers& w) {
  wavelet_multi_level_for_target(t, y, x, n, h0, h1, L, J, flag, m, w);
}
void run_idyx(simd::Target t, double* y, const double* x, int n, const double* h0,
              const double* h1, int L, int J, int flag, const WorkMemory& m,
              const parallel::Workers& w) {
  inv_wavelet_multi_level_for_target(t, y, x, n, h0, h1, L, J, flag, m, w);
}
// The tap-list revision, what every 64-bit build of adyx carries.
void run_adyx(simd::Target t, double* y, const double* x, int n, const double* h0,
              const double* h1, int L, int J, int flag, const WorkMemory& m,
              const parallel::Workers& w) {
  adj_wavelet_multi_level_for_target(t, y, x, n, h0, h1, L, J, flag, AdjointRevision::kTapLists,
                                     m, w);
}

void run_aidyx(simd::Target t, double* y, const double* x, int n, const double* h0,
               const double* h1, int L, int J, int flag, const WorkMemory& m,
               const parallel::Workers& w) {
  adj_inv_wavelet_multi_level_for_target(t, y, x, n, h0, h1, L, J, flag, m, w);
}

// The path of each 1-D function: describe and check the arguments, settle the worker count, bring
// the inputs into memory the driver can read, make the result, run without the GIL. The checks
// come before the conversions, so those work only on arguments the rules accepted.
template <SignalRun run>
py::object signal_call(const char* name, py::object x, py::object h0, py::object h1,
                       py::object J, py::object flag, py::object out,
                       py::object threads) {
  const Argument data(x), f0(h0), f1(h1), levels(J), symmetry(flag);
  const WaveletCall call = check_wavelet_arguments(name, data, f0, f1, levels, symmetry);
  const parallel::Workers workers = workers_for(threads);
  const py::array column = data.column();
  const py::array taps0 = f0.taps(), taps1 = f1.taps();
  Result result = make_result(name, data.shape(), std::move(out), {&data, &f0, &f1});
  double* y = result.data();
  // column, taps0 and taps1 hold references to the memory behind the pointers below; they are
  // named locals, so it stays alive until the run ends.
  const double* in = static_cast<const double*>(column.data());
  const double* p0 = static_cast<const double*>(taps0.data());
  const double* p1 = static_cast<const double*>(taps1.data());
  without_gil([&] {
    run(simd::best(), y, in, call.rows, p0, p1, call.L, call.J, call.flag, kMemory, workers);
  });
  return result.finish();
}

// The same steps as signal_call for an image: the whole array is read in column order and the
// driver gets both of its dimensions. The result takes data.shape(), the shape the caller passed.
template <ImageDriverForTarget run>
py::object image_call(const char* name, py::object x, py::object h0, py::object h1,
                      py::object J, py::object flag, py::object out,
                      py::object threads) {
  const Argument data(x), f0(h0), f1(h1), levels(J), symmetry(flag);
  const WaveletCall call = check_wavelet_arguments(name, data, f0, f1, levels, symmetry);
  const parallel::Workers workers = workers_for(threads);
  const py::array image = data.fortran();
  const py::array taps0 = f0.taps(), taps1 = f1.taps();
  Result result = make_result(name, data.shape(), std::move(out), {&data, &f0, &f1});
  double* y = result.data();
  const double* in = static_cast<const double*>(image.data());
  const double* p0 = static_cast<const double*>(taps0.data());
  const double* p1 = static_cast<const double*>(taps1.data());
  without_gil([&] {
    run(simd::best(), y, in, call.rows, call.cols, p0, p1, call.L, call.J, call.flag, kMemory,
        workers);
  });
  return result.finish();
}

py::object colmul(py::object A, py::object x, py::object gamma, py::object flag, py::object out,
                  py::object threads) {
  const Argument matrix(A), vector(x), which(flag);
  // Not const, unlike the other arguments: check_colmul_arguments may call materialize() on it,
  // which stores a copy inside the Argument.
  Argument list(gamma);
  const ColmulCall call = check_colmul_arguments(matrix, vector, list, which);
  const parallel::Workers workers = workers_for(threads);
  const py::array a = matrix.fortran();
  const py::array v = vector.column();
  const py::array g = list.column();
  // The result is one-dimensional: with result_rows at 6, an out of shape (6,) is taken and one of
  // shape (6, 1) is refused.
  const std::vector<py::ssize_t> shape{call.result_rows};
  Result result = make_result("colmul", shape, std::move(out), {&matrix, &vector, &list});
  double* y = result.data();
  const double* pa = static_cast<const double*>(a.data());
  const double* pv = static_cast<const double*>(v.data());
  // With call.K at 0 the driver gets a null list instead of the address of an empty array.
  const double* pg = call.K > 0 ? static_cast<const double*>(g.data()) : nullptr;
  without_gil([&] {
    // Flag 0 takes the restricted product, any other value the rules let through the transposed
    // one.
    if (call.flag == 0)
      shared_restricted_product_for_target(simd::best(), y, pa, pv, pg, call.M, call.N, call.K,
                                           workers);
    else
      shared_restricted_transposed_product_for_target(simd::best(), y, pa, pv, pg, call.M,
                                                      call.N, call.K, workers);
  });
  return result.finish();
}

// The result keeps the shape X was passed with: for a vector of shape (8,) it is (8,), even though
// the rules see the dimensions 8 × 1.
py::object tarvex(py::object X, py::object out, py::object threads) {
  const Argument columns(X);
  const TarvexCall call = check_tarvex_arguments(columns);
  const parallel::Workers workers = workers_for(threads);
  const py::array data = columns.fortran();
  Result result = make_result("tarvex", columns.shape(), std::move(out), {&columns});
  double* y = result.data();
  const double* in = static_cast<const double*>(data.data());
  without_gil(
      [&] { shared_noiselet_columns_for_target(simd::best(), y, in, call.n, call.c, workers); });
  return result.finish();
}

// The tuple equals out.shape only when the number of axes and each extent agree, so (6,) and (6,
// 1) differ.
py::tuple shape_tuple(const std::vector<py::ssize_t>& shape) {
  py::tuple t(shape.size());
  for (std::size_t d = 0; d < shape.size(); ++d) t[d] = py::int_(shape[d]);
  return t;
}

py::object dyxshrink(py::object c, py::object t, py::object J, py::object out,
                     py::object threads) {
  Argument coefficients(c), levels(J);
  Argument thresholds(t);
  const DyxshrinkCall call = check_dyxshrink_arguments(coefficients, thresholds, levels);
  const parallel::Workers workers = workers_for(threads);
  const ShrinkLayout layout{call.rows, call.columns, call.J, call.one_d, call.thresholds};
  const py::array re = coefficients.fortran();
  if (!call.is_complex) {
    Result result = make_result("dyxshrink", coefficients.shape(), std::move(out), {&coefficients});
    double* y = result.data();
    const double* in = static_cast<const double*>(re.data());
    without_gil([&] { shrink_layout_for_target(simd::best(), y, in, layout, workers); });
    return result.finish();
  }
  // Complex coefficients: their two parts apart, as the host holds them, and
  // the result put together from its two parts (copies a real call avoids).
  const py::array im = coefficients.imaginary();
  const std::vector<py::ssize_t> shape = coefficients.shape();
  // The driver writes two fresh arrays and out is touched only once the run is over, so out may be
  // c itself and no overlap test is needed.
  py::array_t<double, py::array::f_style> out_re(shape), out_im(shape);
  double* yr = out_re.mutable_data();
  double* yi = out_im.mutable_data();
  const double* pr = static_cast<const double*>(re.data());
  const double* pi = static_cast<const double*>(im.data());
  without_gil(
      [&] { shrink_layout_complex_for_target(simd::best(), yr, yi, pr, pi, layout, workers); });
  const py::module_ np = py::module_::import("numpy");
  // Becomes a new complex128 array, or stays the caller's out once its class, element size, shape
  // and writeable flag have passed; complex64 has elements of 8 bytes and is refused.
  py::object result = out;
  if (out.is_none()) {
    using namespace pybind11::literals;
    result = np.attr("empty")(shape_tuple(shape), "dtype"_a = "complex128", "order"_a = "F");
  } else if (!py::isinstance<py::array>(out) ||
             py::reinterpret_borrow<py::array>(out).dtype().kind() != 'c' ||
             py::reinterpret_borrow<py::array>(out).dtype().itemsize() != 16) {
    throw py::type_error("dyxshrink: out must be a NumPy array of complex128 for complex c");
  } else if (!py::object(out.attr("shape")).equal(shape_tuple(shape))) {
    throw py::value_error("dyxshrink: out must have the result's shape");
  } else if (!py::reinterpret_borrow<py::array>(out).writeable()) {
    throw py::value_error("dyxshrink: out must be writeable");
  }
  // For a complex array, real and imag are views into its own memory, so assigning to their
  // elements fills the result itself, whatever its strides.
  result.attr("real").attr("__setitem__")(py::ellipsis(), out_re);
  result.attr("imag").attr("__setitem__")(py::ellipsis(), out_im);
  return result;
}

}  // namespace

// The first argument names the init function Python looks for, PyInit__core, so it must match the
// extension's file name.
PYBIND11_MODULE(_core, m) {
  m.doc() = "The toolbox's compiled functions; use them through the waveletops package.";
  register_argument_errors(m);
// #fn serves twice: as the name Python sees and as the key check_wavelet_arguments looks up in
// kGateways, so a function added here without a line there throws std::logic_error when called.
// The runner is a template argument, which leaves the lambda without captures. out and threads can
// be given by keyword only.
#define WAVELETOPS_SIGNAL(fn, runner)                                                        \
  m.def(                                                                                     \
      #fn,                                                                                   \
      [](py::object x, py::object h0, py::object h1, py::object J, py::object flag,          \
         py::object out, py::object threads) {                                 \
        return signal_call<runner>(#fn, x, h0, h1, J, flag, out, threads);                   \
      },                                                                                     \
      py::arg("x"), py::arg("h0"), py::arg("h1"), py::arg("J"), py::arg("flag"),             \
      py::kw_only(), py::arg("out") = py::none(), py::arg("threads") = py::none())
#define WAVELETOPS_IMAGE(fn, runner)                                                         \
  m.def(                                                                                     \
      #fn,                                                                                   \
      [](py::object x, py::object h0, py::object h1, py::object J, py::object flag,          \
         py::object out, py::object threads) {                                 \
        return image_call<runner>(#fn, x, h0, h1, J, flag, out, threads);                    \
      },                                                                                     \
      py::arg("x"), py::arg("h0"), py::arg("h1"), py::arg("J"), py::arg("flag"),             \
      py::kw_only(), py::arg("out") = py::none(), py::arg("threads") = py::none())
  WAVELETOPS_SIGNAL(dyx, run_dyx);
  WAVELETOPS_SIGNAL(idyx, run_idyx);
  WAVELETOPS_SIGNAL(adyx, run_adyx);
  WAVELETOPS_SIGNAL(aidyx, run_aidyx);
  // These drivers already have the parameter list image_call expects, so they are passed without a
  // wrapper like run_dyx.
  WAVELETOPS_IMAGE(dyx2, wavelet_multi_level2D_for_target);
  WAVELETOPS_IMAGE(idyx2, inv_wavelet_multi_level2D_for_target);
  WAVELETOPS_IMAGE(adyx2, adj_wavelet_multi_level2D_for_target);
  WAVELETOPS_IMAGE(aidyx2, adj_inv_wavelet_multi_level2D_for_target);
#undef WAVELETOPS_SIGNAL
#undef WAVELETOPS_IMAGE
  // Registered without the macros, since its arguments differ from the wavelet functions'; the
  // names given here are the keywords a Python caller can use.
  m.def("colmul", &colmul, py::arg("A"), py::arg("x"), py::arg("gamma"), py::arg("flag"),
        py::kw_only(), py::arg("out") = py::none(), py::arg("threads") = py::none());
  m.def("tarvex", &tarvex, py::arg("X"), py::kw_only(), py::arg("out") = py::none(),
        py::arg("threads") = py::none());
  m.def("dyxshrink", &dyxshrink, py::arg("c"), py::arg("t"), py::arg("J"), py::kw_only(),
        py::arg("out") = py::none(), py::arg("threads") = py::none());
  m.def("available_cores", &available_cores);
}
