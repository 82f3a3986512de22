// colmul through our own host: the order of its checks, the two conversions
// of a gamma entry into a column, the summation order of both products, and
// the decisions on entries that address no column, non-double inputs and
// matrices of more than 2^31 elements.
#include <cmath>
#include <cstdint>
#include <limits>

#include "support/support.h"

namespace waveletops {

namespace {

using namespace testing_support;
using ownhost::make_class;
using ownhost::make_column;
using ownhost::make_complex;
using ownhost::make_real;
using ownhost::make_real_mapped;
using ownhost::make_row;
using ownhost::make_scalar;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Both conversions refuse a bad entry with this one message, so the tests below share it whatever
// the flag is.
const char* const kBadEntries = "Gamma entries must be column numbers of A";

// Fills 1 … n, so in a column-major matrix built from it each element equals its zero-based offset
// plus one. An expected value therefore shows which offset was read: in the 3×4 default, column 2
// starts at offset 3 and holds 4, 5, 6.
Vec iota(std::size_t n) {
  Vec v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<double>(i + 1);
  return v;
}

// The four inputs, by default A = [1 4 7 10; 2 5 8 11; 3 6 9 12], x = (1, 2, 3, 4),
// gamma = (2, 4) and the plain product.
struct Args {
  ArrayPtr A = make_real(3, 4, iota(12));
  ArrayPtr x = make_column({1, 2, 3, 4});
  ArrayPtr gamma = make_column({2, 4});
  ArrayPtr flag = make_scalar(0);
  // The order is the plug-in's positional order. The pointers are borrowed from the members, so
  // the Args object must outlive the call, and a member replaced after list() leaves a stale
  // pointer in the vector.
  std::vector<const mxArray*> list() const { return {A.get(), x.get(), gamma.get(), flag.get()}; }
};

// The products written straight from their definitions over a column-major
// M×N matrix: the plain one gathers x at trunc(g − 1), the transposed one
// starts its dot product at trunc((g − 1)·M).
Vec reference_plain(const Vec& A, std::size_t M, const Vec& x, const Vec& gamma) {
  // Starting from M zeros makes an empty gamma give M zeros. Each row then adds its terms in the
  // order of gamma; that order decides the rounding, so it is part of what the comparison checks.
  Vec y(M, 0.0);
  for (double g : gamma) {
    // Truncation is toward zero, so 2.7 gives 1.7 and then index 1, and 0.5 gives −0.5 and then
    // index 0. The caller must pass entries that address a column, because nothing here checks the
    // range before the cast and the reads.
    const auto z = static_cast<std::size_t>(std::trunc(g - 1));
    for (std::size_t r = 0; r < M; ++r) y[r] = x[z] * A[z * M + r] + y[r];
  }
  return y;
}

// Gives one dot product per entry of gamma, in list order, so a repeated entry repeats its value
// and an empty gamma gives an empty result. Like the plain reference it expects entries already
// known to be in range.
Vec reference_transposed(const Vec& A, std::size_t M, const Vec& x, const Vec& gamma) {
  Vec y;
  for (double g : gamma) {
    // The multiplication comes before the truncation, so a fraction moves the start inside a
    // column. With M = 4 and g = 2.5, 1.5 · 4 = 6 is the third element of column 2; truncating
    // first would give 4, the column's start.
    const auto off = static_cast<std::size_t>(std::trunc((g - 1) * static_cast<double>(M)));
    double s = 0;
    // The terms are added from the first row to the last, starting at zero. Changing that order
    // could change the last bits and break the exact comparisons.
    for (std::size_t r = 0; r < M; ++r) s = A[off + r] * x[r] + s;
    y.push_back(s);
  }
  return y;
}

// A call that produced no output gives (0, 0) instead of a null dereference. As the tests expect
// one column, that value can't match and the comparison fails cleanly.
std::pair<std::size_t, std::size_t> shape(const CallResult& r) {
  if (r.outputs.empty() || !r.outputs[0]) return {0, 0};
  return {mxGetM(r.outputs[0].get()), mxGetN(r.outputs[0].get())};
}

// The number of inputs is checked before the number of outputs: the call with no inputs and two
// outputs must report the inputs, and only with four inputs does the output count get its own
// message.
TEST(ColmulGateway, CountsComeBeforeAnyInputIsLookedAt) {
  // Null inputs: any look at them would crash.
  expect_error(call("colmul", {nullptr, nullptr, nullptr}), "Exactly four inputs required");
  expect_error(call("colmul", {nullptr, nullptr, nullptr, nullptr, nullptr}),
               "Exactly four inputs required");
  expect_error(call("colmul", {}, 2), "Exactly four inputs required");
  expect_error(call("colmul", {nullptr, nullptr, nullptr, nullptr}, 2), "Too many output arguments");
}

// One row of a rejection table: setup changes the default arguments, and message is the error that
// must come back. The setups are lambdas without captures, since only those convert to a plain
// function pointer.
struct ErrorCase {
  const char* what;
  void (*setup)(Args&);
  const char* message;
};

// A row with one fault pins a message; a row with two pins which check runs first. Together they
// fix the order: shape of x, x real, shape of gamma, flag, class of A, of x, of gamma, gamma real,
// then the dimensions and last the entries. A new check in the plug-in has to find its place in
// this chain.
TEST(ColmulGateway, RejectsInOrder) {
  const std::vector<ErrorCase> cases{
      {"x a row", [](Args& a) { a.x = make_row({1, 2, 3, 4}); }, "Input x must be a column vector"},
      {"x 5×0", [](Args& a) { a.x = make_real(5, 0); }, "Input x must be a column vector"},
      {"x 4×2", [](Args& a) { a.x = make_real(4, 2); }, "Input x must be a column vector"},
      {"x complex, before gamma's shape",
       [](Args& a) { a.x = make_complex(4, 1, {1, 2, 3, 4}, {1, 0, 0, 0}); a.gamma = make_row({1, 2, 3}); },
       "Input x must be real"},
      {"gamma 1×3, before the flag", [](Args& a) { a.gamma = make_row({1, 2, 3}); a.flag = make_scalar(2); },
       "Gamma must be a column vector"},
      {"gamma 3×0", [](Args& a) { a.gamma = make_real(3, 0); }, "Gamma must be a column vector"},
      {"gamma 1×0", [](Args& a) { a.gamma = make_real(1, 0); }, "Gamma must be a column vector"},
      {"gamma 0×2", [](Args& a) { a.gamma = make_real(0, 2); }, "Gamma must be a column vector"},
      {"flag 2", [](Args& a) { a.flag = make_scalar(2); }, "Flag must be 0 or 1"},
      {"flag -1", [](Args& a) { a.flag = make_scalar(-1); }, "Flag must be 0 or 1"},
      {"flag NaN", [](Args& a) { a.flag = make_scalar(kNaN); }, "Flag must be 0 or 1"},
      {"flag Inf", [](Args& a) { a.flag = make_scalar(kInf); }, "Flag must be 0 or 1"},
      {"flag 2^32 (no wrap to 0)", [](Args& a) { a.flag = make_scalar(4294967296.0); }, "Flag must be 0 or 1"},
      {"flag 2^32 + 1 (no wrap to 1)", [](Args& a) { a.flag = make_scalar(4294967297.0); }, "Flag must be 0 or 1"},
      {"flag empty", [](Args& a) { a.flag = make_real(0, 0); }, "Flag must be 0 or 1"},
      {"flag cell", [](Args& a) { a.flag = make_class(mxCELL_CLASS, 1, 1); }, "Flag must be 0 or 1"},
      {"flag before A's class", [](Args& a) { a.flag = make_scalar(2); a.A = make_class(mxSINGLE_CLASS, 3, 4); },
       "Flag must be 0 or 1"},
      {"A single, before x's class",
       [](Args& a) { a.A = make_class(mxSINGLE_CLASS, 3, 4); a.x = make_class(mxINT32_CLASS, 4, 1); },
       "Input A must be a full double array"},
      {"A sparse", [](Args& a) { a.A = ownhost::make_sparse(3, 4, 2); }, "Input A must be a full double array"},
      {"A cell", [](Args& a) { a.A = make_class(mxCELL_CLASS, 3, 4); }, "Input A must be a full double array"},
      {"x int32, before gamma's class",
       [](Args& a) { a.x = make_class(mxINT32_CLASS, 4, 1); a.gamma = make_class(mxSINGLE_CLASS, 2, 1); },
       "Input x must be a full double array"},
      {"x sparse", [](Args& a) { a.x = ownhost::make_sparse(4, 1, 1); }, "Input x must be a full double array"},
      {"gamma logical, before the dimensions",
       [](Args& a) { a.gamma = make_class(mxLOGICAL_CLASS, 2, 1); a.x = make_column({1, 2}); },
       "Input gamma must be a full double array"},
      {"gamma sparse", [](Args& a) { a.gamma = ownhost::make_sparse(2, 1, 1); }, "Input gamma must be a full double array"},
      // Its imaginary parts would be dropped: 2 + 9i would read as column 2.
      {"gamma complex", [](Args& a) { a.gamma = make_complex(2, 1, {2, 4}, {9, 0}); }, "Input gamma must be real"},
      {"2^31 rows of A, gamma complex: refused before A's dimensions",
       [](Args& a) { a.gamma = make_complex(1, 1, {2}, {1}); a.A = make_real_mapped(std::size_t{1} << 31, 1); },
       "Input gamma must be real"},
      {"gamma complex, before the dimensions and entries",
       [](Args& a) { a.gamma = make_complex(1, 1, {9}, {1}); a.x = make_column({1, 2, 3}); },
       "Input gamma must be real"},
      {"flag 0: columns of A and rows of x", [](Args& a) { a.x = make_column({1, 2, 3}); },
       "Dimensions of A and x do not match"},
      {"flag 1: rows of A and rows of y", [](Args& a) { a.flag = make_scalar(1); },
       "Dimensions of A' and y do not match"},
      {"dimensions before entries", [](Args& a) { a.x = make_column({1, 2, 3}); a.gamma = make_column({9}); },
       "Dimensions of A and x do not match"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The decision is taken from the label alone, so rewording the label of a case with such an
    // array may change whether it is skipped. It has to come before setup, which would already map
    // 2^31 doubles, or 16 GiB, more than a 32-bit address space holds.
    if (!kHoldsTwoTo31Doubles && passes_two_to_31_array(c.what)) continue;  // a 32-bit build
    // Each case starts from fresh defaults, so a change made by one setup can't reach the next
    // case.
    Args a;
    c.setup(a);
    expect_error(call("colmul", a.list()), c.message);
  }
}

// A is 3×4: flag 0 accepts g with 0 < g < 5 (trunc(g − 1) in 0 … 3); flag 1
// accepts g while the three elements from trunc((g − 1)·3) lie in 0 … 11.
TEST(ColmulGateway, EntriesThatAddressNoColumnAreRejected) {
  struct EntryCase {
    double flag;
    Vec gamma;
    bool accepted;
  };
  // Under flag 0, 0.5 truncates to index 0 and 4.99 to index 3. Under flag 1, 0.7 gives −0.9 and
  // start 0, while 0.6 gives −1.2 and start −1; 4.3 gives 9.9 and elements 9 … 11, while 4.5 gives
  // 10.5 and elements 10 … 12, one too many. The lists of three put the bad entry last, so
  // checking just the first entry would not pass.
  const std::vector<EntryCase> cases{
      {0, {0}, false},     {0, {-3}, false},  {0, {5}, false},   {0, {1e300}, false},
      {0, {kNaN}, false},  {0, {kInf}, false}, {0, {-kInf}, false}, {0, {1, 2, 7}, false},
      {0, {0.5}, true},    {0, {4.99}, true},
      {1, {0}, false},     {1, {0.6}, false}, {1, {5}, false},   {1, {4.5}, false},
      {1, {kNaN}, false},  {1, {kInf}, false}, {1, {-kInf}, false}, {1, {4, 4, 4.5}, false},
      {1, {0.7}, true},    {1, {4.3}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("flag " + std::to_string(c.flag) + ", first entry " + std::to_string(c.gamma[0]) +
                 ", " + std::to_string(c.gamma.size()) + " entries");
    Args a;
    a.flag = make_scalar(c.flag);
    // The transposed product needs an x with A's three rows. With the default four, the dimension
    // check, which comes before the entries, would answer instead.
    if (c.flag == 1) a.x = make_column({1, 2, 3});
    a.gamma = make_column(c.gamma);
    const CallResult r = call("colmul", a.list());
    if (c.accepted) {
      expect_ok(r);
    } else {
      expect_error(r, kBadEntries);
    }
  }
}

// The row count stands beside the values because an empty expected vector can't tell a 0×1 result
// from a 0×0 one.
struct ResultCase {
  const char* what;
  void (*setup)(Args&);
  std::size_t rows;
  Vec expected;
};

// The default case sums 2 · (4, 5, 6) and 4 · (10, 11, 12) to (48, 54, 60). With x all ones the
// transposed product gives the column sums, 15 and 33. The flag is truncated toward zero before it
// is compared, so 0.9 and −0.5 both mean 0 and 1.5 means 1. The values are small whole numbers,
// exact in double, so equality needs no tolerance.
TEST(ColmulGateway, Results) {
  // Columns of A: (1,2,3), (4,5,6), (7,8,9), (10,11,12); x = (1, 2, 3, 4).
  const std::vector<ResultCase> cases{
      {"columns 2 and 4", [](Args&) {}, 3, {48, 54, 60}},
      {"empty 0×0 gamma, flag 0: M zeros", [](Args& a) { a.gamma = make_real(0, 0); }, 3, {0, 0, 0}},
      {"empty 0×1 gamma, flag 0: M zeros", [](Args& a) { a.gamma = make_real(0, 1); }, 3, {0, 0, 0}},
      {"empty 0×0 gamma, flag 1", [](Args& a) { a.gamma = make_real(0, 0); a.flag = make_scalar(1); a.x = make_column({1, 2, 3}); }, 0, {}},
      {"empty 0×1 gamma, flag 1", [](Args& a) { a.gamma = make_real(0, 1); a.flag = make_scalar(1); a.x = make_column({1, 2, 3}); }, 0, {}},
      {"M = 0, flag 0", [](Args& a) { a.A = make_real(0, 4); }, 0, {}},
      {"M = 0, flag 1: K zeros", [](Args& a) { a.A = make_real(0, 4); a.x = make_real(0, 1); a.flag = make_scalar(1); a.gamma = make_column({1, 3, 4}); }, 3, {0, 0, 0}},
      {"1×1 gamma", [](Args& a) { a.gamma = make_scalar(2); }, 3, {8, 10, 12}},
      {"3×2 gamma: first column only", [](Args& a) { a.gamma = make_real(3, 2, {1, 2, 3, 4, 4, 4}); }, 3, {30, 36, 42}},
      {"flag 0.9 is plain", [](Args& a) { a.flag = make_scalar(0.9); }, 3, {48, 54, 60}},
      {"flag -0.5 is plain", [](Args& a) { a.flag = make_scalar(-0.5); }, 3, {48, 54, 60}},
      {"flag 1.5 is transposed", [](Args& a) { a.flag = make_scalar(1.5); a.x = make_column({1, 1, 1}); }, 2, {15, 33}},
      {"repeated column adds twice", [](Args& a) { a.gamma = make_column({2, 2}); }, 3, {16, 20, 24}},
      {"repeated column, flag 1: the same value twice", [](Args& a) { a.gamma = make_column({2, 2}); a.flag = make_scalar(1); a.x = make_column({1, 1, 1}); }, 2, {15, 15}},
      {"2.7 under flag 0 selects column 2", [](Args& a) { a.gamma = make_scalar(2.7); }, 3, {8, 10, 12}},
      {"2.5 under flag 1 with M = 4 starts at the third element of column 2",
       [](Args& a) { a.A = make_real(4, 3, iota(12)); a.x = make_column({1, 2, 3, 4}); a.gamma = make_scalar(2.5); a.flag = make_scalar(1); },
       1, {7 * 1 + 8 * 2 + 9 * 3 + 10 * 4}},
      {"complex A: imaginary part ignored",
       [](Args& a) { a.A = make_complex(3, 4, iota(12), Vec(12, 100)); }, 3, {48, 54, 60}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Args a;
    c.setup(a);
    const CallResult r = call("colmul", a.list());
    EXPECT_EQ(expect_ok(r), c.expected);
    EXPECT_EQ(shape(r), std::make_pair(c.rows, std::size_t{1}));
  }
}

// Arrays of more dimensions: a gamma of more is no list of columns, an x of
// more no column (the host counts its later dimensions as columns), and an A
// of more is the matrix of its columns, as A(:, gamma) indexes it.
TEST(ColmulGateway, ArraysOfMoreDimensions) {
  // The gamma cases contrast with the 3×2 gamma in Results, which is accepted and read as its
  // first column: a third dimension longer than one is refused under both flags. The last case
  // shows that a 3×2×2 A counts as 3×4, so an x of 3 matches its rows but not its four columns.
  const std::vector<ErrorCase> errors{
      {"gamma 2×1×2", [](Args& a) { a.gamma = reshaped(make_column({2, 4, 1, 1}), {2, 1, 2}); },
       "Gamma must be a column vector"},
      {"gamma 4×2×2, taller than its columns", [](Args& a) { a.gamma = reshaped(make_real(4, 4, Vec(16, 1)), {4, 2, 2}); },
       "Gamma must be a column vector"},
      {"gamma 2×1×2 under flag 1", [](Args& a) { a.gamma = reshaped(make_column({2, 4, 1, 1}), {2, 1, 2}); a.flag = make_scalar(1); a.x = make_column({1, 1, 1}); },
       "Gamma must be a column vector"},
      {"x 4×1×2", [](Args& a) { a.x = reshaped(make_column({1, 2, 3, 4, 5, 6, 7, 8}), {4, 1, 2}); },
       "Input x must be a column vector"},
      {"A 3×2×2 with an x of 3 under flag 0", [](Args& a) { a.A = reshaped(make_real(3, 4, iota(12)), {3, 2, 2}); a.x = make_column({1, 2, 3}); },
       "Dimensions of A and x do not match"},
  };
  for (const auto& c : errors) {
    SCOPED_TRACE(c.what);
    Args a;
    c.setup(a);
    expect_error(call("colmul", a.list()), c.message);
  }
  // Reshaping leaves the column-major data as it was, so the 3×2×2 and 3×1×4 arrays have the same
  // four columns as the default matrix and give its results. Column 4 alone gives 4 · (10, 11, 12)
  // = (40, 44, 48).
  const std::vector<ResultCase> results{
      {"A 3×2×2, flag 0: columns 2 and 4", [](Args& a) { a.A = reshaped(make_real(3, 4, iota(12)), {3, 2, 2}); },
       3, {48, 54, 60}},
      {"A 3×2×2, flag 1", [](Args& a) { a.A = reshaped(make_real(3, 4, iota(12)), {3, 2, 2}); a.flag = make_scalar(1); a.x = make_column({1, 1, 1}); },
       2, {15, 33}},
      {"A 3×1×4: its fourth column", [](Args& a) { a.A = reshaped(make_real(3, 4, iota(12)), {3, 1, 4}); a.gamma = make_column({4}); },
       3, {40, 44, 48}},
      {"gamma 2×1×1 is a column", [](Args& a) { a.gamma = reshaped(make_column({2, 4}), {2, 1, 1}); }, 3, {48, 54, 60}},
  };
  for (const auto& c : results) {
    SCOPED_TRACE(c.what);
    Args a;
    c.setup(a);
    const CallResult r = call("colmul", a.list());
    EXPECT_EQ(expect_ok(r), c.expected);
    EXPECT_EQ(shape(r), std::make_pair(c.rows, std::size_t{1}));
  }
  // The limit on entries also follows the flattened column count: the 3×1×4 array accepts 4 above
  // and refuses 5 here.
  Args a;
  a.A = reshaped(make_real(3, 4, iota(12)), {3, 1, 4});
  a.gamma = make_column({5});
  expect_error(call("colmul", a.list()), kBadEntries);
}

// A matrix without rows under flag 1: the products are empty sums, but an
// entry must still name a column of A, as under flag 0.
TEST(ColmulGateway, NoRowsTransposedEntriesMustNameColumns) {
  struct EntryCase {
    Vec gamma;
    bool accepted;
  };
  // With M = 0, (g − 1) · M is 0 for every finite g, so the range of the start offset can't tell a
  // good entry from a bad one. The column number trunc(g − 1) has to be tested against the three
  // columns instead: 3.5 gives 2 and passes, 4 gives 3 and fails. That is the rule of flag 0, so
  // one table serves both flags.
  const std::vector<EntryCase> cases{
      {{-5}, false}, {{4}, false}, {{1e6}, false}, {{0}, false}, {{kNaN}, false}, {{kInf}, false},
      {{1, 2, 4}, false}, {{1}, true}, {{3}, true}, {{3.5}, true}, {{0.5}, true}, {{1, 3, 2}, true},
  };
  for (double flag : {0.0, 1.0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE("flag " + std::to_string(flag) + ", first entry " + std::to_string(c.gamma[0]) + ", " +
                   std::to_string(c.gamma.size()) + " entries");
      Args a;
      a.A = make_real(0, 3);
      // The plain product needs one element of x per column, here three; the transposed one needs
      // one per row, here none. Either mismatch would be reported before the entries are reached.
      a.x = flag == 0 ? make_column({1, 2, 3}) : make_real(0, 1);
      a.gamma = make_column(c.gamma);
      a.flag = make_scalar(flag);
      const CallResult r = call("colmul", a.list());
      if (c.accepted) {
        // The plain result has one element per row of A, so it is empty; the transposed one has
        // one per entry of gamma, each an empty sum of zero.
        EXPECT_EQ(expect_ok(r), Vec(flag == 0 ? 0 : c.gamma.size(), 0.0));
      } else {
        expect_error(r, kBadEntries);
      }
    }
  }
  // No columns either: nothing to name.
  Args a;
  // Here x has no rows either, so the dimensions agree and the entry check is the one that
  // answers, even for column 1.
  a.A = make_real(0, 0);
  a.x = make_real(0, 1);
  a.gamma = make_column({1});
  a.flag = make_scalar(1);
  expect_error(call("colmul", a.list()), kBadEntries);
}

// MATLAB's calling convention lets a MEX function return its first output even when the caller
// asks for none, as for ans. The plug-in must create the result in that case too.
TEST(ColmulGateway, OutputCreatedWhenNoneIsRequested) {
  Args a;
  const CallResult r = call("colmul", a.list(), 0);
  EXPECT_EQ(expect_ok(r), (Vec{48, 54, 60}));
}

// Random matrices and lists with repeats and fractional entries, against the
// straightforward loops: the sums must agree bit for bit.
TEST(ColmulGateway, MatchesStraightforwardLoopsBitForBit) {
  // The fixed seed makes a failure repeat with the same matrices and lists, provided the order of
  // the draws below is left alone.
  std::mt19937_64 rng(11);
  for (std::size_t M : {1, 2, 7, 64, 129}) {
    for (std::size_t N : {1, 3, 17, 50}) {
      const Vec A = random_vector(M * N, rng);
      const Vec x = random_vector(N, rng);
      const Vec y = random_vector(M, rng);
      // Forty entries are more than 1, 3 or 17 columns, so for those widths the longest list must
      // repeat some of them.
      for (std::size_t K : {1, 5, 40}) {
        Vec gamma(K);
        std::uniform_int_distribution<std::size_t> column(1, N);
        std::uniform_real_distribution<double> fraction(0.0, 0.999);
        // About a third of the entries get a fraction. It stays below one, so truncation brings
        // the plain product back to the drawn column: 3.999 gives 2.999 and index 2, the last of
        // three columns.
        for (auto& g : gamma) g = static_cast<double>(column(rng)) + (rng() % 3 == 0 ? fraction(rng) : 0.0);
        // The transposed product's fractional entries must keep all M
        // elements inside A: the last column only as a whole number.
        Vec gamma_t = gamma;
        // With M = 7 and N = 3, an entry of 3.5 would start at 17 and run to element 23 of a
        // matrix that ends at 20, so it is cut to 3. An entry below N starts no later than the
        // last column and always fits.
        for (auto& g : gamma_t)
          if (g >= static_cast<double>(N)) g = static_cast<double>(N);

        const auto Aa = make_real(M, N, A), xa = make_column(x), ya = make_column(y);
        const auto ga = make_column(gamma), gta = make_column(gamma_t);
        const auto f0 = make_scalar(0), f1 = make_scalar(1);
        // The plain product takes x, with one value per column; the transposed one below takes y,
        // with one per row. There is no tolerance, so a sum taken in another order, which may
        // round differently, can fail the test.
        ASSERT_EQ(expect_ok(call("colmul", {Aa.get(), xa.get(), ga.get(), f0.get()})),
                  reference_plain(A, M, x, gamma))
            << "M=" << M << " N=" << N << " K=" << K;
        ASSERT_EQ(expect_ok(call("colmul", {Aa.get(), ya.get(), gta.get(), f1.get()})),
                  reference_transposed(A, M, y, gamma_t))
            << "M=" << M << " N=" << N << " K=" << K;
      }
    }
  }
}

TEST(ColmulGateway, RejectsDimensionsOf2To31) {
  SKIP_WITHOUT_TWO_TO_31_DOUBLES();
  // Lazily mapped arrays: nothing is touched before the check.
  const std::size_t big = std::size_t{1} << 31;
  {
    // The single column doesn't match the default x of four elements either, so the message also
    // shows that the size limit is checked before the dimensions are compared.
    Args a;
    a.A = make_real_mapped(big, 1);
    expect_error(call("colmul", a.list()), "Input A must have fewer than 2^31 rows and columns");
  }
  {
    Args a;
    a.A = make_real_mapped(1, big);
    expect_error(call("colmul", a.list()), "Input A must have fewer than 2^31 rows and columns");
  }
  {
    Args a;
    a.x = make_real_mapped(big, 1);
    expect_error(call("colmul", a.list()), "Input x must have fewer than 2^31 rows and columns");
  }
  {
    // The limit has to be applied before the entries are scanned: reading 2^31 of them would bring
    // 16 GiB of pages into memory.
    Args a;
    a.gamma = make_real_mapped(big, 1);
    expect_error(call("colmul", a.list()), "Input gamma must have fewer than 2^31 rows and columns");
  }
}

// A matrix of more than 2^31 elements, mapped lazily: the last columns start
// beyond any 32-bit offset. Only the pages of the columns used are touched.
TEST(ColmulGateway, MatrixOfMoreThan2To31Elements) {
  SKIP_WITHOUT_TWO_TO_31_DOUBLES();
  // M · N is 2,150,000,000, just above 2^31 = 2,147,483,648, while each dimension alone stays far
  // below the limit on rows and columns. The last column starts at 2,149,950,000, which a signed
  // 32-bit offset can't hold.
  const std::size_t M = 50000, N = 43000;
  ASSERT_GT(M * N, std::size_t{1} << 31);
  auto A = make_real_mapped(M, N);
  auto data = ownhost::real_data(A.get());
  std::mt19937_64 rng(5);
  // Columns 1, N − 1 and N hold random values; the others stay zero.
  Vec first = random_vector(M, rng), before_last = random_vector(M, rng), last = random_vector(M, rng);
  // Column c, counted from one, starts at (c − 1) · M, so the last two columns go to (N − 2) · M
  // and (N − 1) · M. Filling only these three keeps the memory in use small.
  std::copy(first.begin(), first.end(), data.begin());
  std::copy(before_last.begin(), before_last.end(), data.begin() + (N - 2) * M);
  std::copy(last.begin(), last.end(), data.begin() + (N - 1) * M);

  const Vec x = random_vector(N, rng);
  const auto xa = make_column(x);
  const auto f0 = make_scalar(0), f1 = make_scalar(1);
  const auto gamma = make_column({static_cast<double>(N), 1, static_cast<double>(N - 1)});
  Vec expected(M, 0.0);
  // The three loops follow the order of gamma, N, then 1, then N − 1, because the exact comparison
  // depends on the order of the additions. Reordering gamma means reordering them too.
  for (std::size_t r = 0; r < M; ++r) expected[r] = x[N - 1] * last[r] + expected[r];
  for (std::size_t r = 0; r < M; ++r) expected[r] = x[0] * first[r] + expected[r];
  for (std::size_t r = 0; r < M; ++r) expected[r] = x[N - 2] * before_last[r] + expected[r];
  EXPECT_EQ(expect_ok(call("colmul", {A.get(), xa.get(), gamma.get(), f0.get()})), expected);

  const Vec y = random_vector(M, rng);
  const auto ya = make_column(y);
  // N − 0.5 starts half a column early: the second half of column N − 1,
  // then the first half of column N.
  const auto gamma_t = make_column({static_cast<double>(N), static_cast<double>(N) - 0.5});
  // The start is (N − 1.5) · M = 2,149,925,000, exact in double, which is M/2 elements into column
  // N − 1. M is even, so the two halves join into exactly M elements and the run ends inside A.
  Vec straddle(before_last.begin() + M / 2, before_last.end());
  straddle.insert(straddle.end(), last.begin(), last.begin() + M / 2);
  Vec expected_t(2, 0.0);
  for (std::size_t r = 0; r < M; ++r) expected_t[0] = last[r] * y[r] + expected_t[0];
  for (std::size_t r = 0; r < M; ++r) expected_t[1] = straddle[r] * y[r] + expected_t[1];
  EXPECT_EQ(expect_ok(call("colmul", {A.get(), ya.get(), gamma_t.get(), f1.get()})), expected_t);

  // One past the last column is still refused under both conversions.
  const auto past = make_column({static_cast<double>(N + 1)});
  // Flag 0 turns N + 1 into index N, one past the last column; flag 1 turns it into offset N · M,
  // one past the last element. A check done in wrapped 32-bit arithmetic could miss the second.
  expect_error(call("colmul", {A.get(), xa.get(), past.get(), f0.get()}), kBadEntries);
  expect_error(call("colmul", {A.get(), ya.get(), past.get(), f1.get()}), kBadEntries);
}

}  // namespace

}  // namespace waveletops
