// The identifiers of the plug-ins' errors, in the hosts' component:mnemonic
// form: the component is the plug-in's name, the mnemonic names the message,
// so that "dyx:filterLengthsDiffer" says which function refused which input.
// The message decides its mnemonic through the one table below; a raise site
// passes only its plug-in's name and its message. Different messages may
// share a mnemonic only where no plug-in raises both (the input-count
// messages of plug-ins with different counts, the J messages of the 1-D and
// 2-D plug-ins, the output-count messages with and without a full stop), so
// each identifier stands for exactly one message. Host-free: the tests read
// the table too.
#pragma once

#include <cstddef>
#include <string_view>

namespace waveletops {

struct ErrorMnemonic {
  const char* message;
  const char* mnemonic;
};

inline constexpr ErrorMnemonic kErrorMnemonics[] = {
    // How many arguments.
    {"Exactly five inputs required", "wrongInputCount"},
    {"Exactly four inputs required", "wrongInputCount"},
    {"Three or seven inputs required", "wrongInputCount"},
    {"One and only one input required.", "wrongInputCount"},
    {"Too many output arguments", "tooManyOutputs"},
    {"Too many output arguments.", "tooManyOutputs"},
    // The data: its shape, class, realness and size, named by argument.
    {"Input x must be a column vector", "xNotColumn"},
    {"Input x must be a matrix", "xNotMatrix"},
    {"Input w must be a matrix", "wNotMatrix"},
    {"Input x must be a full double array", "xNotFullDouble"},
    {"Input w must be a full double array", "wNotFullDouble"},
    {"Input A must be a full double array", "ANotFullDouble"},
    {"Input gamma must be a full double array", "gammaNotFullDouble"},
    {"Input X must be a full double array", "XNotFullDouble"},
    {"Input x must be real", "xNotReal"},
    {"Input w must be real", "wNotReal"},
    {"Input must be real.", "XNotReal"},
    {"Input c must be a full double array", "cNotFullDouble"},
    {"Input c must be a matrix", "cNotMatrix"},
    {"Input c must have fewer than 2^31 rows and columns", "cTooLarge"},
    {"Input t must be a full double array", "tNotFullDouble"},
    {"Input t must be real", "tNotReal"},
    {"Input x must have fewer than 2^31 rows and columns", "xTooLarge"},
    {"Input w must have fewer than 2^31 rows and columns", "wTooLarge"},
    {"Input A must have fewer than 2^31 rows and columns", "ATooLarge"},
    {"Input gamma must have fewer than 2^31 rows and columns", "gammaTooLarge"},
    {"Input X must have fewer than 2^31 rows and columns", "XTooLarge"},
    // The length and the number of levels.
    {"Vector length must be greater than 1.", "lengthTooShort"},
    {"Vector length must be power of 2.", "lengthNotPowerOfTwo"},
    {"Image is not dyadic upto the specified scale---use smaller J.", "notDyadic"},
    {"Input J must be an integer between 0 and log2(n)", "JOutOfRange"},
    {"Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use "
     "smaller J.",
     "JOutOfRange"},
    // The filters and the boundary flag.
    {"Filters must be full double arrays", "filtersNotFullDouble"},
    {"Filters must be vectors", "filtersNotVectors"},
    {"Filters must be real", "filtersNotReal"},
    {"Filters must be the same length", "filterLengthsDiffer"},
    {"Filters must have fewer than 2^31 taps", "filtersTooLong"},
    {"Symmetry flag must be 0, 1, or 2", "badSymmetryFlag"},
    // colmul's list of columns, its flag and its dimensions.
    {"Gamma must be a column vector", "gammaNotColumn"},
    {"Input gamma must be real", "gammaNotReal"},
    {"Flag must be 0 or 1", "badFlag"},
    {"Dimensions of A and x do not match", "sizeMismatch"},
    {"Dimensions of A' and y do not match", "transposedSizeMismatch"},
    {"Gamma entries must be column numbers of A", "badGammaEntry"},
    // dyxshrink's levels and thresholds.
    {"Input J must be an integer from 0 to 31 with 2^J dividing the length of a column or the "
     "rows and columns of an image",
     "JNotDyadic"},
    {"Input t must be a scalar or hold one threshold per level", "tWrongCount"},
    {"Thresholds must be finite and non-negative", "badThreshold"},
    {"Input c must be real in the step form", "cNotRealInStep"},
    {"Inputs g and x0 must be real full double arrays of the size of c", "stepArrayMismatch"},
    {"Inputs s and beta must be finite real scalars", "badStepScalar"},
};

// The mnemonic of message, or null for a message the table lacks.
constexpr const char* error_mnemonic(std::string_view message) {
  for (const auto& e : kErrorMnemonics)
    if (message == e.message) return e.mnemonic;
  return nullptr;
}

// "<plugin>:<mnemonic>" in storage of its own, so that raising an error
// allocates nothing that the host's unwinding would have to free; empty when
// the message has no mnemonic or the two do not fit.
struct ErrorIdentifier {
  char text[64] = {};
};

constexpr ErrorIdentifier error_identifier(std::string_view plugin, std::string_view message) {
  ErrorIdentifier id;
  const char* mnemonic = error_mnemonic(message);
  if (!mnemonic) return id;
  const std::string_view m(mnemonic);
  if (plugin.size() + 1 + m.size() >= sizeof id.text) return id;
  std::size_t at = 0;
  for (char c : plugin) id.text[at++] = c;
  id.text[at++] = ':';
  for (char c : m) id.text[at++] = c;
  return id;
}

}  // namespace waveletops
