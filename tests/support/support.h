// Shared helpers for the C++ tests: plug-in loading, call assertions, random
// data and the straightforward reference implementations.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/own/host.h"

namespace waveletops {

namespace testing_support {

using ownhost::ArrayPtr;
using ownhost::CallResult;
using ownhost::Routine;
using Vec = std::vector<double>;

// The own-host build of a plug-in, loaded once per test binary.
const ownhost::Plugin& plugin(const std::string& name);

// Calls with one requested output and the given inputs. A failing call
// must carry the identifier of its plug-in and message.
CallResult call(const std::string& name, const std::vector<const mxArray*>& inputs, int nlhs = 1);

// Asserts that the call failed with exactly this message and routine, and
// left no block behind.
void expect_error(const CallResult& r, const std::string& message,
                  Routine routine = Routine::mexErrMsgTxt);
// Asserts that the call succeeded, freed its blocks, and returns output 0.
Vec expect_ok(const CallResult& r);

// a with the dimensions dims (the same element count), as reshape gives it.
inline ArrayPtr reshaped(ArrayPtr a, const std::vector<std::size_t>& dims) {
  ownhost::set_dimensions(a.get(), dims);
  return a;
}

Vec random_vector(std::size_t n, std::mt19937_64& rng);
double dot(const Vec& a, const Vec& b);
// Tolerance for comparing two sums of products that are equal in exact
// arithmetic but rounded in different orders.
double dot_tolerance(const Vec& a, const Vec& b);

// E(p) written as repeated reflection, independent of the kernels' formulas.
std::int64_t reference_extension(std::int64_t p, std::int64_t n, int flag);

// The analysis level from its closed form.
Vec reference_analysis(const Vec& x, const Vec& h0, const Vec& h1, int flag);

// The synthesis level from its closed form, with the coefficient sequences
// extended by repeated reflection (swapped_whole_point: the swapped flag-1 fold).
Vec reference_synthesis(const Vec& c, const Vec& h0, const Vec& h1, int flag,
                        bool swapped_whole_point = false);

// A 32-bit process cannot hold an array of 2^31 doubles, not even mapped
// lazily (its address space is 4 GiB, its size_t 32 bits): the cases that
// pass one, named "2^31 …" or "2^32 …", run in 64-bit builds only.
inline constexpr bool kHoldsTwoTo31Doubles = sizeof(void*) >= 8;
inline bool passes_two_to_31_array(const std::string& what) { return what.rfind("2^3", 0) == 0; }
#define SKIP_WITHOUT_TWO_TO_31_DOUBLES()                                                 \
  if (!::waveletops::testing_support::kHoldsTwoTo31Doubles)                                         \
  GTEST_SKIP() << "a 32-bit process cannot hold 2^31 doubles"

}  // namespace testing_support

}  // namespace waveletops
