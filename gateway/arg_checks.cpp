/*
 * Turns queries on host arrays into plain answers for the gateways' checks, and ends a failing
 * call with an error whose identifier is looked up from the message text.
 */
#include "arg_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "error_ids.h"

void raise_error(const char* plugin, const char* message) {
  const ErrorIdentifier id = error_identifier(plugin, message);
  // The identifier is empty when the table lacks the message or the text would not fit; the
  // message is then raised alone.
  if (id.text[0] != '\0') mexErrMsgIdAndTxt(id.text, "%s", message);
  mexErrMsgTxt(message);
  std::abort();
}

void raise_error_mx(const char* plugin, const char* message) {
  const ErrorIdentifier id = error_identifier(plugin, message);
  if (id.text[0] != '\0') mxErrMsgIdAndTxt(id.text, "%s", message);
  mxErrMsgTxt(message);
  std::abort();
}

int scalar_to_int(const mxArray* a) {
  if (!(mxIsNumeric(a) || mxIsLogical(a) || mxIsChar(a))) return kNotAnInteger;
  // An empty array has no first element, so it is refused before mxGetScalar reads one.
  if (mxGetNumberOfElements(a) == 0) return kNotAnInteger;
  const double d = mxGetScalar(a);
  // Written so that NaN fails the test; inside these bounds the truncation
  // lands in the int range and the conversion is defined.
  if (!(d > -2147483648.0 && d < 2147483648.0)) return kNotAnInteger;
  // 2.9 gives 2 and -0.5 gives 0, so a fractional value reaches the caller's range check already
  // truncated.
  return static_cast<int>(std::trunc(d));
}

bool is_full_double(const mxArray* a) { return mxIsDouble(a) && !mxIsSparse(a); }

bool is_two_dimensional(const mxArray* a) { return mxGetNumberOfDimensions(a) <= 2; }

bool is_vector(const mxArray* a) {
  return is_two_dimensional(a) && (mxGetM(a) <= 1 || mxGetN(a) <= 1);
}

bool dims_fit_int(const mxArray* a) {
  constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  // Compared as unsigned 64-bit values, before any narrowing to int could wrap a large dimension.
  return static_cast<std::uint64_t>(mxGetM(a)) <= limit &&
         static_cast<std::uint64_t>(mxGetN(a)) <= limit;
}

std::int64_t filter_length(const mxArray* a) {
  const auto m = static_cast<std::int64_t>(mxGetM(a));
  const auto n = static_cast<std::int64_t>(mxGetN(a));
  // Without this a 0 × 5 array, which is_vector accepts, would count as 5 taps.
  if (m == 0 || n == 0) return 0;
  return std::max(m, n);
}
