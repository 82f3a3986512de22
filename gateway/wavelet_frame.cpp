#include "wavelet_frame.h"

#include <string>

#include "check_power_two.h"
#include "arg_checks.h"

namespace {

constexpr const char* kJMessage1D = "Input J must be an integer between 0 and log2(n)";
constexpr const char* kJMessage2D =
    "Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use "
    "smaller J.";

[[noreturn]] void fail_j(const WaveletGateway& g) {
  const char* message = g.two_dimensional ? kJMessage2D : kJMessage1D;
  if (g.j_message_via_mex) raise_error(g.name, message);
  raise_error_mx(g.name, message);
}

// Lengths of h0 and h1 after the checks that make their data safe to read
// and mean what the caller gave: a filter is a row or a column of real taps
// (a matrix would be read as its first max(rows, columns) elements, and an
// imaginary part would be dropped).
int check_filters(const char* plugin, const mxArray* h0, const mxArray* h1) {
  if (!is_full_double(h0) || !is_full_double(h1))
    raise_error(plugin, "Filters must be full double arrays");
  if (!is_vector(h0) || !is_vector(h1)) raise_error(plugin, "Filters must be vectors");
  if (mxIsComplex(h0) || mxIsComplex(h1)) raise_error(plugin, "Filters must be real");
  const auto L0 = filter_length(h0);
  const auto L1 = filter_length(h1);
  if (L0 != L1) raise_error(plugin, "Filters must be the same length");
  if (L0 > 2147483647) raise_error(plugin, "Filters must have fewer than 2^31 taps");
  return static_cast<int>(L0);
}

}  // namespace

WaveletCall check_wavelet_call(const WaveletGateway& g, int nlhs, int nrhs,
                               const mxArray* prhs[]) {
  if (nrhs != 5) raise_error(g.name, "Exactly five inputs required");
  if (nlhs > 1) raise_error(g.name, "Too many output arguments");

  const mxArray* data = prhs[0];
  // An array of more than two dimensions has the columns of all its later
  // dimensions, never exactly one, so this test refuses it too.
  if (!g.two_dimensional && mxGetN(data) != 1)
    raise_error(g.name, "Input x must be a column vector");
  const std::string name = g.data_name;
  // The 2-D transforms would take its slices side by side as one image.
  if (g.two_dimensional && !is_two_dimensional(data))
    raise_error(g.name, ("Input " + name + " must be a matrix").c_str());
  if (!is_full_double(data))
    raise_error(g.name, ("Input " + name + " must be a full double array").c_str());
  if (mxIsComplex(data)) raise_error(g.name, ("Input " + name + " must be real").c_str());
  if (!dims_fit_int(data))
    raise_error(g.name, ("Input " + name + " must have fewer than 2^31 rows and columns").c_str());

  WaveletCall call{};
  call.data = mxGetPr(data);
  call.rows = static_cast<int>(mxGetM(data));
  call.cols = static_cast<int>(mxGetN(data));

  if (g.one_argument_check) {
    const int log2n = checkPowerTwo(g.name, call.rows);
    call.L = check_filters(g.name, prhs[1], prhs[2]);
    call.J = scalar_to_int(prhs[3]);
    if (call.J < 0 || call.J > log2n) fail_j(g);
  } else {
    call.J = scalar_to_int(prhs[3]);
    const int count_rows = checkPowerTwo(g.name, call.rows, call.J);
    const int count_cols = g.two_dimensional ? checkPowerTwo(g.name, call.cols, call.J) : count_rows;
    if (call.J < 0 || call.J > count_rows || call.J > count_cols) fail_j(g);
    call.L = check_filters(g.name, prhs[1], prhs[2]);
  }

  call.flag = scalar_to_int(prhs[4]);
  if (call.flag < 0 || call.flag > 2) raise_error(g.name, "Symmetry flag must be 0, 1, or 2");

  call.h0 = mxGetPr(prhs[1]);
  call.h1 = mxGetPr(prhs[2]);
  return call;
}
