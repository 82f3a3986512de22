// Every rejection of the 1-D wavelet gateways (dyx, idyx, adyx, aidyx and the Linux
// i386 builds of idyx and adyx) in one table, run on every build. What a
// build answers follows from its entry in the harnesses' plug-in table
// (tests/fuzz/plugin_table.h), the one the fuzz run checks against: the name
// of its data, whether it checks the length alone (a power of two, then the
// filters, then J) or against J (J read before the filters), and the routine
// that raises each message.
#include <cmath>
#include <limits>

#include "gateways/wavelet_cases.h"
#include "plugin_table.h"
#include "support/profile_builds.h"

namespace waveletops {

namespace {

using namespace testing_support;
using ownhost::make_class;
using ownhost::make_column;
using ownhost::make_complex;
using ownhost::make_real;
using ownhost::make_row;
using ownhost::make_scalar;

const char* const kBuilds[] = {"dyx", kIdyxLinuxX86_64, kIdyxLinuxI386, kAdyxLinuxX86_64, kAdyxLinuxI386,
                               "aidyx"};

const char* const kColumn = "Input x must be a column vector";
// '#' stands for the build's data name, x or w.
const char* const kReal = "Input # must be real";
const char* const kFull = "Input # must be a full double array";
const char* const kFewer = "Input # must have fewer than 2^31 rows and columns";
const char* const kShort = "Vector length must be greater than 1.";
const char* const kPowerOfTwo = "Vector length must be power of 2.";
const char* const kNotDyadic = "Image is not dyadic upto the specified scale---use smaller J.";
const char* const kJ = "Input J must be an integer between 0 and log2(n)";
const char* const kSameLength = "Filters must be the same length";
const char* const kFilterClass = "Filters must be full double arrays";
const char* const kVectors = "Filters must be vectors";
const char* const kFilterReal = "Filters must be real";
const char* const kFlag = "Symmetry flag must be 0, 1, or 2";
const char* const kFive = "Exactly five inputs required";
const char* const kOutputs = "Too many output arguments";
const char* const kAccepted = nullptr;

// A call spoiled from the default arguments (8 samples 1 … 8, the Haar pair
// unnormalised, J = 1, flag 0) and its answer: by_length from the builds that
// check the length against J, alone from those that check it alone (null:
// the call succeeds). inputs < 5 passes the first ones only; 6 repeats J.
struct Rejection {
  const char* what;
  void (*setup)(WaveletArgs&);
  const char* by_length;
  const char* alone;
  int inputs = 5;
  int nlhs = 1;
};

// The same answer from every build.
Rejection all(const char* what, void (*setup)(WaveletArgs&), const char* message) {
  return {what, setup, message, message};
}

double nan() { return std::numeric_limits<double>::quiet_NaN(); }

std::vector<Rejection> rejections() {
  return {
      // The count of inputs and outputs comes first.
      {"four inputs", [](WaveletArgs&) {}, kFive, kFive, 4},
      {"six inputs, two outputs", [](WaveletArgs&) {}, kFive, kFive, 6, 2},
      {"no inputs", [](WaveletArgs&) {}, kFive, kFive, 0},
      {"two outputs", [](WaveletArgs&) {}, kOutputs, kOutputs, 5, 2},
      // The data: a column, of doubles, real, of fewer than 2^31 rows.
      all("row vector", [](WaveletArgs& a) { a.data = make_row({1, 2, 3, 4, 5, 6, 7, 8}); }, kColumn),
      all("no columns", [](WaveletArgs& a) { a.data = make_real(8, 0); }, kColumn),
      all("complex row: shape first", [](WaveletArgs& a) { a.data = make_complex(1, 8, {1}, {1}); }, kColumn),
      all("complex 1 x 1: realness before length", [](WaveletArgs& a) { a.data = make_complex(1, 1, {1}, {1}); },
          kReal),
      all("complex", [](WaveletArgs& a) { a.data = make_complex(8, 1, {1}, {1}); }, kReal),
      all("single data", [](WaveletArgs& a) { a.data = make_class(mxSINGLE_CLASS, 8, 1); }, kFull),
      all("int32 data", [](WaveletArgs& a) { a.data = make_class(mxINT32_CLASS, 8, 1); }, kFull),
      all("logical data", [](WaveletArgs& a) { a.data = make_class(mxLOGICAL_CLASS, 8, 1); }, kFull),
      all("char data", [](WaveletArgs& a) { a.data = make_class(mxCHAR_CLASS, 8, 1); }, kFull),
      all("sparse data", [](WaveletArgs& a) { a.data = ownhost::make_sparse(8, 1, 2); }, kFull),
      all("cell data", [](WaveletArgs& a) { a.data = make_class(mxCELL_CLASS, 8, 1); }, kFull),
      // Rows of 2^31 as a lazily mapped array: nothing is touched before the check.
      all("2^31 rows", [](WaveletArgs& a) { a.data = ownhost::make_real_mapped(std::size_t{1} << 31, 1); }, kFewer),
      // Data of more dimensions: the host counts every later dimension as
      // columns, so the column test refuses it.
      all("8 x 1 x 2", [](WaveletArgs& a) { a.data = reshaped(make_real(8, 2), {8, 1, 2}); }, kColumn),
      all("8 x 2 x 2", [](WaveletArgs& a) { a.data = reshaped(make_real(8, 4), {8, 2, 2}); }, kColumn),
      all("8 x 1 x 0", [](WaveletArgs& a) { a.data = reshaped(make_real(8, 0), {8, 1, 0}); }, kColumn),
      all("complex 8 x 1 x 2: shape before realness",
          [](WaveletArgs& a) { a.data = reshaped(make_complex(8, 2, {1}, {1}), {8, 1, 2}); }, kColumn),
      all("8 x 1 x 1 is a column", [](WaveletArgs& a) { a.data = reshaped(make_complex(8, 1, {1}, {1}), {8, 1, 1}); },
          kReal),
      // The length, against J or alone.
      all("length 1, negative J", [](WaveletArgs& a) { a.data = make_column({1}); a.J = make_scalar(-1); }, kShort),
      {"n = 6, J = 2", [](WaveletArgs& a) { a.data = make_column({1, 2, 3, 4, 5, 6}); a.J = make_scalar(2); },
       kNotDyadic, kPowerOfTwo},
      {"n = 6, J = 9", [](WaveletArgs& a) { a.data = make_real(6, 1); a.J = make_scalar(9); }, kNotDyadic, kPowerOfTwo},
      {"n = 12, J = 1", [](WaveletArgs& a) { a.data = make_real(12, 1); }, kAccepted, kPowerOfTwo},
      {"n = 12, J = 3", [](WaveletArgs& a) { a.data = make_real(12, 1); a.J = make_scalar(3); }, kNotDyadic,
       kPowerOfTwo},
      {"n = 8, J = 4", [](WaveletArgs& a) { a.J = make_scalar(4); }, kNotDyadic, kJ},
      // J.
      all("J = -1", [](WaveletArgs& a) { a.J = make_scalar(-1); }, kJ),
      all("J NaN", [](WaveletArgs& a) { a.J = make_scalar(nan()); }, kJ),
      all("J 1e10", [](WaveletArgs& a) { a.J = make_scalar(1e10); }, kJ),
      all("J -Inf", [](WaveletArgs& a) { a.J = make_scalar(-INFINITY); }, kJ),
      all("J empty", [](WaveletArgs& a) { a.J = make_real(0, 0); }, kJ),
      all("J cell", [](WaveletArgs& a) { a.J = make_class(mxCELL_CLASS, 1, 1); }, kJ),
      // J and the filters: which comes first.
      {"mismatched filters, J = -1", [](WaveletArgs& a) { a.J = make_scalar(-1); a.h1 = make_row({1, 2, 3, 4}); },
       kJ, kSameLength},
      {"mismatched filters, J = 9", [](WaveletArgs& a) { a.h1 = make_row({1, 2, 3, 4}); a.J = make_scalar(9); },
       kNotDyadic, kSameLength},
      {"2 x 3 filters, J = -1",
       [](WaveletArgs& a) { a.h0 = make_real(2, 3); a.h1 = make_real(2, 3); a.J = make_scalar(-1); }, kJ, kVectors},
      // The filters: of doubles, vectors, real, of one length.
      all("filters of lengths 2 and 4", [](WaveletArgs& a) { a.h1 = make_row({1, 2, 3, 4}); }, kSameLength),
      all("zero-dimension filter has length 0", [](WaveletArgs& a) { a.h0 = make_real(2, 0); }, kSameLength),
      all("single filter", [](WaveletArgs& a) { a.h0 = make_class(mxSINGLE_CLASS, 1, 2); }, kFilterClass),
      all("int8 filter", [](WaveletArgs& a) { a.h1 = make_class(mxINT8_CLASS, 1, 2); }, kFilterClass),
      all("single 2 x 2 filter: class before shape",
          [](WaveletArgs& a) { a.h0 = make_class(mxSINGLE_CLASS, 2, 2); a.h1 = make_row({1, -1}); }, kFilterClass),
      // Filters that are no vectors would run as their first max(rows, columns) elements.
      all("2 x 3 filters",
          [](WaveletArgs& a) {
            a.h0 = make_real(2, 3, {1, 4, 2, 5, 3, 6});
            a.h1 = make_real(2, 3, {-1, -4, -2, -5, -3, -6});
          },
          kVectors),
      all("2 x 2 h1 of h0's length", [](WaveletArgs& a) { a.h0 = make_row({1, 1}); a.h1 = make_real(2, 2); }, kVectors),
      all("3 x 2 h0 of another length: shape before length",
          [](WaveletArgs& a) { a.h0 = make_real(3, 2); a.h1 = make_row({1, -1}); }, kVectors),
      all("2 x 1 x 2 filter",
          [](WaveletArgs& a) { a.h0 = reshaped(make_real(2, 2), {2, 1, 2}); a.h1 = make_row({1, -1, 1, -1}); }, kVectors),
      all("empty 1 x 0 x 2 filter",
          [](WaveletArgs& a) { a.h0 = reshaped(make_real(1, 0), {1, 0, 2}); a.h1 = make_real(0, 0); }, kVectors),
      all("complex 2 x 2 filter: shape before realness",
          [](WaveletArgs& a) { a.h0 = make_complex(2, 2, {1}, {1}); a.h1 = make_row({1, -1}); }, kVectors),
      // Complex taps would lose their imaginary parts.
      all("complex h0", [](WaveletArgs& a) { a.h0 = make_complex(1, 2, {1, 1}, {5, 5}); a.h1 = make_row({1, -1}); },
          kFilterReal),
      all("complex column h1 of another length: realness before length",
          [](WaveletArgs& a) { a.h0 = make_row({1, 1}); a.h1 = make_complex(4, 1, {1, -1, 1, -1}, {0, 0, 0, 1}); },
          kFilterReal),
      // The flag, last.
      all("flag 3", [](WaveletArgs& a) { a.flag = make_scalar(3); }, kFlag),
      all("flag -1", [](WaveletArgs& a) { a.flag = make_scalar(-1); }, kFlag),
      all("flag NaN", [](WaveletArgs& a) { a.flag = make_scalar(nan()); }, kFlag),
      all("flag struct", [](WaveletArgs& a) { a.flag = make_class(mxSTRUCT_CLASS, 1, 1); }, kFlag),
  };
}

// The message as the build words it.
std::string worded(const char* message, const fuzz::PluginInfo& info) {
  std::string text = message;
  if (const auto at = text.find('#'); at != std::string::npos) text[at] = info.data_name;
  return text;
}

TEST(WaveletGateways1D, RejectInTheOrderOfTheirChecks) {
  for (const char* name : kBuilds) {
    const fuzz::PluginInfo* info = fuzz::find_plugin(name);
    ASSERT_NE(info, nullptr) << name;
    ASSERT_EQ(info->kind, fuzz::Kind::wavelet1d) << name;
    for (const Rejection& r : rejections()) {
      if (!kHoldsTwoTo31Doubles && passes_two_to_31_array(r.what)) continue;
      SCOPED_TRACE(std::string(name) + ": " + r.what);
      WaveletArgs a;
      r.setup(a);
      std::vector<const mxArray*> inputs = a.list();
      if (r.inputs == 6) inputs.push_back(a.J.get());
      inputs.resize(static_cast<std::size_t>(std::min(r.inputs, 6)));
      const char* message = info->one_argument_check ? r.alone : r.by_length;
      const CallResult result = call(name, inputs, r.nlhs);
      if (!message) {
        expect_ok(result);
        continue;
      }
      const std::string text = worded(message, *info);
      const fuzz::Message* documented = info->find(text);
      ASSERT_NE(documented, nullptr) << "not in the plug-in table: " << text;
      expect_error(result, text, documented->routine);
    }
  }
}

}  // namespace

}  // namespace waveletops
