// The argument rules of every plug-in, over a plain description of a call
// that knows no host.
//
// A front end describes its host's arrays (describe once, before any rule
// runs), calls the plug-in's rule function and gets a Ruling back: either the
// checked call (lengths, J, flag, data pointers, the result's shape), or the
// first failing message with its identifier and the error routine the host
// raises it through. The rules run the checks in their fixed order and never
// call a host: a front end raises the failure itself, creates the result in
// its host's memory and calls the driver with the checked call.
//
// Some checks come after the result exists (colmul creates its result before
// comparing dimensions): such a failure says so in result_before_failure, and
// the front end creates the result, then raises.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "error_ids.h"

namespace waveletops {

// One input array as the rules see it. Every field is what the host's own
// queries answer; an input the rules read as a scalar (CallShape) is
// described by its dimensions and the scalar fields only, any other input by
// everything but those.
struct ArgumentDescription {
  std::uint64_t rows = 0;        // mxGetM
  std::uint64_t columns = 0;     // mxGetN: the product of every dimension after the first
  std::uint64_t dimensions = 2;  // mxGetNumberOfDimensions (2 or more)

  bool is_double = false;   // mxIsDouble
  bool is_sparse = false;   // mxIsSparse
  bool is_complex = false;  // mxIsComplex
  // The real part's doubles (mxGetPr), for a full double array only; null
  // for every other class, whose data is never read.
  const double* data = nullptr;

  // The scalar fields.
  std::uint64_t elements = 0;  // mxGetNumberOfElements
  bool is_number = false;      // numeric, logical or char: it has a first element to read
  double first = 0;            // mxGetScalar, for a number with elements
};

// Room for the inputs of the plug-in that takes most.
inline constexpr int kMostInputs = 8;

// What a plug-in takes: exactly so many inputs, at most so many outputs, and
// which inputs its rules read as scalars (bit i for input i), the only ones
// whose first element is read.
struct CallShape {
  int inputs;
  int outputs;
  unsigned scalars;
};

// A call: how many outputs and inputs the caller gave, and the inputs. A
// front end describes the inputs only when both counts are ones the plug-in
// takes: the counts come first, and a wrong one is refused before any input
// is looked at.
struct CallDescription {
  int nlhs = 0;
  int nrhs = 0;
  std::array<ArgumentDescription, kMostInputs> inputs{};
};

// Which of the host's two error routines raises a message: mexErrMsgIdAndTxt
// (mexErrMsgTxt without an identifier) or mxErrMsgIdAndTxt (mxErrMsgTxt).
enum class ErrorRoutine { mex, mx };

// The first failing check: its message, its identifier "<plugin>:<mnemonic>"
// (empty for a message rules/error_ids.h lacks) and its routine, in storage
// of its own so that raising it allocates nothing.
struct RuleFailure {
  char message[160] = {};
  ErrorIdentifier identifier{};
  ErrorRoutine routine = ErrorRoutine::mex;
};

// The failure of plugin with the message made of parts, one after another.
RuleFailure rule_failure(std::string_view plugin, std::initializer_list<std::string_view> parts,
                         ErrorRoutine routine = ErrorRoutine::mex);

// What a rule function answers: the checked call, or the first failure.
template <class Checked>
struct Ruling {
  Checked call{};
  bool failed = false;
  RuleFailure failure{};
  // The failure comes after the result was created (call holds its shape).
  bool result_before_failure = false;

  bool passed() const { return !failed; }
  Ruling& fail(RuleFailure f) {
    failed = true;
    failure = f;
    return *this;
  }
};

// What a scalar that gives no 32-bit integer (NaN, an infinity, a magnitude
// of 2^31 or more, an empty or non-numeric array) reads as: negative, so that
// the check it feeds rejects it with that check's own message.
inline constexpr int kNotAnInteger = -2147483647 - 1;

// The first element truncated toward zero, or kNotAnInteger.
int scalar_to_int(const ArgumentDescription& a);

// A full (not sparse) double array, real or complex: the only kind whose
// data is read as doubles.
inline bool is_full_double(const ArgumentDescription& a) { return a.is_double && !a.is_sparse; }

// At most two dimensions. An array of more reads as the matrix of its
// columns (columns multiplies every later dimension).
inline bool is_two_dimensional(const ArgumentDescription& a) { return a.dimensions <= 2; }

// A matrix with at most one row or at most one column: one sequence.
inline bool is_vector(const ArgumentDescription& a) {
  return is_two_dimensional(a) && (a.rows <= 1 || a.columns <= 1);
}

// Both dimensions fit a 32-bit signed length.
inline bool dims_fit_int(const ArgumentDescription& a) {
  return a.rows <= 2147483647u && a.columns <= 2147483647u;
}

// A filter's length: the larger of its dimensions, or 0 when either is 0, so
// that an array without data never reads as a filter with taps.
inline std::uint64_t filter_length(const ArgumentDescription& a) {
  if (a.rows == 0 || a.columns == 0) return 0;
  return a.rows > a.columns ? a.rows : a.columns;
}

}  // namespace waveletops
