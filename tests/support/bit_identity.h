// Helpers for the tests that compare a fast path with its plain form bit for
// bit: the dispatch targets this processor runs, data whose sums change when
// their terms are reordered, and an exact comparison that says where two
// results first differ.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "kernels/simd/simd_dispatch.h"
#include "kernels/wavelet1d/level_parts.h"

namespace waveletops {

namespace testing_support {

// The fallback and every wider target this processor runs.
inline std::vector<simd::Target> runnable_targets() {
  std::vector<simd::Target> targets;
  for (simd::Target t : {simd::Target::kFallback, simd::Target::kAvx2, simd::Target::kAvx512})
    if (simd::supported(t)) targets.push_back(t);
  return targets;
}

// Magnitudes spread over many binades, with negative zeros, whose sign the
// first addition to 0.0 must drop: any change in the order of the terms shows
// in the last bits.
inline std::vector<double> order_sensitive_vector(std::size_t n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::uniform_int_distribution<int> pick(0, 15);
  std::vector<double> v(n);
  for (double& e : v) e = pick(rng) == 0 ? -0.0 : std::ldexp(unit(rng), exponent(rng));
  return v;
}

// Equal bit for bit, signed zeros and infinities included. NaNs match any
// NaN: which operand's payload a sum of two NaNs keeps is the compiler's
// choice of operand order for a commutative addition.
inline ::testing::AssertionResult same_bits(const std::vector<double>& a,
                                            const std::vector<double>& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::isnan(a[i]) && std::isnan(b[i])) continue;
    if (std::memcmp(&a[i], &b[i], sizeof(double)) != 0)
      return ::testing::AssertionFailure() << "entry " << i << ": " << std::hexfloat << a[i]
                                           << " vs " << b[i];
  }
  return ::testing::AssertionSuccess();
}

// A signal of the 1-D levels' non-finite tests: v with +Inf at entry 1,
// -Inf at entry minus_inf_at and a NaN three entries before the end.
inline std::vector<double> with_non_finite(std::vector<double> v, std::size_t minus_inf_at) {
  v[1] = std::numeric_limits<double>::infinity();
  v[minus_inf_at] = -std::numeric_limits<double>::infinity();
  v[v.size() - 3] = std::numeric_limits<double>::quiet_NaN();
  return v;
}

// The marker that fills an output before a form runs into it: entries a
// form must not write keep it, and a form that skips an entry shows.
inline constexpr double kMarker = -3.25;

// An output of size entries prefilled with the marker, after run(data).
template <class Run>
std::vector<double> marked_output(std::size_t size, Run run) {
  std::vector<double> y(size, kMarker);
  run(y.data());
  return y;
}

// Whether every entry from used on still holds the marker.
inline ::testing::AssertionResult keeps_marker_from(const std::vector<double>& y, std::size_t used) {
  for (std::size_t i = used; i < y.size(); ++i)
    if (std::memcmp(&y[i], &kMarker, sizeof(double)) != 0)
      return ::testing::AssertionFailure() << "entry " << i << " past the result was written";
  return ::testing::AssertionSuccess();
}

// The frame of every fast-against-literal test: fast(t, y) on each runnable
// target, into a marked output the size of expected (the literal form's
// marked output), must give expected under compare (same_bits, or a stricter
// comparison). A failure names the target.
template <class Fast, class Compare>
::testing::AssertionResult each_target_matches(const std::vector<double>& expected, Fast fast,
                                               Compare compare) {
  for (simd::Target t : runnable_targets()) {
    const auto y = marked_output(expected.size(), [&](double* out) { fast(t, out); });
    if (auto r = compare(y, expected); !r) return r << " on " << simd::name(t);
  }
  return ::testing::AssertionSuccess();
}

template <class Fast>
::testing::AssertionResult each_target_matches(const std::vector<double>& expected, Fast fast) {
  return each_target_matches(expected, fast, same_bits);
}

// An in-place level (run(buffer, details) → whether it ran) over a buffer
// holding a marker in front and the n/2 approximation coefficients of c at
// the back, its details apart: it must leave exactly the expected outputs,
// or decline and leave the buffer as it was. ran says which it did.
template <class InPlace>
::testing::AssertionResult in_place_agrees(InPlace run, const std::vector<double>& c,
                                           const std::vector<double>& expected, bool& ran) {
  const std::size_t h = c.size() / 2;
  std::vector<double> buffer(c.size(), kMarker);
  std::copy(c.begin(), c.begin() + h, buffer.end() - h);
  const std::vector<double> details(c.begin() + h, c.begin() + 2 * h);
  const std::vector<double> before = buffer;
  ran = run(buffer.data(), details.data());
  if (ran) return same_bits(buffer, expected);
  if (!same_bits(buffer, before)) return ::testing::AssertionFailure() << "declined but wrote";
  return ::testing::AssertionSuccess();
}

// A level computed in parts (level_parts.h) on every target: its edge outputs
// (edges(out)), then its interior pairs in three ranges, the last first
// (pairs(target, out, begin, end)), as threads may take them. Every output
// must come out as expected; one that no part writes keeps the marker.
template <class Edges, class Pairs>
::testing::AssertionResult parts_match(const std::vector<double>& expected,
                                       level_parts::Interior interior, Edges edges, Pairs pairs) {
  const auto p = interior.pairs;
  if (p < 0 || (p > 0 && (interior.first < 0 || interior.first + 2 * p >
                                                     static_cast<std::int64_t>(expected.size()))))
    return ::testing::AssertionFailure() << "interior pairs from " << interior.first << ", " << p
                                         << " of them, outside " << expected.size() << " outputs";
  return each_target_matches(expected, [&](simd::Target t, double* out) {
    edges(out);
    for (int k = 2; k >= 0; --k) pairs(t, out, p * k / 3, p * (k + 1) / 3);
  });
}

}  // namespace testing_support

}  // namespace waveletops
