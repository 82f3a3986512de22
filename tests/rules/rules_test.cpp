// The argument rules on plain descriptions, with no host linked: the
// order of the checks where plug-ins and builds differ, the scalars read the
// host's way, the raising routine and identifier of each failure, what a
// passing call hands on, and colmul's failures after its result exists.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "rules/colmul_rules.h"
#include "rules/dyxshrink_rules.h"
#include "rules/tarvex_rules.h"
#include "rules/wavelet_rules.h"

namespace waveletops {

namespace {

// NaN compares false with everything, so a range check written as "below the minimum or above the
// maximum" would let it through. The cases for J, the colmul flag and the thresholds expect it to
// be refused.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Storage the described arrays point into; only the pointers are compared.
const std::vector<double> kData(64, 1.0);

// Describes a real full double array without allocating it. `elements` is worked out here once, so
// a case that later edits `rows` or `columns` leaves it at the old product; call full() again
// where the count matters. `data` points at the same 64 entries whatever size is claimed, and
// `dimensions` keeps the struct's default.
ArgumentDescription full(std::uint64_t rows, std::uint64_t columns) {
  ArgumentDescription a;
  a.rows = rows;
  a.columns = columns;
  a.elements = rows * columns;
  a.is_double = true;
  a.is_number = true;
  a.first = 1;
  a.data = kData.data();
  return a;
}

// The value goes into `first`, while `data` still points at an entry of 1.0. J and the flags are
// given this way; thresholds, gamma, s and beta are given through `data` instead, so a case that
// alters one of those must set the pointer.
ArgumentDescription scalar(double v) {
  ArgumentDescription a = full(1, 1);
  a.first = v;
  return a;
}

ArgumentDescription complex_of(ArgumentDescription a) {
  a.is_complex = true;
  return a;
}

// Clears the class and the pointer but leaves `is_number` set, so the result is still numeric. The
// cell case for J differs in that it clears both flags.
ArgumentDescription single_of(ArgumentDescription a) {
  a.is_double = false;
  a.data = nullptr;
  return a;
}

// A passing wavelet call: an 8-sample column (8 × 8 in 2-D), Haar, J = 1.
CallDescription wavelet_call(bool two_dimensional) {
  CallDescription c;
  c.nlhs = 1;
  c.nrhs = 5;
  c.inputs[0] = full(8, two_dimensional ? 8 : 1);
  c.inputs[1] = full(1, 2);
  c.inputs[2] = full(1, 2);
  // Offsets keep the filters' pointers apart from the data's and from each other. All of kData
  // holds 1.0, so addresses are what tells the inputs apart.
  c.inputs[1].data = kData.data() + 10;
  c.inputs[2].data = kData.data() + 20;
  c.inputs[3] = scalar(1);
  c.inputs[4] = scalar(0);
  return c;
}

// After the plug-in's name and its data input's name come three switches: 2-D data, the
// one-argument form of the dyadic-length check, and a bad J raised through mex instead of mx.
// kIdyx and kIdyxI386 differ in the second switch alone, which is why 12 samples with J = 1 pass
// for one and fail for the other.
constexpr WaveletGateway kDyx{"dyx", "x", false, false, true};
constexpr WaveletGateway kIdyx{"idyx", "x", false, false, false};
constexpr WaveletGateway kIdyxI386{"idyx", "x", false, true, false};
constexpr WaveletGateway kAdyx{"adyx", "w", false, true, false};
constexpr WaveletGateway kDyx2{"dyx2", "x", true, false, false};
constexpr WaveletGateway kAdyx2{"adyx2", "w", true, false, false};

// The 1-D gateways report a bad J with this text and the 2-D ones with kJ2. The tests compare
// whole strings, so a change of wording or punctuation in the rules has to be made here too.
const char* const kJ1 = "Input J must be an integer between 0 and log2(n)";
const char* const kJ2 =
    "Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use smaller J.";
// The two-argument form's failure, when 2^J does not divide a length: 8 samples with J = 4 would
// need a multiple of 16. The one-argument form reports kNotPower for a length such as 12, whatever
// J is.
const char* const kNotDyadic = "Image is not dyadic upto the specified scale---use smaller J.";
const char* const kTooShort = "Vector length must be greater than 1.";
const char* const kNotPower = "Vector length must be power of 2.";
const char* const kSameLength = "Filters must be the same length";

// One row of the table: a change made to a passing call and the first failure expected from it.
// Rows that break two things at once pin the order of the two checks, since just the earlier one
// may be reported.
struct WaveletCase {
  const char* what;
  // Held by reference, so a row must name a gateway that outlives the table, as the
  // namespace-scope constants do. A temporary written in the row would dangle once the vector is
  // built.
  const WaveletGateway& gateway;
  std::function<void(CallDescription&)> spoil;
  const char* message;  // empty: the call passes
  const char* identifier;
  ErrorRoutine routine;
};

TEST(WaveletRules, FirstFailureByPlugInAndBuild) {
  const auto mex = ErrorRoutine::mex, mx = ErrorRoutine::mx;
  // Returns a closure that copies n and J, because it runs long after this call has returned;
  // capturing by reference would leave it reading dead parameters. It changes the row count alone,
  // which is the signal length of a 1-D call.
  auto length = [](std::uint64_t n, double J) {
    return [=](CallDescription& c) {
      c.inputs[0].rows = n;
      c.inputs[3] = scalar(J);
    };
  };
  // Gives h1 four taps against h0's two along with a bad J, so the message that comes back shows
  // which check ran first: J for dyx and idyx, the filter lengths for adyx.
  auto unequal_filters_with_J = [](double J) {
    return [=](CallDescription& c) {
      c.inputs[2] = full(1, 4);
      c.inputs[3] = scalar(J);
    };
  };
  const std::vector<WaveletCase> cases{
      {"four inputs, none described", kDyx,
       [](CallDescription& c) {
         // Wipes the descriptions as well as the counts, so the wrong input count has to be
         // reported before any input is examined.
         c = {};
         c.nrhs = 4;
       },
       "Exactly five inputs required", "dyx:wrongInputCount", mex},
      {"two outputs", kAdyx2, [](CallDescription& c) { c.nlhs = 2; }, "Too many output arguments",
       "adyx2:tooManyOutputs", mex},
      {"1-D data of two columns", kAdyx, [](CallDescription& c) { c.inputs[0].columns = 2; },
       "Input x must be a column vector", "adyx:xNotColumn", mex},
      {"2-D data of three dimensions", kAdyx2,
       [](CallDescription& c) { c.inputs[0].dimensions = 3; }, "Input w must be a matrix",
       "adyx2:wNotMatrix", mex},
      {"single data", kAdyx, [](CallDescription& c) { c.inputs[0] = single_of(c.inputs[0]); },
       "Input w must be a full double array", "adyx:wNotFullDouble", mex},
      {"sparse data", kDyx2, [](CallDescription& c) { c.inputs[0].is_sparse = true; },
       "Input x must be a full double array", "dyx2:xNotFullDouble", mex},
      {"complex data", kIdyx, [](CallDescription& c) { c.inputs[0].is_complex = true; },
       "Input x must be real", "idyx:xNotReal", mex},
      {"2^31 columns", kDyx2,
       [](CallDescription& c) { c.inputs[0].columns = std::uint64_t{1} << 31; },
       "Input x must have fewer than 2^31 rows and columns", "dyx2:xTooLarge", mex},
      // The two dyadic-length forms.
      {"12 samples, J = 1, two-argument", kIdyx, length(12, 1), "", "", mex},
      {"12 samples, J = 1, one-argument", kIdyxI386, length(12, 1), kNotPower,
       "idyx:lengthNotPowerOfTwo", mex},
      {"8 samples, J = 4, two-argument", kDyx, length(8, 4), kNotDyadic, "dyx:notDyadic", mex},
      {"8 samples, J = 4, one-argument", kAdyx, length(8, 4), kJ1, "adyx:JOutOfRange", mx},
      {"1 sample, J = -1", kDyx, length(1, -1), kTooShort, "dyx:lengthTooShort", mex},
      {"1 sample, J = -1, one-argument", kAdyx, length(1, -1), kTooShort, "adyx:lengthTooShort",
       mex},
      // J before the filters in the two-argument form, after them in the other.
      {"J = -1, unequal filters, dyx (J via mex)", kDyx, unequal_filters_with_J(-1), kJ1,
       "dyx:JOutOfRange", mex},
      {"J = -1, unequal filters, idyx", kIdyx, unequal_filters_with_J(-1), kJ1, "idyx:JOutOfRange",
       mx},
      {"J = -1, unequal filters, adyx", kAdyx, unequal_filters_with_J(-1), kSameLength,
       "adyx:filterLengthsDiffer", mex},
      {"J = 9, unequal filters, adyx", kAdyx, unequal_filters_with_J(9), kSameLength,
       "adyx:filterLengthsDiffer", mex},
      // 2-D: rows, then columns, then J.
      {"8 x 12, J = 3", kDyx2,
       [](CallDescription& c) {
         // With J = 3 both sizes must be multiples of 8. The 8 rows are, the 10 columns leave a
         // remainder of 2, so the failure comes from the columns after the rows have passed.
         c.inputs[0].columns = 10;
         c.inputs[3] = scalar(3);
       },
       kNotDyadic, "dyx2:notDyadic", mex},
      {"1 x 8, J = -1", kAdyx2,
       [](CallDescription& c) {
         // Both the row count and J are bad here. The expected message is the one about length,
         // which places the size checks ahead of J in 2-D as well.
         c.inputs[0].rows = 1;
         c.inputs[3] = scalar(-1);
       },
       kTooShort, "adyx2:lengthTooShort", mex},
      {"8 x 1", kDyx2, [](CallDescription& c) { c.inputs[0].columns = 1; }, kTooShort,
       "dyx2:lengthTooShort", mex},
      {"2-D J = -1", kAdyx2, [](CallDescription& c) { c.inputs[3] = scalar(-1); }, kJ2,
       "adyx2:JOutOfRange", mx},
      // Scalars as the host reads them.
      {"J NaN", kDyx2, [](CallDescription& c) { c.inputs[3] = scalar(kNaN); }, kJ2,
       "dyx2:JOutOfRange", mx},
      {"J 2^31", kIdyx, [](CallDescription& c) { c.inputs[3] = scalar(2147483648.0); }, kJ1,
       "idyx:JOutOfRange", mx},
      {"J empty", kIdyx, [](CallDescription& c) { c.inputs[3] = full(0, 0); }, kJ1,
       "idyx:JOutOfRange", mx},
      {"J a cell", kIdyx,
       [](CallDescription& c) {
         // `first` still holds 1, a valid J, so the refusal must come from the class flags and not
         // from the value.
         c.inputs[3].is_number = false;
         c.inputs[3].is_double = false;
       },
       kJ1, "idyx:JOutOfRange", mx},
      {"J -0.5 reads as 0", kDyx, [](CallDescription& c) { c.inputs[3] = scalar(-0.5); }, "", "",
       mex},
      {"flag 2.9 reads as 2", kDyx, [](CallDescription& c) { c.inputs[4] = scalar(2.9); }, "", "",
       mex},
      {"flag 3", kAdyx, [](CallDescription& c) { c.inputs[4] = scalar(3); },
       "Symmetry flag must be 0, 1, or 2", "adyx:badSymmetryFlag", mex},
      {"flag -Inf", kDyx2, [](CallDescription& c) { c.inputs[4] = scalar(-INFINITY); },
       "Symmetry flag must be 0, 1, or 2", "dyx2:badSymmetryFlag", mex},
      // The filters' own checks, in their order.
      {"single h1 of 2 x 2", kDyx, [](CallDescription& c) { c.inputs[2] = single_of(full(2, 2)); },
       "Filters must be full double arrays", "dyx:filtersNotFullDouble", mex},
      {"complex 2 x 2 h0", kDyx, [](CallDescription& c) { c.inputs[1] = complex_of(full(2, 2)); },
       "Filters must be vectors", "dyx:filtersNotVectors", mex},
      {"complex column h1 of another length", kAdyx2,
       [](CallDescription& c) { c.inputs[2] = complex_of(full(4, 1)); }, "Filters must be real",
       "adyx2:filtersNotReal", mex},
      {"0 x 2 h1", kIdyx, [](CallDescription& c) { c.inputs[2] = full(0, 2); }, kSameLength,
       "idyx:filterLengthsDiffer", mex},
      {"2^31 taps", kIdyx,
       [](CallDescription& c) {
         // 2^31 is one more than the largest 32-bit signed integer. h1 is made a copy of h0 so
         // that the lengths agree and the same-length check cannot answer first.
         c.inputs[1] = full(1, std::uint64_t{1} << 31);
         c.inputs[2] = c.inputs[1];
       },
       "Filters must have fewer than 2^31 taps", "idyx:filtersTooLong", mex},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.what);
    // The starting call takes its shape from the gateway, 8 × 8 or 8 × 1, so that what fails
    // afterwards is due to the spoiling step and not to a mismatch of dimensions.
    CallDescription c = wavelet_call(t.gateway.two_dimensional);
    t.spoil(c);
    const Ruling<WaveletCall> r = wavelet_rules(t.gateway, c);
    // Passing rows stop here, so the identifier and routine written in them are placeholders that
    // nothing compares.
    if (t.message[0] == '\0') {
      EXPECT_TRUE(r.passed()) << r.failure.message;
      continue;
    }
    // A fatal assertion, since the failure's fields mean nothing on a call that passed. It leaves
    // the whole test, so the remaining rows are not run.
    ASSERT_TRUE(r.failed);
    EXPECT_STREQ(r.failure.message, t.message);
    EXPECT_STREQ(r.failure.identifier.text, t.identifier);
    EXPECT_EQ(r.failure.routine, t.routine);
    EXPECT_FALSE(r.result_before_failure);
  }
}

TEST(WaveletRules, PassingCallHandsOnLengthsScalarsAndPointers) {
  // Sizes, filter length and J are all different numbers, so a mix-up between fields would show. J
  // = 3.7 is read as 3, and 2^3 = 8 divides both 16 and 24; 24 is no power of two, which the
  // two-argument form allows. The flag -0.2 is read as 0.
  CallDescription c = wavelet_call(true);
  c.inputs[0].rows = 16;
  c.inputs[0].columns = 24;
  // One filter is a column and the other a row. Both have four taps, so orientation must neither
  // cause a failure nor change L.
  c.inputs[1] = full(4, 1);
  c.inputs[2] = full(1, 4);
  c.inputs[1].data = kData.data() + 3;
  c.inputs[2].data = kData.data() + 7;
  c.inputs[3] = scalar(3.7);
  c.inputs[4] = scalar(-0.2);
  const Ruling<WaveletCall> r = wavelet_rules(kDyx2, c);
  ASSERT_TRUE(r.passed()) << r.failure.message;
  EXPECT_EQ(r.call.data, kData.data());
  EXPECT_EQ(r.call.rows, 16);
  EXPECT_EQ(r.call.cols, 24);
  EXPECT_EQ(r.call.L, 4);
  EXPECT_EQ(r.call.J, 3);
  EXPECT_EQ(r.call.flag, 0);
  EXPECT_EQ(r.call.h0, kData.data() + 3);
  EXPECT_EQ(r.call.h1, kData.data() + 7);
}

// The default colmul call: A 3 × 4, x of 4, gamma (2, 4), flag 0.
CallDescription colmul_call() {
  CallDescription c;
  c.nlhs = 1;
  c.nrhs = 4;
  c.inputs[0] = full(3, 4);
  // Four entries match A's columns, as flag 0 requires. Under flag 1 the same input must match A's
  // 3 rows instead, so cases that switch the flag set its row count to 3 when they are meant to
  // pass.
  c.inputs[1] = full(4, 1);
  // Gamma's entries are really read, through `data`. The 1.0 values in kData serve as valid column
  // numbers of A.
  c.inputs[2] = full(2, 1);
  c.inputs[1].data = kData.data() + 20;
  c.inputs[2].data = kData.data() + 30;  // entries 1, 1
  c.inputs[3] = scalar(0);
  return c;
}

struct ColmulCase {
  const char* what;
  std::function<void(CallDescription&)> spoil;
  const char* message;
  // Expected `result_before_failure`: true for mismatched dimensions and for bad gamma entries,
  // false for the checks on counts, classes, shapes and the flag, and for calls that pass.
  bool after_result;
};

TEST(ColmulRules, FirstFailureAndWhetherTheResultExists) {
  // Static, so the closure below can use it without a capture and the pointer it stores stays
  // valid. The entry 9 lies beyond A's 4 columns.
  static const double entries_9[] = {9};
  const std::vector<ColmulCase> cases{
      {"three inputs",
       [](CallDescription& c) {
         c = {};
         c.nrhs = 3;
       },
       "Exactly four inputs required", false},
      {"x complex before gamma's shape",
       [](CallDescription& c) {
         // Two faults at once: x is complex and gamma is a row of three. The message about x shows
         // that its checks come before gamma's shape.
         c.inputs[1].is_complex = true;
         c.inputs[2] = full(1, 3);
       },
       "Input x must be real", false},
      {"gamma 3 x 0", [](CallDescription& c) { c.inputs[2] = full(3, 0); },
       "Gamma must be a column vector", false},
      {"gamma 0 x 1 is the empty list", [](CallDescription& c) { c.inputs[2] = full(0, 1); }, "",
       false},
      {"flag 1.5 reads as 1, x of 3",
       [](CallDescription& c) {
         // Passing proves how the flag was read: as 1, x needs A's 3 rows and fits; as 0, it would
         // need 4 entries and fail.
         c.inputs[3] = scalar(1.5);
         c.inputs[1].rows = 3;
       },
       "", false},
      {"flag NaN", [](CallDescription& c) { c.inputs[3] = scalar(kNaN); }, "Flag must be 0 or 1",
       false},
      {"single complex gamma: class first",
       [](CallDescription& c) { c.inputs[2] = complex_of(single_of(c.inputs[2])); },
       "Input gamma must be a full double array", false},
      {"complex gamma before A's dimensions",
       [](CallDescription& c) {
         c.inputs[2].is_complex = true;
         c.inputs[0].columns = std::uint64_t{1} << 31;
       },
       "Input gamma must be real", false},
      {"A of 2^31 rows", [](CallDescription& c) { c.inputs[0].rows = std::uint64_t{1} << 31; },
       "Input A must have fewer than 2^31 rows and columns", false},
      {"flag 0, x of 3", [](CallDescription& c) { c.inputs[1].rows = 3; },
       "Dimensions of A and x do not match", true},
      {"flag 1, y of 4", [](CallDescription& c) { c.inputs[3] = scalar(1); },
       "Dimensions of A' and y do not match", true},
      {"entry 9",
       [](CallDescription& c) {
         c.inputs[2] = full(1, 1);
         c.inputs[2].data = entries_9;
       },
       "Gamma entries must be column numbers of A", true},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.what);
    CallDescription c = colmul_call();
    t.spoil(c);
    const Ruling<ColmulCall> r = colmul_rules(c);
    // Compared ahead of the branch, so passing calls are held to it too.
    EXPECT_EQ(r.result_before_failure, t.after_result);
    if (t.message[0] == '\0') {
      EXPECT_TRUE(r.passed()) << r.failure.message;
      continue;
    }
    ASSERT_TRUE(r.failed);
    EXPECT_STREQ(r.failure.message, t.message);
    EXPECT_EQ(r.failure.routine, ErrorRoutine::mex);
    // Identifiers are required to be non-empty but their text is not pinned for colmul, unlike the
    // wavelet cases.
    EXPECT_NE(r.failure.identifier.text[0], '\0');
  }
}

