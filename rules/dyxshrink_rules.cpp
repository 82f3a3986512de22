#include "dyxshrink_rules.h"

#include <cmath>

namespace waveletops {

namespace {

// J levels fit a length when 2^J divides it (every J up to 31 fits 0).
bool levels_fit(std::uint64_t length, int J) {
  return J >= 0 && J <= 31 && length % (std::uint64_t{1} << J) == 0;
}

// A real full double matrix of the dimensions of c.
bool same_real_array(const ArgumentDescription& a, const ArgumentDescription& c) {
  return is_full_double(a) && !a.is_complex && is_two_dimensional(a) && a.rows == c.rows &&
         a.columns == c.columns;
}

bool finite_real_scalar(const ArgumentDescription& a) {
  return is_full_double(a) && !a.is_complex && a.rows == 1 && a.columns == 1 &&
         std::isfinite(a.data[0]);
}

}  // namespace

Ruling<DyxshrinkCall> dyxshrink_rules(const CallDescription& call) {
  Ruling<DyxshrinkCall> r;
  auto refuse = [&](std::string_view message) { return r.fail(rule_failure("dyxshrink", {message})); };
  if (call.nrhs != kDyxshrinkShape.inputs && call.nrhs != kDyxshrinkStepShape.inputs)
    return refuse("Three or seven inputs required");
  const bool step = call.nrhs == kDyxshrinkStepShape.inputs;
  if (call.nlhs > dyxshrink_shape(call.nrhs).outputs) return refuse("Too many output arguments");

  const ArgumentDescription& c = call.inputs[0];
  const ArgumentDescription& t = call.inputs[1];
  if (!is_full_double(c)) return refuse("Input c must be a full double array");
  if (!is_two_dimensional(c)) return refuse("Input c must be a matrix");
  if (!dims_fit_int(c)) return refuse("Input c must have fewer than 2^31 rows and columns");
  if (!is_full_double(t)) return refuse("Input t must be a full double array");
  if (t.is_complex) return refuse("Input t must be real");

  const bool one_d = c.columns == 1;
  const int J = scalar_to_int(call.inputs[2]);  // kNotAnInteger for an unreadable J
  if (!levels_fit(c.rows, J) || (!one_d && !levels_fit(c.columns, J)))
    return refuse(
        "Input J must be an integer from 0 to 31 with 2^J dividing the length of a column or the "
        "rows and columns of an image");

  // One threshold, or one per level; with no levels, one or none.
  // t is no scalar input, so its count comes from its dimensions (a full
  // array holds rows × columns elements).
  const std::uint64_t count = t.rows * t.columns;
  if (count != 1 && count != static_cast<std::uint64_t>(J))
    return refuse("Input t must be a scalar or hold one threshold per level");
  for (std::uint64_t k = 0; k < count; ++k)
    if (!std::isfinite(t.data[k]) || t.data[k] < 0)
      return refuse("Thresholds must be finite and non-negative");

  if (step) {
    if (c.is_complex) return refuse("Input c must be real in the step form");
    for (int k : {3, 5})
      if (!same_real_array(call.inputs[k], c))
        return refuse("Inputs g and x0 must be real full double arrays of the size of c");
    for (int k : {4, 6})
      if (!finite_real_scalar(call.inputs[k]))
        return refuse("Inputs s and beta must be finite real scalars");
    r.call.step = true;
    r.call.g = call.inputs[3].data;
    r.call.s = call.inputs[4].data[0];
    r.call.x0 = call.inputs[5].data;
    r.call.beta = call.inputs[6].data[0];
  }

  r.call.c = c.data;
  r.call.rows = static_cast<std::int64_t>(c.rows);
  r.call.columns = static_cast<std::int64_t>(c.columns);
  r.call.J = J;
  r.call.one_d = one_d;
  r.call.is_complex = c.is_complex;
  for (int j = 0; j < J; ++j) r.call.thresholds[j] = t.data[count == 1 ? 0 : j];
  return r;
}

}  // namespace waveletops
