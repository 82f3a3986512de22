#include "support.h"

#include <cmath>
#include <map>
#include <memory>

#include "rules/error_ids.h"

namespace waveletops {

namespace testing_support {

const ownhost::Plugin& plugin(const std::string& name) {
  static std::map<std::string, std::unique_ptr<ownhost::Plugin>> loaded;
  auto& p = loaded[name];
  if (!p) p = std::make_unique<ownhost::Plugin>(ownhost::plugin_file(PLUGIN_DIR, name));
  return *p;
}

CallResult call(const std::string& name, const std::vector<const mxArray*>& inputs, int nlhs) {
  CallResult r = plugin(name).call(nlhs, inputs);
  // Every error of a plug-in's own carries "<plug-in>:<mnemonic>" (a test
  // build such as adyx_linux_i386 answers as adyx); the host's carry none.
  if (!r.ok) {
    const char* mnemonic = error_mnemonic(r.message);
    const std::string expected = r.routine == Routine::host ? ""
                                 : mnemonic ? name.substr(0, name.find('_')) + ":" + mnemonic
                                            : "(no mnemonic for this message)";
    EXPECT_EQ(r.identifier, expected) << name << ": " << r.message;
  }
  return r;
}

void expect_error(const CallResult& r, const std::string& message, Routine routine) {
  EXPECT_FALSE(r.ok) << "expected failure: " << message;
  EXPECT_EQ(r.message, message);
  EXPECT_EQ(ownhost::routine_name(r.routine), std::string(ownhost::routine_name(routine)))
      << "for message " << r.message;
  EXPECT_EQ(r.unfreed_blocks, 0u);
}

Vec expect_ok(const CallResult& r) {
  EXPECT_TRUE(r.ok) << "unexpected error: " << r.message;
  EXPECT_EQ(r.unfreed_blocks, 0u);
  if (!r.ok || r.outputs.empty() || !r.outputs[0]) return {};
  return ownhost::values(r.outputs[0].get());
}

Vec random_vector(std::size_t n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  Vec v(n);
  for (auto& x : v) x = d(rng);
  return v;
}

double dot(const Vec& a, const Vec& b) {
  long double s = 0;
  for (std::size_t i = 0; i < a.size(); ++i) s += static_cast<long double>(a[i]) * b[i];
  return static_cast<double>(s);
}

double dot_tolerance(const Vec& a, const Vec& b) {
  long double s = 0;
  for (std::size_t i = 0; i < a.size(); ++i) s += std::fabs(a[i] * b[i]);
  return 1e-12 * static_cast<double>(s) + 1e-14;
}

std::int64_t reference_extension(std::int64_t p, std::int64_t n, int flag) {
  if (flag == 0) return ((p % n) + n) % n;
  while (p < 0 || p >= n) {
    if (flag == 1) {
      if (p < 0) p = -p;                 // mirror about sample 0
      if (p >= n) p = 2 * (n - 1) - p;   // mirror about sample n − 1
    } else {
      if (p < 0) p = -p - 1;             // mirror about −1/2
      if (p >= n) p = 2 * n - 1 - p;     // mirror about n − 1/2
    }
  }
  return p;
}

Vec reference_analysis(const Vec& x, const Vec& h0, const Vec& h1, int flag) {
  const auto n = static_cast<std::int64_t>(x.size());
  const auto L = static_cast<std::int64_t>(h0.size());
  const std::int64_t h = n / 2;
  Vec y(x.size(), 0.0);
  for (std::int64_t i = 0; i < h; ++i) {
    double a = 0, d = 0;
    for (std::int64_t m = L - 1; m >= 0; --m) {  // lowest position first
      const double v = x[reference_extension(2 * i + L / 2 - m, n, flag)];
      a = a + h0[m] * v;
      d = d + h1[m] * v;
    }
    y[i] = a;
    y[h + i] = d;
  }
  return y;
}

namespace {

// Value of a coefficient sequence v[0 … h−1] at any position p, reflected at
// each end about the end coefficient itself (whole) or halfway past it (half);
// negate flips the sign at each reflection.
double reflected(const double* v, std::int64_t h, std::int64_t p, int flag, bool left_whole,
                 bool right_whole, bool negate) {
  if (flag == 0) return v[((p % h) + h) % h];
  double sign = 1;
  while (p < 0 || p >= h) {
    if (p < 0) p = left_whole ? -p : -p - 1;
    else p = right_whole ? 2 * (h - 1) - p : 2 * h - 1 - p;
    if (negate) sign = -sign;
  }
  return sign * v[p];
}

}  // namespace

Vec reference_synthesis(const Vec& c, const Vec& h0, const Vec& h1, int flag,
                        bool swapped_whole_point) {
  const auto n = static_cast<std::int64_t>(c.size());
  const auto L = static_cast<std::int64_t>(h0.size());
  const std::int64_t h = n / 2;
  const double* a = c.data();
  const double* d = c.data() + h;
  // Under flag 1 one sequence is mirrored about its first coefficient and
  // repeated at its end, the other the opposite way; flag 2 repeats both
  // ends and negates the mirrored details.
  const bool a_left_whole = flag == 1 && !swapped_whole_point;
  const bool d_left_whole = flag == 1 && swapped_whole_point;
  Vec y(c.size(), 0.0);
  if (h == 0) return y;  // no coefficients: every sample is zero
  for (std::int64_t t = 0; t < n; ++t) {
    double sum = 0;
    for (std::int64_t m = L - 1; m >= 0; --m) {
      const std::int64_t e = t + L / 2 - 1 - m;
      if (e % 2 != 0) continue;
      const std::int64_t p = e / 2;
      const double A = reflected(a, h, p, flag, a_left_whole, flag == 1 && !a_left_whole, false);
      const double D = reflected(d, h, p, flag, d_left_whole, flag == 1 && !d_left_whole, flag == 2);
      sum = sum + (h0[m] * A + h1[m] * D);
    }
    y[t] = sum;
  }
  return y;
}

}  // namespace testing_support

}  // namespace waveletops