TEST(ColmulRules, PassingCallsGiveTheResultRowsOfTheirFlag) {
  CallDescription c = colmul_call();
  c.inputs[2] = full(5, 2);  // K = 5, only its first column used
  // All five entries read are 1, so this call also shows that a column number may be repeated in
  // gamma.
  c.inputs[2].data = kData.data();
  Ruling<ColmulCall> r = colmul_rules(c);
  ASSERT_TRUE(r.passed()) << r.failure.message;
  EXPECT_EQ(r.call.result_rows, 3);
  EXPECT_EQ(r.call.M, 3);
  EXPECT_EQ(r.call.N, 4);
  EXPECT_EQ(r.call.K, 5);
  EXPECT_EQ(r.call.A, kData.data());
  EXPECT_EQ(r.call.x, kData.data() + 20);
  EXPECT_EQ(r.call.gamma, kData.data());

  // Flag 1 swaps the roles: the vector must now have M = 3 entries, and the result gets one row
  // per gamma entry, K = 5, where flag 0 gave M = 3.
  c.inputs[3] = scalar(1);
  c.inputs[1].rows = 3;
  r = colmul_rules(c);
  ASSERT_TRUE(r.passed()) << r.failure.message;
  EXPECT_EQ(r.call.flag, 1);
  EXPECT_EQ(r.call.result_rows, 5);

  // An empty list hands on no entries to read.
  c.inputs[2] = full(0, 0);
  r = colmul_rules(c);
  ASSERT_TRUE(r.passed()) << r.failure.message;
  EXPECT_EQ(r.call.result_rows, 0);
  // full(0, 0) still carries a pointer to kData, so the null seen here was put in by the rules,
  // not copied from the input.
  EXPECT_EQ(r.call.gamma, nullptr);
}

