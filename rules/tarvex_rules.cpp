#include "tarvex_rules.h"

#include <cstdint>

namespace waveletops {

Ruling<TarvexCall> tarvex_rules(const CallDescription& c) {
  Ruling<TarvexCall> r;
  auto refuse = [&](std::string_view message) { return r.fail(rule_failure("tarvex", {message})); };
  if (c.nrhs != kTarvexShape.inputs) return refuse("One and only one input required.");
  if (c.nlhs > kTarvexShape.outputs) return refuse("Too many output arguments.");

  const ArgumentDescription& X = c.inputs[0];
  // Full width, so that no row count passes the length tests by wrapping.
  std::uint64_t v = X.rows;
  if (v < 2) return refuse("Vector length must be greater than 1.");
  while (v % 2 == 0) v /= 2;
  if (v > 1) return refuse("Vector length must be power of 2.");
  if (X.is_complex) return refuse("Input must be real.");

  // Data the transform reads must be doubles, and every dimension a 32-bit length.
  if (!is_full_double(X)) return refuse("Input X must be a full double array");
  if (!dims_fit_int(X)) return refuse("Input X must have fewer than 2^31 rows and columns");

  r.call.X = X.data;
  r.call.n = static_cast<int>(X.rows);
  r.call.c = static_cast<int>(X.columns);  // the columns of all later dimensions
  // An array of more than two dimensions is transformed as the matrix of its
  // columns and keeps its own dimensions.
  r.call.keep_input_dimensions = !is_two_dimensional(X);
  return r;
}

}  // namespace waveletops
