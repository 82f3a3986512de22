#include "case_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace waveletops {

namespace fuzz {

std::uint64_t Rng::next() {
  state_ += 0x9e3779b97f4a7c15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t Rng::below(std::uint64_t n) { return next() % n; }

double Rng::unit() { return static_cast<double>(next() >> 11) * 0x1p-52 - 1.0; }

std::uint64_t call_seed(std::uint64_t run_seed, std::uint64_t index) {
  Rng r(run_seed * 0x2545f4914f6cdd1dULL + index);
  return r.next();
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::uint64_t k2_31 = std::uint64_t{1} << 31;
constexpr std::uint64_t k2_32 = std::uint64_t{1} << 32;

template <typename T, std::size_t N>
const T& pick(Rng& r, const T (&items)[N]) {
  return items[r.below(N)];
}

// Data values: mostly ordinary, now and then a value that no arithmetic
// should trip over.
double data_value(Rng& r) {
  if (!r.percent(2)) return r.unit();
  static const double special[] = {kNaN, kInf, -kInf, 1e308, -1e308, 4.9e-324, -0.0, 0.0};
  return pick(r, special);
}

std::vector<double> data_values(Rng& r, std::uint64_t count) {
  std::vector<double> v(count);
  for (auto& x : v) x = data_value(r);
  return v;
}

ArgSpec real(std::uint64_t m, std::uint64_t n, std::vector<double> values) {
  ArgSpec s;
  s.cls = ArgClass::dbl;
  s.m = m;
  s.n = n;
  s.re = std::move(values);
  return s;
}

// Inputs larger than this are never filled with values: they stand for
// arrays whose dimensions matter, not their data, and are mapped lazily.
constexpr std::uint64_t kMaxFilled = std::uint64_t{1} << 20;

ArgSpec mapped(std::uint64_t m, std::uint64_t n) {
  ArgSpec s;
  s.cls = ArgClass::mapped;
  s.m = m;
  s.n = n;
  return s;
}

ArgSpec random_real(Rng& r, std::uint64_t m, std::uint64_t n) {
  if (m * n > kMaxFilled || m >= k2_31 || n >= k2_31) return mapped(m, n);
  return real(m, n, data_values(r, m * n));
}

ArgSpec random_complex(Rng& r, std::uint64_t m, std::uint64_t n) {
  if (m * n > kMaxFilled || m >= k2_31 || n >= k2_31) {
    ArgSpec s;
    s.cls = ArgClass::cell;
    s.m = m;
    s.n = n;
    return s;
  }
  ArgSpec s = random_real(r, m, n);
  s.cls = ArgClass::cplx;
  s.im = data_values(r, m * n);
  return s;
}

// The same dimensions and values under a class whose data is not doubles.
ArgSpec as_other_class(Rng& r, ArgSpec s) {
  static const ArgClass classes[] = {ArgClass::single, ArgClass::int8,   ArgClass::uint8,
                                     ArgClass::int16,  ArgClass::uint16, ArgClass::int32,
                                     ArgClass::uint32, ArgClass::int64,  ArgClass::uint64,
                                     ArgClass::logical, ArgClass::chr,   ArgClass::cell,
                                     ArgClass::strct,  ArgClass::sparse};
  s.cls = pick(r, classes);
  if (s.count() > kMaxFilled || s.m >= k2_31 || s.n >= k2_31) {
    static const ArgClass dataless[] = {ArgClass::cell, ArgClass::strct, ArgClass::sparse};
    s.cls = pick(r, dataless);
  }
  s.im.clear();
  if (s.cls == ArgClass::sparse && !s.more.empty()) {  // a sparse matrix of the same columns
    s.n = s.columns();
    s.more.clear();
  }
  if (s.cls == ArgClass::sparse) {
    s.nnz = r.below(std::min<std::uint64_t>(s.count(), 64) + 1);
    s.re.clear();
  }
  if (s.cls == ArgClass::cell || s.cls == ArgClass::strct) s.re.clear();
  return s;
}

// The same elements under more than two dimensions where its columns allow:
// the column count n split as (n / b) × b, or m × 0 as m × 0 × b.
ArgSpec with_more_dimensions(Rng& r, ArgSpec s) {
  if (s.cls == ArgClass::sparse || !s.more.empty()) return s;
  for (std::uint64_t b : {2, 3, 4}) {
    if (s.n >= b && s.n % b == 0 && r.percent(70)) {
      s.n /= b;
      s.more.push_back(b);
      return s;
    }
  }
  if (s.n == 0) s.more.push_back(2 + r.below(2));  // no columns before or after
  return s;
}

// An array of three or four dimensions of any class, small.
ArgSpec arbitrary_more_dimensions(Rng& r) {
  std::vector<std::uint64_t> more{2 + r.below(3)};
  if (r.percent(20)) more.push_back(2);
  const std::uint64_t m = r.below(5), n = 1 + r.below(4);
  std::uint64_t slices = 1;
  for (std::uint64_t d : more) slices *= d;
  ArgSpec s = r.percent(15) ? random_complex(r, m, n * slices) : random_real(r, m, n * slices);
  if (r.percent(20)) s = as_other_class(r, s);
  if (s.cls == ArgClass::sparse) return s;
  s.n = n;
  s.more = more;
  return s;
}

// Any value at all, of any class and a small (now and then huge) size.
ArgSpec arbitrary(Rng& r) {
  std::uint64_t m = r.below(7), n = r.below(7);
  if (r.percent(10)) m = r.below(65);
  if (r.percent(10)) n = r.below(65);
  const int k = static_cast<int>(r.below(10));
  if (k == 0) return random_complex(r, m, n);
  if (k == 1) {
    ArgSpec s = as_other_class(r, random_real(r, m, n));
    if (r.percent(30)) s.re.assign(s.re.size(), std::round(r.unit() * 300));
    return s;
  }
  if (k == 2 && r.percent(20)) {
    // Huge dimensions without data to match them.
    static const std::uint64_t huge[] = {k2_31, k2_31 + 2, k2_32, k2_32 + 2};
    ArgSpec s;
    s.cls = r.percent(50) ? ArgClass::cell : ArgClass::sparse;
    s.m = r.percent(50) ? pick(r, huge) : r.below(3);
    s.n = r.percent(50) ? pick(r, huge) : r.below(3);
    return s;
  }
  if (k == 3) {
    static const double scalars[] = {kNaN, kInf, -kInf, 0, 1, 2, 3, -1, 0.5, 2.5, -0.5, 1e300, 2147483648.0,
                                     -2147483649.0, 4294967298.0};
    return real(1, 1, {pick(r, scalars)});
  }
  if (k == 4 && r.percent(30)) return arbitrary_more_dimensions(r);
  return random_real(r, m, n);
}

// A scalar the host's scalar read takes as v, in one of the many forms a
// caller may give it. v must be exactly representable in single precision.
ArgSpec encode_scalar(Rng& r, double v) {
  const bool whole = v == std::trunc(v);
  const int k = static_cast<int>(r.below(20));
  if (k < 12) return real(1, 1, {v});
  if (k < 14) return real(1 + r.below(3), 1 + r.below(3), {v, r.unit(), kNaN, -7});
  ArgSpec s = real(1, 1, {v});
  if (k == 14) {
    s.cls = ArgClass::single;
  } else if (whole && (v == 0 || v == 1) && k == 15) {
    s.cls = ArgClass::logical;
  } else if (whole && v >= 0 && k == 16) {
    s.cls = ArgClass::chr;
  } else if (whole && k >= 17) {
    static const ArgClass ints[] = {ArgClass::int8,  ArgClass::uint8,  ArgClass::int16, ArgClass::uint16,
                                    ArgClass::int32, ArgClass::uint32, ArgClass::int64, ArgClass::uint64};
    s.cls = pick(r, ints);
    if (v < 0) s.cls = ArgClass::int32;
  }
  return s;
}

// A number of levels or a flag value that truncates to v.
double with_fraction(Rng& r, int v) {
  static const double fractions[] = {0, 0, 0, 0.25, 0.5, 0.875};
  if (v == 0 && r.percent(15)) return -0.5;
  return v + pick(r, fractions);
}

// A scalar that reads as no acceptable value for J or a flag.
ArgSpec bad_scalar(Rng& r) {
  static const double values[] = {kNaN, kInf, -kInf, -1, -2, -1e300, 1e300, 2147483648.0, 2147483647.0,
                                  -2147483648.0, -2147483649.0, 4294967296.0, 1e10, 99, 3};
  const int k = static_cast<int>(r.below(10));
  if (k == 0) return real(0, r.below(2), {});  // empty
  if (k == 1) return real(r.below(3), 0, {});
  if (k == 2) {
    ArgSpec s;
    s.cls = r.percent(50) ? ArgClass::cell : ArgClass::strct;
    s.m = r.below(3);
    s.n = r.below(3);
    return s;
  }
  if (k == 3) {
    ArgSpec s = real(1, 1, {static_cast<double>('0' + r.below(10))});
    s.cls = ArgClass::chr;  // a digit character reads as its code, 48 … 57
    return s;
  }
  if (k == 4) {
    ArgSpec s = real(1, 1, {-1.0 - static_cast<double>(r.below(100))});
    s.cls = r.percent(50) ? ArgClass::int8 : ArgClass::int64;
    return s;
  }
  return encode_scalar(r, pick(r, values));
}

// ---- wavelet plug-ins ---------------------------------------------------

std::uint64_t odd(Rng& r, std::uint64_t below) { return 2 * r.below(below) + 1; }

// A filter of L real taps, a row or a column.
ArgSpec filter(Rng& r, std::uint64_t L) {
  if (L == 0) {
    static const std::uint64_t dims[][2] = {{0, 0}, {1, 0}, {0, 1}, {0, 5}, {5, 0}};
    const auto& d = pick(r, dims);
    return real(d[0], d[1], {});
  }
  std::uint64_t m = 1, n = L;
  if (r.below(20) < 9) std::swap(m, n);
  return random_real(r, m, n);
}

// What a caller may pass as a filter of about L taps that is none: a k×L
// matrix, a vector or an empty array of three dimensions, or complex taps of
// any of these shapes or a vector's.
ArgSpec spoiled_filter(Rng& r, std::uint64_t L) {
  L = std::clamp<std::uint64_t>(L, 2, 4096);  // its checks come before its length's
  ArgSpec s;
  switch (r.below(4)) {
    case 0:  // k×L or L×k
      s = random_real(r, 2 + r.below(2), L);
      if (r.percent(50)) std::swap(s.m, s.n);
      break;
    case 1:  // 1×L×2, L×1×2, 1×L×1×3
      s = real(1, L, {});
      if (r.percent(50)) std::swap(s.m, s.n);
      if (r.percent(20)) s.more.push_back(1);
      s.more.push_back(2 + r.below(2));
      s.re = data_values(r, s.count());
      break;
    case 2:  // no taps, three dimensions
      s = real(r.percent(50) ? 0 : 1, r.percent(50) ? 0 : 2, {});
      s.more.push_back(r.percent(50) ? 0 : 2);
      if (s.count() != 0) s.more.back() = 0;
      break;
    default:  // complex, a vector or a matrix
      s = random_complex(r, r.percent(80) ? 1 : 2, L);
      if (r.percent(50)) std::swap(s.m, s.n);
      break;
  }
  return s;
}

std::uint64_t filter_length(Rng& r, std::uint64_t longest, std::uint64_t elements) {
  // Keep the cost of a call (elements × taps) modest whatever the lengths.
  const std::uint64_t budget = std::max<std::uint64_t>(8, (std::uint64_t{1} << 17) / std::max<std::uint64_t>(elements, 1));
  std::uint64_t L;
  const int k = static_cast<int>(r.below(100));
  if (k < 6) L = 0;
  else if (k < 60) L = 1 + r.below(8);
  else if (k < 85) L = r.below(2 * longest + 5);  // up to well beyond the signal
  else L = 2 * (1 + r.below(10));
  return std::min(L, budget);
}

struct WaveletSize {
  std::uint64_t m, n;
  int J;
};

WaveletSize valid_wavelet_size(const PluginInfo& p, Rng& r) {
  const bool big = r.percent(5);
  if (p.kind == Kind::wavelet1d) {
    if (p.one_argument_check) {
      const int k = 1 + static_cast<int>(r.below(big ? 12 : 7));
      return {std::uint64_t{1} << k, 1, static_cast<int>(r.below(k + 1))};
    }
    const int v = static_cast<int>(r.below(big ? 10 : 7));
    std::uint64_t n = odd(r, big ? 4 : 5) << v;
    int dyadic = v;
    if (n < 2) n = 2, dyadic = 1;
    return {n, 1, static_cast<int>(r.below(dyadic + 1))};
  }
  const int v = static_cast<int>(r.below(big ? 7 : 5));
  std::uint64_t m = odd(r, 3) << v, n = odd(r, 3) << v;
  int dyadic = v;
  if (m < 2 || n < 2) m <<= 1, n <<= 1, dyadic = v + 1;
  return {m, n, static_cast<int>(r.below(dyadic + 1))};
}

Case valid_wavelet(const PluginInfo& p, Rng& r) {
  const WaveletSize s = valid_wavelet_size(p, r);
  Case c;
  c.plugin = p.name;
  c.nlhs = r.percent(75) ? 1 : 0;
  const std::uint64_t L = filter_length(r, std::max(s.m, s.n), s.m * s.n);
  c.inputs.push_back(random_real(r, s.m, s.n));
  c.inputs.push_back(filter(r, L));
  c.inputs.push_back(filter(r, L));
  c.inputs.push_back(encode_scalar(r, with_fraction(r, s.J)));
  c.inputs.push_back(encode_scalar(r, with_fraction(r, static_cast<int>(r.below(3)))));
  c.must_succeed = true;
  return c;
}

// The case's inputs cut, or padded with arbitrary arrays, to count of them.
void set_input_count(Case& c, Rng& r, std::size_t count) {
  c.inputs.resize(std::min<std::size_t>(count, c.inputs.size()));
  while (c.inputs.size() < count) c.inputs.push_back(arbitrary(r));
}

// Spoils one argument of a valid wavelet call in one of the ways a caller can.
void spoil_wavelet(const PluginInfo& p, Case& c, Rng& r) {
  ArgSpec& data = c.inputs[0];
  const bool one_d = p.kind == Kind::wavelet1d;
  switch (r.below(14)) {
    case 0:  // argument count
      set_input_count(c, r, r.percent(50) ? r.below(5) : 6 + r.below(3));
      break;
    case 1:
      c.nlhs = 2 + static_cast<int>(r.below(3));
      break;
    case 2:
      data = as_other_class(r, data);
      break;
    case 3:
      data = random_complex(r, data.m, data.n);
      break;
    case 4: {  // shape
      static const std::uint64_t shapes[][2] = {{1, 8}, {8, 2}, {8, 0}, {0, 0}, {0, 1}, {1, 1},
                                                {1, 0}, {2, 1}, {1, 2}, {16, 3}, {0, 8}, {3, 1}};
      const auto& d = pick(r, shapes);
      data = random_real(r, d[0], d[1]);
      break;
    }
    case 5: {  // a length that does not suit J
      const int J = 1 + static_cast<int>(r.below(4));
      const int v = static_cast<int>(r.below(J));
      c.inputs[3] = encode_scalar(r, J);
      const std::uint64_t len = odd(r, 6) << v;
      if (one_d) data = random_real(r, len, 1);
      else if (r.percent(50)) data = random_real(r, len, std::uint64_t{1} << J);
      else data = random_real(r, std::uint64_t{1} << J, len);
      break;
    }
    case 6:
      c.inputs[3] = bad_scalar(r);
      break;
    case 7: {  // filters of different lengths
      const std::uint64_t L = 1 + r.below(12);
      const std::size_t first = 1 + r.below(2);
      c.inputs[first] = filter(r, L);
      c.inputs[3 - first] = filter(r, r.percent(20) ? 0 : L + 1 + r.below(5));
      break;
    }
    case 8: {
      ArgSpec& h = c.inputs[1 + r.below(2)];
      h = as_other_class(r, h);
      break;
    }
    case 9:
      c.inputs[4] = bad_scalar(r);
      break;
    case 10: {  // dimensions past 32 bits, backed by untouched pages
      static const std::uint64_t huge[] = {k2_31, k2_31 + 2, k2_32, k2_32 + 2, k2_32 + 8};
      const std::uint64_t big = pick(r, huge);
      if (one_d) data = mapped(big, 1);
      else data = r.percent(50) ? mapped(big, 2) : mapped(2, big);
      break;
    }
    case 12: {  // a filter that is a matrix, has three dimensions or is complex
      const std::size_t which = 1 + r.below(2);
      const ArgSpec& other = c.inputs[3 - which];
      const std::uint64_t L = std::max(other.m, other.n);
      c.inputs[which] = spoiled_filter(r, r.percent(80) ? L : L + 1 + r.below(3));
      if (r.percent(15)) c.inputs[3 - which] = spoiled_filter(r, L);
      // Every other argument is valid, so the filters' own checks answer.
      const auto vector = [](const ArgSpec& h) { return h.dims().size() == 2 && (h.m <= 1 || h.n <= 1); };
      c.expect.kind = Expectation::error;
      c.expect.routine = ownhost::Routine::mexErrMsgTxt;
      c.expect.message = vector(c.inputs[1]) && vector(c.inputs[2]) ? "Filters must be real" : "Filters must be vectors";
      break;
    }
    case 13: {  // data of more than two dimensions, of dyadic slices
      const std::uint64_t cols = one_d ? 1 + r.below(3) : data.n;
      const std::uint64_t slices = 2 + r.below(2);
      ArgSpec nd = r.percent(15) ? random_complex(r, data.m, cols * slices) : random_real(r, data.m, cols * slices);
      if (r.percent(10)) nd = as_other_class(r, nd);
      if (nd.cls != ArgClass::sparse) {
        nd.n = cols;
        nd.more.push_back(slices);
        // The shape is the first test of the data.
        c.expect.kind = Expectation::error;
        c.expect.routine = ownhost::Routine::mexErrMsgTxt;
        c.expect.message = one_d ? "Input x must be a column vector" : std::string("Input ") + p.data_name + " must be a matrix";
      }
      data = nd;
      break;
    }
    default: {  // filters with 2^31 taps or more
      static const std::uint64_t huge[] = {k2_31, k2_32 + 2};
      const std::uint64_t L = pick(r, huge);
      c.inputs[1] = mapped(1, L);
      c.inputs[2] = r.percent(70) ? mapped(L, 1) : filter(r, 2);
      break;
    }
  }
}

// ---- colmul --------------------------------------------------------------

// A gamma entry that addresses a column under the given flag: a whole column
// number, or now and then a fraction that stays inside A.
double valid_entry(Rng& r, std::uint64_t M, std::uint64_t N, int flag) {
  const auto column = static_cast<double>(1 + r.below(N));
  if (!r.percent(20)) return column;
  static const double fractions[] = {0.25, 0.5, 0.875};
  if (flag == 0) return column + pick(r, fractions) - (r.percent(30) ? 1.0 : 0.0);  // (0, N + 1)
  (void)M;
  return column < static_cast<double>(N) ? column + pick(r, fractions) : column;  // [1, N]
}

Case valid_colmul(Rng& r) {
  Case c;
  c.plugin = "colmul";
  c.nlhs = r.percent(75) ? 1 : 0;
  const int flag = static_cast<int>(r.below(2));
  std::uint64_t M = r.below(21), N = r.below(21);
  if (r.percent(5)) M = r.below(300), N = r.below(40);
  std::uint64_t K = N == 0 || (flag == 1 && M == 0) ? 0 : r.below(2 * N + 4);
  std::vector<double> entries(K);
  for (auto& g : entries) g = valid_entry(r, M, N, flag);
  ArgSpec gamma;
  if (K == 0) {
    gamma = real(0, r.percent(50) ? 0 : 1, {});
  } else {
    const std::uint64_t cols = r.percent(85) ? 1 : 1 + r.below(std::min<std::uint64_t>(K, 3));
    gamma = random_real(r, K, cols);
    std::copy(entries.begin(), entries.end(), gamma.re.begin());
  }
  c.inputs.push_back(r.percent(15) ? random_complex(r, M, N) : random_real(r, M, N));
  // An A of more dimensions is the matrix of its columns.
  if (r.percent(10)) c.inputs.back() = with_more_dimensions(r, c.inputs.back());
  c.inputs.push_back(random_real(r, flag == 0 ? N : M, 1));
  c.inputs.push_back(gamma);
  static const double fractions0[] = {0, 0, 0.9, -0.5};
  static const double fractions1[] = {1, 1, 1.5, 1.875};
  c.inputs.push_back(encode_scalar(r, flag == 0 ? pick(r, fractions0) : pick(r, fractions1)));
  c.must_succeed = true;
  return c;
}

// A valid product over a matrix of more than 2^31 elements whose pages are
// only touched where the listed columns lie.
Case huge_colmul(Rng& r) {
  Case c;
  c.plugin = "colmul";
  const int flag = static_cast<int>(r.below(2));
  // M ≥ 2 keeps N, and so the length of x under flag 0, below 2^31.
  const std::uint64_t M = 2 + r.below(3);
  const std::uint64_t N = (k2_31 + 1 + r.below(1000)) / M + 1;
  c.inputs.push_back(mapped(M, N));
  c.inputs.push_back(flag == 0 ? mapped(N, 1) : random_real(r, M, 1));
  std::vector<double> entries{static_cast<double>(N), 1, static_cast<double>(N - r.below(50))};
  c.inputs.push_back(real(entries.size(), 1, entries));
  c.inputs.push_back(real(1, 1, {static_cast<double>(flag)}));
  c.must_succeed = true;
  return c;
}

void spoil_colmul(Case& c, Rng& r) {
  ArgSpec& A = c.inputs[0];
  ArgSpec& x = c.inputs[1];
  ArgSpec& gamma = c.inputs[2];
  switch (r.below(12)) {
    case 0:  // argument count
      set_input_count(c, r, r.percent(50) ? r.below(4) : 5 + r.below(3));
      break;
    case 1:
      c.nlhs = 2 + static_cast<int>(r.below(2));
      break;
    case 2: {  // x not a column
      static const std::uint64_t shapes[][2] = {{1, 3}, {3, 0}, {0, 0}, {3, 2}, {1, 2}};
      const auto& d = pick(r, shapes);
      x = random_real(r, d[0], d[1]);
      if (r.percent(25)) {  // a column of slices: x.m × 1 × k
        x = random_real(r, std::max<std::uint64_t>(x.m, 1), 2 + r.below(2));
        x.more.push_back(x.n);
        x.n = 1;
        c.expect.kind = Expectation::error;
        c.expect.routine = ownhost::Routine::mexErrMsgTxt;
        c.expect.message = "Input x must be a column vector";
      }
      break;
    }
    case 3:
      x = random_complex(r, x.m, x.n);
      break;
    case 4:
      x = as_other_class(r, x);
      break;
    case 5:
      A = as_other_class(r, A);
      break;
    case 6:
      gamma = as_other_class(r, gamma);
      break;
    case 7: {  // gamma not a column
      static const std::uint64_t shapes[][2] = {{1, 3}, {3, 0}, {2, 3}, {1, 0}, {0, 2}};
      const auto& d = pick(r, shapes);
      gamma = real(d[0], d[1], std::vector<double>(d[0] * d[1], 1.0));
      if (r.percent(30)) {  // of more than two dimensions, taller than its columns: K × 1 × 2, K × 2 × 2
        const std::uint64_t K = 4 + r.below(3);
        gamma = real(K, 1 + r.below(2), {});
        gamma.more.push_back(2);
        gamma.re.assign(gamma.count(), 1.0);
        c.expect.kind = Expectation::error;
        c.expect.routine = ownhost::Routine::mexErrMsgTxt;
        c.expect.message = "Gamma must be a column vector";
      }
      break;
    }
    case 8: {
      static const double out_of_range[] = {2, -1, 2.5, -1.5};
      c.inputs[3] = r.percent(30) ? encode_scalar(r, pick(r, out_of_range)) : bad_scalar(r);
      break;
    }
    case 9:  // dimensions that do not match
      x = random_real(r, x.m + 1 + r.below(3), 1);
      break;
    case 10: {  // entries that address no column
      static const double bad[] = {0, -1, -0.0, 0.5, kNaN, kInf, -kInf, 1e300, -1e300, 0x1p53, 0x1p63, -0x1p63};
      if (gamma.cls != ArgClass::dbl || gamma.count() == 0 || gamma.count() > kMaxFilled)
        gamma = real(1 + r.below(3), 1, {});
      gamma.re.resize(gamma.count(), 1.0);
      const double choice = r.percent(50) ? pick(r, bad) : static_cast<double>(A.n) + 1 + r.below(3);
      gamma.re[r.below(gamma.m)] = choice;
      break;
    }
    default: {  // dimensions past 32 bits, backed by untouched pages
      static const std::uint64_t huge[] = {k2_31, k2_32, k2_32 + 1};
      const std::uint64_t big = pick(r, huge);
      switch (r.below(4)) {
        case 0: A = mapped(big, 1); break;
        case 1: A = mapped(1, big); break;
        case 2: x = mapped(big, 1); break;
        default: gamma = mapped(big, 1); break;
      }
      break;
    }
  }
}

// ---- tarvex --------------------------------------------------------------

Case valid_tarvex(Rng& r) {
  Case c;
  c.plugin = "tarvex";
  c.nlhs = r.percent(75) ? 1 : 0;
  const int k = 1 + static_cast<int>(r.below(r.percent(5) ? 12 : 8));
  const std::uint64_t n = std::uint64_t{1} << k;
  const std::uint64_t cols = std::min<std::uint64_t>(r.below(6), std::max<std::uint64_t>(1, 8192 / n));
  c.inputs.push_back(random_real(r, n, cols));
  // Columns of more dimensions keep them.
  if (r.percent(15)) c.inputs.back() = with_more_dimensions(r, c.inputs.back());
  c.must_succeed = true;
  return c;
}

void spoil_tarvex(Case& c, Rng& r) {
  ArgSpec& X = c.inputs[0];
  switch (r.below(7)) {
    case 0:  // argument count
      set_input_count(c, r, r.percent(50) ? 0 : 2 + r.below(3));
      break;
    case 1:
      c.nlhs = 2 + static_cast<int>(r.below(2));
      break;
    case 2: {
      static const std::uint64_t rows[] = {0, 1, 3, 5, 6, 12, 24, 96, 1000};
      X = random_real(r, pick(r, rows), r.below(4));
      if (r.percent(20)) X = with_more_dimensions(r, X);
      break;
    }
    case 3:
      X = random_complex(r, X.m, X.n);
      break;
    case 4:
      X = as_other_class(r, X);
      break;
    case 5: {
      static const std::uint64_t huge[] = {k2_31, k2_32, k2_32 + 2, k2_31 + 1};
      X = mapped(pick(r, huge), r.below(2));
      break;
    }
    default:
      X = random_real(r, r.below(2), 1 + r.below(8));  // row vectors and empties
      break;
  }
}

// ---- dyxshrink -----------------------------------------------------------

Case valid_shrink(Rng& r) {
  Case c;
  c.plugin = "dyxshrink";
  c.nlhs = r.percent(75) ? 1 : 0;
  const int J = static_cast<int>(r.below(5));
  const std::uint64_t unit = std::uint64_t{1} << J;
  const std::uint64_t m = unit * r.below(9);
  const std::uint64_t n = r.percent(40) ? 1 : unit * r.below(9);
  c.inputs.push_back(r.percent(25) ? random_complex(r, m, n) : random_real(r, m, n));
  if (r.percent(50) || J == 0) {
    c.inputs.push_back(real(1, 1, {static_cast<double>(r.below(3)) * 0.25}));
  } else {
    std::vector<double> t(static_cast<std::size_t>(J));
    for (auto& v : t) v = static_cast<double>(r.below(5)) * 0.125;
    c.inputs.push_back(r.percent(50) ? real(1, J, t) : real(J, 1, t));
  }
  c.inputs.push_back(encode_scalar(r, with_fraction(r, J)));
  // The step form on real coefficients: g, s, x0, beta, up to two outputs.
  if (c.inputs[0].cls == ArgClass::dbl && r.percent(30)) {
    c.inputs.push_back(random_real(r, m, n));
    c.inputs.push_back(real(1, 1, {static_cast<double>(r.below(5)) * 0.25}));
    c.inputs.push_back(random_real(r, m, n));
    c.inputs.push_back(real(1, 1, {static_cast<double>(r.below(4)) * 0.25}));
    c.nlhs = static_cast<int>(r.below(3));
  }
  c.must_succeed = true;
  return c;
}

// Spoils one of the step form's own inputs.
void spoil_shrink_step(Case& c, Rng& r) {
  const ArgSpec& data = c.inputs[0];
  ArgSpec& array = c.inputs[r.percent(50) ? 3 : 5];
  ArgSpec& scalar = c.inputs[r.percent(50) ? 4 : 6];
  static const double bad[] = {kNaN, kInf, -kInf};
  switch (r.below(5)) {
    case 0:
      c.inputs[0] = random_complex(r, data.m, data.n);
      break;
    case 1:
      array = random_real(r, data.n, data.m + 1);
      break;
    case 2:
      array = r.percent(50) ? as_other_class(r, array) : random_complex(r, data.m, data.n);
      break;
    case 3:
      scalar = real(1, 1, {pick(r, bad)});
      break;
    default:
      scalar = r.percent(50) ? random_complex(r, 1, 1) : real(1, 2, {0.5, 0.5});
      break;
  }
}

void spoil_shrink(Case& c, Rng& r) {
  ArgSpec& data = c.inputs[0];
  ArgSpec& t = c.inputs[1];
  switch (r.below(8)) {
    case 0:  // argument count
      set_input_count(c, r, r.percent(50) ? r.below(3) : 4 + r.below(3));
      break;
    case 1:
      c.nlhs = 2 + static_cast<int>(r.below(2));
      break;
    case 2:
      data = r.percent(50) ? as_other_class(r, data) : arbitrary_more_dimensions(r);
      break;
    case 3: {  // thresholds of the wrong class, count or value
      static const double bad[] = {-1, -0.5, kNaN, kInf, -kInf};
      const int k = static_cast<int>(r.below(4));
      if (k == 0) t = as_other_class(r, t);
      else if (k == 1) t = random_complex(r, 1, 1);
      else if (k == 2) t = real(1, 2 + r.below(4), {0.1, 0.2, 0.3, 0.4, 0.5});
      else t = real(1, 1, {pick(r, bad)});
      break;
    }
    case 4:
      c.inputs[2] = bad_scalar(r);
      break;
    case 5: {  // lengths that 2^J does not divide
      static const std::uint64_t sizes[] = {3, 5, 6, 12, 20, 24, 7};
      data = random_real(r, pick(r, sizes), r.percent(50) ? 1 : pick(r, sizes));
      c.inputs[2] = encode_scalar(r, 3 + r.below(3));
      break;
    }
    case 6: {  // dimensions past 32 bits, backed by untouched pages
      static const std::uint64_t huge[] = {k2_31, k2_32, k2_32 + 2};
      data = r.percent(50) ? mapped(pick(r, huge), 1) : mapped(1, pick(r, huge));
      break;
    }
    default:
      data = random_real(r, r.below(2), r.below(8));  // empties and rows
      break;
  }
}

}  // namespace

Case generate_valid_case(const PluginInfo& plugin, Rng& rng) {
  switch (plugin.kind) {
    case Kind::colmul: return valid_colmul(rng);
    case Kind::tarvex: return valid_tarvex(rng);
    case Kind::shrink: return valid_shrink(rng);
    default: return valid_wavelet(plugin, rng);
  }
}

Case generate_case(const PluginInfo& plugin, std::uint64_t seed) {
  Rng r(seed);
  const int mode = static_cast<int>(r.below(100));
  Case c;
  if (mode < 85) {
    c = plugin.kind == Kind::colmul && r.percent(1) ? huge_colmul(r) : generate_valid_case(plugin, r);
    if (mode >= 30) {
      c.must_succeed = false;
      const int spoils = r.percent(20) ? 2 : 1;
      for (int i = 0; i < spoils; ++i) {
        if (plugin.kind == Kind::colmul && c.inputs.size() == 4) spoil_colmul(c, r);
        else if (plugin.kind == Kind::tarvex && c.inputs.size() == 1) spoil_tarvex(c, r);
        else if (plugin.kind == Kind::shrink && c.inputs.size() == 7 && r.percent(50))
          spoil_shrink_step(c, r);
        else if (plugin.kind == Kind::shrink && (c.inputs.size() == 3 || c.inputs.size() == 7))
          spoil_shrink(c, r);
        else if (plugin.wavelet() && c.inputs.size() == 5) spoil_wavelet(plugin, c, r);
      }
      // A single spoil may name the one outcome its call can have; a second
      // one may fail an earlier check.
      if (spoils > 1) c.expect = Expectation{};
    }
  } else {
    c.plugin = plugin.name;
    c.nlhs = static_cast<int>(r.below(4));
    const std::size_t count = r.below(8);
    for (std::size_t i = 0; i < count; ++i) c.inputs.push_back(arbitrary(r));
  }
  c.label = "seed-" + std::to_string(seed);
  return c;
}

}  // namespace fuzz

}  // namespace waveletops
