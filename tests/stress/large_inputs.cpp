// Inputs near the size limits: a signal of 2^27 samples through dyx, idyx and
// adyx, an 8192×8192 image through dyx2, idyx2 and adyx2, each with its peak
// memory measured against the result and the scratch its driver is allowed;
// and colmul over a matrix of more than 2^31 elements, whose pages are mapped
// lazily so that only the listed columns cost memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/own/host.h"

namespace waveletops {

namespace {

using ownhost::ArrayPtr;

constexpr double kMiB = 1024.0 * 1024.0;
// Room for the process's own bookkeeping around a call: page tables, the
// host's ledger, the allocator's headers.
constexpr double kMarginBytes = 32 * kMiB;

double status_kb(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  const std::size_t len = std::strlen(key);
  while (std::getline(f, line))
    if (line.compare(0, len, key) == 0 && line[len] == ':') return std::atof(line.c_str() + len + 1);
  return -1;
}

// Makes the peak resident size start again from the current one.
bool reset_peak() {
  std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (!f) return false;
  const bool ok = std::fputs("5", f) >= 0;
  return std::fclose(f) == 0 && ok;
}

const ownhost::Plugin& plugin(const std::string& name) {
  static std::vector<std::pair<std::string, std::unique_ptr<ownhost::Plugin>>> loaded;
  for (auto& [n, p] : loaded)
    if (n == name) return *p;
  loaded.emplace_back(name, std::make_unique<ownhost::Plugin>(ownhost::plugin_file(PLUGIN_DIR, name)));
  return *loaded.back().second;
}

// Calls the plug-in and checks that the memory it added at its peak stays
// within the result and the scratch allowed, plus the margin.
ArrayPtr measured_call(const std::string& name, const std::vector<const mxArray*>& inputs, double result_bytes,
                       double scratch_bytes, const char* scratch_what) {
  const double before_kb = status_kb("VmRSS");
  EXPECT_TRUE(reset_peak()) << "cannot reset the peak resident size";
  const auto start = std::chrono::steady_clock::now();
  ownhost::CallResult r = plugin(name).call(1, inputs);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double grown = (status_kb("VmHWM") - before_kb) * 1024.0;
  const double bound = result_bytes + scratch_bytes + kMarginBytes;
  std::printf("%-6s %5.2f s  peak growth %7.1f MiB  bound %7.1f MiB (result %.1f + %s %.1f + margin %.0f)\n",
              name.c_str(), seconds, grown / kMiB, bound / kMiB, result_bytes / kMiB, scratch_what, scratch_bytes / kMiB,
              kMarginBytes / kMiB);
  EXPECT_TRUE(r.ok) << name << ": " << r.message;
  EXPECT_EQ(r.unfreed_blocks, 0u);
  EXPECT_LE(grown, bound) << name << " used more memory than its result and scratch";
  if (!r.ok || r.outputs.empty()) return nullptr;
  return std::move(r.outputs[0]);
}

// Pseudo-random values in [−1, 1), cheap enough for 2^27 of them.
void fill(mxArray* a, std::uint64_t seed) {
  auto data = ownhost::real_data(a);
  std::uint64_t s = seed;
  for (double& v : data) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    v = static_cast<double>(s >> 11) * 0x1p-52 - 1.0;
  }
}

double max_difference(const mxArray* a, const mxArray* b) {
  const auto x = ownhost::real_data(a), y = ownhost::real_data(b);
  if (x.size() != y.size()) return INFINITY;
  double d = 0;
  for (std::size_t i = 0; i < x.size(); ++i) d = std::max(d, std::fabs(x[i] - y[i]));
  return d;
}

// The orthonormal Haar pair: on even lengths it never reaches past an end, so
// every flag gives an orthogonal transform whose inverse is its transpose.
const double kR = 1.0 / std::sqrt(2.0);
struct Haar {
  ArrayPtr h0 = ownhost::make_row({kR, kR});
  ArrayPtr h1 = ownhost::make_row({kR, -kR});
  ArrayPtr g1 = ownhost::make_row({-kR, kR});  // synthesis highpass
};

TEST(LargeInputs, SignalOf2To27Samples) {
  const std::size_t n = std::size_t{1} << 27;
  const double bytes = static_cast<double>(n) * sizeof(double);
  Haar f;
  ArrayPtr x = ownhost::make_real(n, 1);
  fill(x.get(), 1);
  ArrayPtr J = ownhost::make_scalar(27), flag1 = ownhost::make_scalar(1), flag0 = ownhost::make_scalar(0);

  ArrayPtr y = measured_call("dyx", {x.get(), f.h0.get(), f.h1.get(), J.get(), flag1.get()}, bytes, bytes / 2,
                             "scratch n/2");
  ASSERT_TRUE(y);
  {
    ArrayPtr z = measured_call("idyx", {y.get(), f.h0.get(), f.g1.get(), J.get(), flag1.get()}, bytes, bytes,
                               "scratch n");
    ASSERT_TRUE(z);
    EXPECT_LT(max_difference(z.get(), x.get()), 1e-9);
  }
  // The adjoint's kernel spreads each level into n + L − 1 doubles under flag 0.
  ArrayPtr w = measured_call("adyx", {y.get(), f.h0.get(), f.h1.get(), J.get(), flag0.get()}, bytes,
                             bytes + bytes + 8.0, "scratch n + kernel n+L-1");
  ASSERT_TRUE(w);
  EXPECT_LT(max_difference(w.get(), x.get()), 1e-9);
}

TEST(LargeInputs, ImageOf8192By8192) {
  const std::size_t m = 8192;
  const double bytes = static_cast<double>(m * m) * sizeof(double);
  const double two_lines = 2.0 * m * sizeof(double);
  Haar f;
  ArrayPtr x = ownhost::make_real(m, m);
  fill(x.get(), 2);
  ArrayPtr J = ownhost::make_scalar(13), flag = ownhost::make_scalar(2);

  ArrayPtr y = measured_call("dyx2", {x.get(), f.h0.get(), f.h1.get(), J.get(), flag.get()}, bytes, two_lines,
                             "2 scratch lines");
  ASSERT_TRUE(y);
  {
    // The finest levels sweep, with (2L + 44)·m + 4L doubles more at most.
    const double sweep = ((2.0 * 2 + 44) * m + 4 * 2) * sizeof(double);
    ArrayPtr z = measured_call("idyx2", {y.get(), f.h0.get(), f.g1.get(), J.get(), flag.get()}, bytes,
                               two_lines + sweep, "2 scratch lines + sweep");
    ASSERT_TRUE(z);
    EXPECT_LT(max_difference(z.get(), x.get()), 1e-9);
  }
  ArrayPtr w = measured_call("adyx2", {y.get(), f.h0.get(), f.h1.get(), J.get(), flag.get()}, bytes,
                             two_lines + (m + 1) * sizeof(double), "2 scratch lines + kernel");
  ASSERT_TRUE(w);
  EXPECT_LT(max_difference(w.get(), x.get()), 1e-9);
}

TEST(LargeInputs, ColmulPastTwoTo31Elements) {
  // 4 × (2^29 + 1) elements: 2^31 + 4, addressed only through 64-bit offsets.
  const std::size_t M = 4, N = (std::size_t{1} << 29) + 1;
  ArrayPtr A = ownhost::make_real_mapped(M, N);
  ArrayPtr x = ownhost::make_real_mapped(N, 1);
  const std::vector<double> gamma{static_cast<double>(N), 1, static_cast<double>(N - 12), static_cast<double>(N)};
  auto a = ownhost::real_data(A.get());
  auto xs = ownhost::real_data(x.get());
  for (double g : gamma) {
    const std::size_t c = static_cast<std::size_t>(g) - 1;
    for (std::size_t r = 0; r < M; ++r) a[c * M + r] = static_cast<double>(c % 1000) + 0.25 * static_cast<double>(r + 1);
    xs[c] = 1.0 + static_cast<double>(c % 7);
  }
  ArrayPtr g = ownhost::make_column(gamma);

  // y = A(:, gamma)·x(gamma) and A(:, gamma)ᵀ·v, summed in the plug-in's order.
  std::vector<double> plain(M, 0.0), transposed(gamma.size(), 0.0);
  const std::vector<double> v{0.5, -1.0, 2.0, 4.0};
  for (double e : gamma) {
    const std::size_t c = static_cast<std::size_t>(e) - 1;
    for (std::size_t r = 0; r < M; ++r) plain[r] = xs[c] * a[c * M + r] + plain[r];
  }
  for (std::size_t i = 0; i < gamma.size(); ++i) {
    const std::size_t c = static_cast<std::size_t>(gamma[i]) - 1;
    for (std::size_t r = 0; r < M; ++r) transposed[i] = a[c * M + r] * v[r] + transposed[i];
  }

  ArrayPtr flag0 = ownhost::make_scalar(0), flag1 = ownhost::make_scalar(1);
  ArrayPtr y = measured_call("colmul", {A.get(), x.get(), g.get(), flag0.get()}, M * 8.0, 0, "no scratch");
  ASSERT_TRUE(y);
  EXPECT_EQ(ownhost::values(y.get()), plain);
  ArrayPtr vv = ownhost::make_column(v);
  ArrayPtr t = measured_call("colmul", {A.get(), vv.get(), g.get(), flag1.get()}, gamma.size() * 8.0, 0, "no scratch");
  ASSERT_TRUE(t);
  EXPECT_EQ(ownhost::values(t.get()), transposed);
}

}  // namespace

}  // namespace waveletops
