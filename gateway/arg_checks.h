// Argument reads shared by every gateway: refusing arrays whose data cannot be
// read as doubles, bounding dimensions, and reading scalars the host's way.
#pragma once

#include <cstdint>
#include <limits>

#include "../host/mex_api.h"

// What a scalar that gives no 32-bit integer (NaN, an infinity, a magnitude
// of 2^31 or more, an empty or non-numeric array) reads as: negative, so that
// the check it feeds rejects it with that check's own message.
inline constexpr int kNotAnInteger = std::numeric_limits<int>::min();

// Ends the call of the plug-in named plugin with message, through
// mexErrMsgIdAndTxt with the identifier "<plugin>:<mnemonic>" that
// gateway/error_ids.h gives the message (mexErrMsgTxt for a message the table
// lacks, which the tests rule out). The message is passed as an argument of
// "%s", never as the format. The host's error routine never returns; the
// abort only tells the compiler so on hosts whose headers do not.
[[noreturn]] void raise_error(const char* plugin, const char* message);
// The same through the mx routine: mxErrMsgIdAndTxt, which our own host
// records as mxErrMsgTxt and every real host raises as mexErrMsgIdAndTxt.
[[noreturn]] void raise_error_mx(const char* plugin, const char* message);

// Reads the first element with mxGetScalar and truncates it toward zero.
int scalar_to_int(const mxArray* a);

// True for a full (not sparse) double array, real or complex: the only kind
// whose data mxGetPr hands over as doubles.
bool is_full_double(const mxArray* a);

// True for an array of at most two dimensions. The host answers mxGetN of an
// array of more with the product of every dimension after the first, so that
// it reads as the matrix of its columns.
bool is_two_dimensional(const mxArray* a);

// True for a matrix with at most one row or at most one column: an array
// whose elements form one sequence.
bool is_vector(const mxArray* a);

// True when both dimensions fit a 32-bit signed length.
bool dims_fit_int(const mxArray* a);

// A filter's length: the larger of its dimensions, or 0 when either is 0, so
// that an array without data never reads as a filter with taps.
std::int64_t filter_length(const mxArray* a);