TEST(TarvexRules, LengthsBeforeRealnessAndTheResultShape) {
  struct Case {
    std::uint64_t rows, columns, dimensions;
    bool complex, single;
    const char* message;
  };
  // The length is the row count. 3 complex rows fail on length, 4 complex rows on realness, which
  // fixes that order. 2^32 + 2 would become 2, a power of two, if cut to 32 bits, so it must be
  // judged at full width. 2^31 is a power of two and gets past that check to the size limit.
  const std::vector<Case> cases{
      {1, 8, 2, false, false, "Vector length must be greater than 1."},
      {3, 1, 2, true, false, "Vector length must be power of 2."},
      {(std::uint64_t{1} << 32) + 2, 1, 2, false, false, "Vector length must be power of 2."},
      {4, 1, 2, true, false, "Input must be real."},
      {4, 1, 2, false, true, "Input X must be a full double array"},
      {std::uint64_t{1} << 31, 1, 2, false, false,
       "Input X must have fewer than 2^31 rows and columns"},
      {4, 6, 3, false, false, ""},
      {4, 0, 2, false, false, ""},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.rows) + " x " + std::to_string(t.columns));
    CallDescription c;
    // Asking for no output is accepted; the case after the loop shows that two are refused.
    c.nlhs = 0;
    c.nrhs = 1;
    c.inputs[0] = full(t.rows, t.columns);
    c.inputs[0].dimensions = t.dimensions;
    c.inputs[0].is_complex = t.complex;
    if (t.single) c.inputs[0] = single_of(c.inputs[0]);
    const Ruling<TarvexCall> r = tarvex_rules(c);
    if (t.message[0] != '\0') {
      ASSERT_TRUE(r.failed);
      EXPECT_STREQ(r.failure.message, t.message);
      continue;
    }
    ASSERT_TRUE(r.passed()) << r.failure.message;
    EXPECT_EQ(r.call.n, 4);
    EXPECT_EQ(r.call.c, static_cast<int>(t.columns));
    // An input of more than two dimensions sets this, while `c` still carries the described column
    // count, 6 for the 4 × 6 row.
    EXPECT_EQ(r.call.keep_input_dimensions, t.dimensions > 2);
  }
  // The input is left undescribed, so the output count has to be refused before it is looked at.
  // This message ends in a full stop, which the wavelet and dyxshrink ones lack.
  CallDescription two_outputs;
  two_outputs.nlhs = 2;
  two_outputs.nrhs = 1;
  const Ruling<TarvexCall> r = tarvex_rules(two_outputs);
  EXPECT_STREQ(r.failure.message, "Too many output arguments.");
  EXPECT_STREQ(r.failure.identifier.text, "tarvex:tooManyOutputs");
}


