#include "wavelet_rules.h"

#include "check_power_two.h"

namespace waveletops {

namespace {

constexpr const char* kJMessage1D = "Input J must be an integer between 0 and log2(n)";
constexpr const char* kJMessage2D =
    "Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use "
    "smaller J.";

RuleFailure j_failure(const WaveletGateway& g) {
  return rule_failure(g.name, {g.two_dimensional ? kJMessage2D : kJMessage1D},
                      g.j_message_via_mex ? ErrorRoutine::mex : ErrorRoutine::mx);
}

// The checks that make the filters' data safe to read and mean what the
// caller gave: a filter is a row or a column of real taps (a matrix would be
// read as its first max(rows, columns) elements, and an imaginary part would
// be dropped). Null when they pass.
const char* filters_message(const ArgumentDescription& h0, const ArgumentDescription& h1) {
  if (!is_full_double(h0) || !is_full_double(h1)) return "Filters must be full double arrays";
  if (!is_vector(h0) || !is_vector(h1)) return "Filters must be vectors";
  if (h0.is_complex || h1.is_complex) return "Filters must be real";
  const auto L0 = filter_length(h0);
  if (L0 != filter_length(h1)) return "Filters must be the same length";
  if (L0 > 2147483647u) return "Filters must have fewer than 2^31 taps";
  return nullptr;
}

}  // namespace

Ruling<WaveletCall> wavelet_rules(const WaveletGateway& g, const CallDescription& c) {
  Ruling<WaveletCall> r;
  auto refuse = [&](std::initializer_list<std::string_view> parts) {
    return r.fail(rule_failure(g.name, parts));
  };
  if (c.nrhs != kWaveletShape.inputs) return refuse({"Exactly five inputs required"});
  if (c.nlhs > kWaveletShape.outputs) return refuse({"Too many output arguments"});

  const ArgumentDescription& data = c.inputs[0];
  const ArgumentDescription& h0 = c.inputs[1];
  const ArgumentDescription& h1 = c.inputs[2];
  const std::string_view name = g.data_name;
  // An array of more than two dimensions has the columns of all its later
  // dimensions, never exactly one, so this test refuses it too.
  if (!g.two_dimensional && data.columns != 1) return refuse({"Input x must be a column vector"});
  // The 2-D transforms would take its slices side by side as one image.
  if (g.two_dimensional && !is_two_dimensional(data))
    return refuse({"Input ", name, " must be a matrix"});
  if (!is_full_double(data)) return refuse({"Input ", name, " must be a full double array"});
  if (data.is_complex) return refuse({"Input ", name, " must be real"});
  if (!dims_fit_int(data))
    return refuse({"Input ", name, " must have fewer than 2^31 rows and columns"});

  WaveletCall& call = r.call;
  call.data = data.data;
  call.rows = static_cast<int>(data.rows);
  call.cols = static_cast<int>(data.columns);

  if (g.one_argument_check) {
    const PowerTwoCheck length = checkPowerTwo(call.rows);
    if (length.message) return refuse({length.message});
    if (const char* m = filters_message(h0, h1)) return refuse({m});
    call.J = scalar_to_int(c.inputs[3]);
    if (call.J < 0 || call.J > length.count) return r.fail(j_failure(g));
  } else {
    call.J = scalar_to_int(c.inputs[3]);
    const PowerTwoCheck rows = checkPowerTwo(call.rows, call.J);
    if (rows.message) return refuse({rows.message});
    PowerTwoCheck cols = rows;
    if (g.two_dimensional) {
      cols = checkPowerTwo(call.cols, call.J);
      if (cols.message) return refuse({cols.message});
    }
    if (call.J < 0 || call.J > rows.count || call.J > cols.count) return r.fail(j_failure(g));
    if (const char* m = filters_message(h0, h1)) return refuse({m});
  }
  call.L = static_cast<int>(filter_length(h0));

  call.flag = scalar_to_int(c.inputs[4]);
  if (call.flag < 0 || call.flag > 2) return refuse({"Symmetry flag must be 0, 1, or 2"});

  call.h0 = h0.data;
  call.h1 = h1.data;
  return r;
}

}  // namespace waveletops