// A passing dyxshrink call: an 8 × 8 image, thresholds [0.5 0.25], J = 2.
CallDescription shrink_call() {
  // Static because the description keeps a bare pointer, which must stay valid after this function
  // returns.
  static const double thresholds[] = {0.5, 0.25};
  CallDescription c;
  c.nlhs = 1;
  c.nrhs = 3;
  c.inputs[0] = full(8, 8);
  c.inputs[1] = full(1, 2);
  c.inputs[1].data = thresholds;
  c.inputs[2] = scalar(2);
  return c;
}

TEST(DyxshrinkRules, FirstFailureInOrderAndTheThresholdsHandedOn) {
  // The bad value is in second place, so a check of the first threshold alone would miss it.
  static const double negative[] = {0.5, -1};
  static const double not_a_number[] = {kNaN};
  const std::string J =
      "Input J must be an integer from 0 to 31 with 2^J dividing the length of a column or the "
      "rows and columns of an image";
  struct Case {
    const char* what;
    std::function<void(CallDescription&)> spoil;
    std::string message;
  };
  const std::vector<Case> cases{
      {"two inputs", [](CallDescription& c) { c.nrhs = 2; }, "Three or seven inputs required"},
      {"six inputs", [](CallDescription& c) { c.nrhs = 6; }, "Three or seven inputs required"},
      {"two outputs", [](CallDescription& c) { c.nlhs = 2; }, "Too many output arguments"},
      // The data's class before its shape, its shape before the thresholds.
      {"single data of three dimensions",
       [](CallDescription& c) {
         c.inputs[0] = single_of(c.inputs[0]);
         c.inputs[0].dimensions = 3;
       },
       "Input c must be a full double array"},
      {"three dimensions, complex thresholds",
       [](CallDescription& c) {
         c.inputs[0].dimensions = 3;
         c.inputs[1].is_complex = true;
       },
       "Input c must be a matrix"},
      {"2^31 rows", [](CallDescription& c) { c.inputs[0].rows = std::uint64_t{1} << 31; },
       "Input c must have fewer than 2^31 rows and columns"},
      {"single thresholds, J too large",
       [](CallDescription& c) {
         // J = 5 would also fail, as 32 does not divide 8. The expected message puts the
         // thresholds' class ahead of J.
         c.inputs[1] = single_of(c.inputs[1]);
         c.inputs[2] = scalar(5);
       },
       "Input t must be a full double array"},
      {"complex thresholds", [](CallDescription& c) { c.inputs[1].is_complex = true; },
       "Input t must be real"},
      // J before the count of thresholds it decides.
      {"columns not dyadic, three thresholds",
       [](CallDescription& c) {
         // J = 2 needs multiples of 4, and 10 is not one; three thresholds also disagree with two
         // levels. J is reported, since the number of levels must be settled before thresholds can
         // be counted.
         c.inputs[0].columns = 10;
         c.inputs[1].columns = 3;
       },
       J},
      {"J = NaN", [](CallDescription& c) { c.inputs[2] = scalar(kNaN); }, J},
      {"J = 32 on no data",
       [](CallDescription& c) {
         // Zero is divisible by any power of two, so on empty data the upper bound of 31 is what
         // has to refuse J = 32.
         c.inputs[0] = full(0, 0);
         c.inputs[2] = scalar(32);
       },
       J},
      {"a column of 12, J = 3",
       [](CallDescription& c) {
         c.inputs[0] = full(12, 1);
         c.inputs[2] = scalar(3);
       },
       J},
      {"three thresholds", [](CallDescription& c) { c.inputs[1].columns = 3; },
       "Input t must be a scalar or hold one threshold per level"},
      {"a negative threshold", [](CallDescription& c) { c.inputs[1].data = negative; },
       "Thresholds must be finite and non-negative"},
      {"a NaN threshold",
       [](CallDescription& c) {
         // A single threshold passes the count check for any number of levels, so the call gets as
         // far as the value check.
         c.inputs[1] = full(1, 1);
         c.inputs[1].data = not_a_number;
       },
       "Thresholds must be finite and non-negative"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.what);
    CallDescription c = shrink_call();
    t.spoil(c);
    const Ruling<DyxshrinkCall> r = dyxshrink_rules(c);
    ASSERT_TRUE(r.failed);
    // `message` is a std::string in this table, so this compares text; with two plain char
    // pointers the same macro would compare addresses.
    EXPECT_EQ(r.failure.message, t.message);
    EXPECT_EQ(r.failure.routine, ErrorRoutine::mex);
    // Searching backwards from position 0 can match at position 0 only, so this tests that the
    // identifier starts with the prefix.
    EXPECT_EQ(std::string(r.failure.identifier.text).rfind("dyxshrink:", 0), 0u);
  }

  // The unspoiled call must pass, or the refusals above would prove nothing about the changes that
  // caused them.
  const Ruling<DyxshrinkCall> image = dyxshrink_rules(shrink_call());
  ASSERT_TRUE(image.passed()) << image.failure.message;
  EXPECT_FALSE(image.call.one_d);
  EXPECT_EQ(image.call.thresholds[0], 0.5);
  EXPECT_EQ(image.call.thresholds[1], 0.25);
  // A column, J truncated from 3.9, one threshold for every level.
  CallDescription column = shrink_call();
  // Complex data is accepted in the three-input form; the step form refuses it.
  column.inputs[0] = complex_of(full(64, 1));
  column.inputs[1] = full(1, 1);
  column.inputs[2] = scalar(3.9);
  const Ruling<DyxshrinkCall> r = dyxshrink_rules(column);
  ASSERT_TRUE(r.passed()) << r.failure.message;
  EXPECT_TRUE(r.call.one_d && r.call.is_complex);
  EXPECT_EQ(r.call.J, 3);
  // The third level's threshold, although one was given: the 1.0 read from kData has been repeated
  // for all three levels.
  EXPECT_EQ(r.call.thresholds[2], 1.0);
  EXPECT_EQ(r.call.c, kData.data());
  EXPECT_FALSE(r.call.step);
}

// The step form: shrink_call() with g, s = 0.5, x0 and beta = 0.25.
CallDescription shrink_step_call() {
  static const double s[] = {0.5};
  static const double beta[] = {0.25};
  CallDescription c = shrink_call();
  // Two outputs are allowed here, while the three-input form refuses them; the step form's limit
  // shows at three.
  c.nlhs = 2;
  c.nrhs = 7;
  c.inputs[3] = full(8, 8);
  c.inputs[4] = full(1, 1);
  // `first` stays at 1 while `data` leads to 0.5, so the value handed on shows that s is read
  // through the pointer.
  c.inputs[4].data = s;
  c.inputs[5] = full(8, 8);
  c.inputs[5].data = kData.data() + 1;
  c.inputs[6] = full(1, 1);
  c.inputs[6].data = beta;
  return c;
}

TEST(DyxshrinkRules, StepFormChecksItsArraysAndScalarsAfterTheSharedChecks) {
  static const double infinite[] = {std::numeric_limits<double>::infinity()};
  const std::string arrays = "Inputs g and x0 must be real full double arrays of the size of c";
  const std::string scalars = "Inputs s and beta must be finite real scalars";
  struct Case {
    const char* what;
    std::function<void(CallDescription&)> spoil;
    std::string message;
  };
  // These rows fix the order after the shared checks: c must be real, then g and x0 are checked,
  // then s and beta. The transposed g is 4 × 16, which has the same 64 elements as 8 × 8, so
  // comparing element counts would not be enough to refuse it.
  const std::vector<Case> cases{
      {"three outputs", [](CallDescription& c) { c.nlhs = 3; }, "Too many output arguments"},
      {"complex c, three thresholds",
       [](CallDescription& c) {
         c.inputs[0].is_complex = true;
         c.inputs[1].columns = 3;
       },
       "Input t must be a scalar or hold one threshold per level"},
      {"complex c, complex g",
       [](CallDescription& c) {
         c.inputs[0].is_complex = true;
         c.inputs[3].is_complex = true;
       },
       "Input c must be real in the step form"},
      {"g transposed", [](CallDescription& c) { c.inputs[3] = full(4, 16); }, arrays},
      {"g single", [](CallDescription& c) { c.inputs[3] = single_of(c.inputs[3]); }, arrays},
      {"g of three dimensions", [](CallDescription& c) { c.inputs[3].dimensions = 3; }, arrays},
      {"x0 complex, s infinite",
       [](CallDescription& c) {
         // s is infinite as well, so the message about arrays shows that x0 is checked before the
         // scalars.
         c.inputs[5].is_complex = true;
         c.inputs[4].data = infinite;
       },
       arrays},
      {"x0 one row short", [](CallDescription& c) { c.inputs[5] = full(7, 8); }, arrays},
      {"s of two", [](CallDescription& c) { c.inputs[4] = full(1, 2); }, scalars},
      {"s complex", [](CallDescription& c) { c.inputs[4].is_complex = true; }, scalars},
      {"beta infinite", [](CallDescription& c) { c.inputs[6].data = infinite; }, scalars},
      {"beta empty", [](CallDescription& c) { c.inputs[6] = full(0, 1); }, scalars},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.what);
    CallDescription c = shrink_step_call();
    t.spoil(c);
    const Ruling<DyxshrinkCall> r = dyxshrink_rules(c);
    ASSERT_TRUE(r.failed);
    EXPECT_EQ(r.failure.message, t.message);
    EXPECT_EQ(std::string(r.failure.identifier.text).rfind("dyxshrink:", 0), 0u);
  }

  const Ruling<DyxshrinkCall> r = dyxshrink_rules(shrink_step_call());
  ASSERT_TRUE(r.passed()) << r.failure.message;
  EXPECT_TRUE(r.call.step);
  EXPECT_EQ(r.call.g, kData.data());
  // x0 lies one entry after g in the same storage, so exchanging the two pointers would fail here.
  EXPECT_EQ(r.call.x0, kData.data() + 1);
  EXPECT_EQ(r.call.s, 0.5);
  EXPECT_EQ(r.call.beta, 0.25);
  EXPECT_EQ(r.call.thresholds[1], 0.25);
}

}  // namespace

}  // namespace waveletops
