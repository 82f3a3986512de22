/*
 * Turns a described call into host arrays, and into corpus text and back. One class table links
 * each argument class to its corpus word and host class id, and the build, write and read paths
 * all look classes up there. Values stay doubles in an ArgSpec until materialize converts them to
 * the element type. first() repeats the same conversions without building an array, so the two
 * must change together. read_cases accepts the words that write_case produces, plus shorthands
 * such as ramp and random, which it expands while reading.
 */
#include "fuzz_case.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace waveletops {

namespace fuzz {
namespace {

struct ClassName {
  ArgClass cls;
  const char* name;
  mxClassID id;
};

// Rows are found by searching, so their order is free, but a class without a row makes info()
// throw. Complex, sparse and mapped carry the double id only to fill the field: materialize builds
// those through their own host calls and reads the id in its default branch alone.
constexpr ClassName kClasses[] = {
    {ArgClass::dbl, "double", mxDOUBLE_CLASS},    {ArgClass::cplx, "complex", mxDOUBLE_CLASS},
    {ArgClass::single, "single", mxSINGLE_CLASS}, {ArgClass::int8, "int8", mxINT8_CLASS},
    {ArgClass::uint8, "uint8", mxUINT8_CLASS},    {ArgClass::int16, "int16", mxINT16_CLASS},
    {ArgClass::uint16, "uint16", mxUINT16_CLASS}, {ArgClass::int32, "int32", mxINT32_CLASS},
    {ArgClass::uint32, "uint32", mxUINT32_CLASS}, {ArgClass::int64, "int64", mxINT64_CLASS},
    {ArgClass::uint64, "uint64", mxUINT64_CLASS}, {ArgClass::logical, "logical", mxLOGICAL_CLASS},
    {ArgClass::chr, "char", mxCHAR_CLASS},        {ArgClass::cell, "cell", mxCELL_CLASS},
    {ArgClass::strct, "struct", mxSTRUCT_CLASS},  {ArgClass::sparse, "sparse", mxDOUBLE_CLASS},
    {ArgClass::mapped, "mapped", mxDOUBLE_CLASS},
};

const ClassName& info(ArgClass c) {
  for (const auto& k : kClasses)
    if (k.cls == c) return k;
  throw std::logic_error("unknown argument class");
}

// A double stored into an integer class the way MATLAB converts: rounded,
// saturated, NaN to zero. Written without any out-of-range conversion.
template <typename T>
T to_integer(double v) {
  // NaN has to go first, since both range tests below are false for it and it would reach the
  // cast.
  if (std::isnan(v)) return 0;
  const double r = std::round(v);
  if (r <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  // For 64-bit types the maximum is not a double and rounds up to 2^63 or 2^64, so the test must
  // be >=. With > a value of exactly 2^63 would reach the int64 cast, which is undefined there.
  // For uint8, 300 gives 255, -3 gives 0 and 2.5 gives 3, as std::round moves halves away from
  // zero.
  if (r >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}

float to_single(double v) {
  if (std::isnan(v) || std::isinf(v)) return static_cast<float>(v);
  // Converting a finite double beyond float's range is undefined in C++, so overflow is turned
  // into infinity by hand: 1e39 becomes inf and -1e39 becomes -inf.
  if (v > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (v < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

// The element width comes from the deduced type of v, so the conversion at the call site also sets
// the stride. Copying bytes avoids writing through a pointer of the wrong type.
template <typename T>
void store(unsigned char* data, std::size_t i, T v) {
  std::memcpy(data + i * sizeof(T), &v, sizeof(T));
}

// Handles the classes that materialize builds with make_class, other than cell and struct. A class
// added to that group needs a case here, or its listed values are dropped.
void fill_class(mxArray* a, const ArgSpec& s) {
  auto* data = reinterpret_cast<unsigned char*>(mxGetPr(a));
  // The list may be shorter than the array, whose remaining elements are left as created, or
  // longer, in which case the surplus is ignored.
  const std::size_t count = std::min<std::size_t>(s.re.size(), s.count());
  for (std::size_t i = 0; i < count; ++i) {
    const double v = s.re[i];
    switch (s.cls) {
      case ArgClass::single: store(data, i, to_single(v)); break;
      case ArgClass::int8: store(data, i, to_integer<std::int8_t>(v)); break;
      case ArgClass::uint8: store(data, i, to_integer<std::uint8_t>(v)); break;
      case ArgClass::int16: store(data, i, to_integer<std::int16_t>(v)); break;
      case ArgClass::uint16: store(data, i, to_integer<std::uint16_t>(v)); break;
      case ArgClass::int32: store(data, i, to_integer<std::int32_t>(v)); break;
      case ArgClass::uint32: store(data, i, to_integer<std::uint32_t>(v)); break;
      case ArgClass::int64: store(data, i, to_integer<std::int64_t>(v)); break;
      case ArgClass::uint64: store(data, i, to_integer<std::uint64_t>(v)); break;
      case ArgClass::logical: store(data, i, static_cast<std::uint8_t>(v != 0 && !std::isnan(v))); break;
      case ArgClass::chr: store(data, i, to_integer<std::uint16_t>(v)); break;
      default: break;
    }
  }
}

// Seventeen significant digits are enough for a finite double to read back as the same value. NaN
// and infinities are spelled out so that the text does not depend on the C library; a NaN loses
// its sign and payload.
std::string format_double(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

double parse_double(const std::string& t, const std::string& where) {
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // The first test catches a word with no number at its start, the second one with something left
  // over, such as 1.5x. The words nan, inf and -inf pass, because strtod knows them.
  if (end == t.c_str() || *end != '\0') throw std::runtime_error(where + ": not a number: " + t);
  return v;
}

std::uint64_t parse_count(const std::string& t, const std::string& where) {
  // Dimensions may be written as powers of two: 2^31.
  if (auto caret = t.find('^'); caret != std::string::npos) {
    // Both sides go through this function again, so 2^31 yields base 2 and exponent 31, and an
    // empty side is refused as not a count.
    const auto base = parse_count(t.substr(0, caret), where);
    const auto exp = parse_count(t.substr(caret + 1), where);
    if (base != 2 || exp > 62) throw std::runtime_error(where + ": bad power: " + t);
    return std::uint64_t{1} << exp;
  }
  char* end = nullptr;
  const auto v = std::strtoull(t.c_str(), &end, 10);
  if (t.empty() || *end != '\0') throw std::runtime_error(where + ": not a count: " + t);
  return v;
}

std::string format_count(std::uint64_t v) {
  // v & (v - 1) clears the lowest set bit, so zero means a power of two, which also guarantees
  // that the loop below ends. 1048576 is written 2^20, while 1048575 and smaller powers such as
  // 1024 stay decimal.
  if (v >= (std::uint64_t{1} << 20) && (v & (v - 1)) == 0) {
    int e = 0;
    while ((std::uint64_t{1} << e) != v) ++e;
    return "2^" + std::to_string(e);
  }
  return std::to_string(v);
}

// Pseudo-random values of a "random <seed>" list, the same on every platform.
std::vector<double> seeded_values(std::uint64_t seed, std::size_t count) {
  std::vector<double> v(count);
  std::uint64_t s = seed;
  for (auto& x : v) {
    s += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = s;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // The shift keeps 53 bits, which a double holds exactly. Scaling by 2^-52 gives [0, 2), and
    // subtracting 1 gives -1 up to 1 - 2^-52, with no rounding that could differ between machines.
    x = static_cast<double>(z >> 11) * 0x1p-52 - 1.0;
  }
  return v;
}

const char* routine_word(ownhost::Routine r) { return ownhost::routine_name(r); }

// Knows just these three routines; an expectation that names another one stops the read.
ownhost::Routine routine_from_word(const std::string& w, const std::string& where) {
  if (w == "mexErrMsgTxt") return ownhost::Routine::mexErrMsgTxt;
  if (w == "mxErrMsgTxt") return ownhost::Routine::mxErrMsgTxt;
  if (w == "host") return ownhost::Routine::host;
  throw std::runtime_error(where + ": unknown routine " + w);
}

}  // namespace

const char* class_name(ArgClass c) { return info(c).name; }

std::optional<ArgClass> class_from_name(const std::string& s) {
  for (const auto& k : kClasses)
    if (s == k.name) return k.cls;
  return std::nullopt;
}

// 4x3x1x1 becomes {4, 3}, but 2x3x1x5 keeps its inner 1, and the first two dimensions stay even
// when they are 1.
std::vector<std::uint64_t> ArgSpec::dims() const {
  std::vector<std::uint64_t> d{m, n};
  d.insert(d.end(), more.begin(), more.end());
  while (d.size() > 2 && d.back() == 1) d.pop_back();
  return d;
}

double ArgSpec::first() const {
  switch (cls) {
    // These classes have no numeric first element to read, so any values in re are ignored, as
    // they are in materialize.
    case ArgClass::cell: case ArgClass::strct: case ArgClass::sparse: return 0.0;
    default: break;
  }
  // An array without elements can still have listed values, and a list can be empty for an array
  // full of zeros; both read as 0.
  if (count() == 0 || re.empty()) return 0.0;
  const double v = re[0];
  switch (cls) {
    case ArgClass::single: return to_single(v);
    case ArgClass::int8: return to_integer<std::int8_t>(v);
    case ArgClass::uint8: return to_integer<std::uint8_t>(v);
    case ArgClass::int16: return to_integer<std::int16_t>(v);
    case ArgClass::uint16: case ArgClass::chr: return to_integer<std::uint16_t>(v);
    case ArgClass::int32: return to_integer<std::int32_t>(v);
    case ArgClass::uint32: return to_integer<std::uint32_t>(v);
    // The saturated maximum 2^63 - 1 has no exact double, so it comes back as 2^63.
    case ArgClass::int64: return static_cast<double>(to_integer<std::int64_t>(v));
    case ArgClass::uint64: return static_cast<double>(to_integer<std::uint64_t>(v));
    case ArgClass::logical: return v != 0 && !std::isnan(v) ? 1.0 : 0.0;
    default: return v;
  }
}

Materialized materialize(const Case& c) {
  Materialized out;
  for (const ArgSpec& s : c.inputs) {
    ownhost::ArrayPtr a;
    switch (s.cls) {
      case ArgClass::dbl:
        a = ownhost::make_real(s.m, s.columns(), s.re);
        break;
      case ArgClass::cplx: {
        // make_complex copies from both vectors' data, so neither may be empty.
        std::vector<double> re = s.re, im = s.im;
        re.resize(std::max<std::size_t>(re.size(), 1));
        im.resize(std::max<std::size_t>(im.size(), 1));
        a = ownhost::make_complex(s.m, s.columns(), re, im);
        break;
      }
      case ArgClass::sparse:
        a = ownhost::make_sparse(s.m, s.n, s.nnz);
        break;
      case ArgClass::mapped: {
        a = ownhost::make_real_mapped(s.m, s.columns());
        auto data = ownhost::real_data(a.get());
        // Writes just the listed elements, so the pages of the rest stay untouched and a huge
        // matrix costs little memory.
        for (std::size_t i = 0; i < s.re.size() && i < data.size(); ++i) data[i] = s.re[i];
        break;
      }
      default:
        a = ownhost::make_class(info(s.cls).id, s.m, s.columns());
        if (s.cls != ArgClass::cell && s.cls != ArgClass::strct) fill_class(a.get(), s);
        break;
    }
    // The array was made as rows by the product of the other dimensions, so giving it the full
    // list changes its shape but not its element count: 2x3x4 is built as 2 by 12.
    if (!s.more.empty()) {
      const auto d = s.dims();
      ownhost::set_dimensions(a.get(), {d.begin(), d.end()});
    }
    // The raw pointer must be taken before the move on the next line empties a. It stays valid as
    // long as the owner in arrays does.
    out.inputs.push_back(a.get());
    out.arrays.push_back(std::move(a));
  }
  return out;
}

// Writes the values held in re rather than the full element count, so a big, mostly zero input
// stays a short line. must_succeed is not written and is false after reading back.
void write_case(std::ostream& out, const Case& c) {
  out << "case " << (c.label.empty() ? "-" : c.label) << "\n";
  out << "plugin " << c.plugin << "\n";
  out << "nlhs " << c.nlhs << "\n";
  for (const ArgSpec& s : c.inputs) {
    out << "in " << class_name(s.cls) << ' ' << format_count(s.m);
    if (s.more.empty()) {
      out << ' ' << format_count(s.n);
    } else {
      out << 'x' << format_count(s.n);
      for (std::uint64_t d : s.more) out << 'x' << format_count(d);
    }
    if (s.cls == ArgClass::sparse) {
      out << " nnz " << s.nnz;
    } else if (s.cls == ArgClass::cplx) {
      for (std::size_t i = 0; i < s.re.size(); ++i)
        out << ' ' << format_double(s.re[i]) << ' ' << format_double(i < s.im.size() ? s.im[i] : 0.0);
    } else if (s.cls != ArgClass::cell && s.cls != ArgClass::strct) {
      for (double v : s.re) out << ' ' << format_double(v);
    }
    out << "\n";
  }
  switch (c.expect.kind) {
    case Expectation::ok: out << "expect ok\n"; break;
    case Expectation::error:
      out << "expect error " << routine_word(c.expect.routine) << ' ' << c.expect.message << "\n";
      break;
    default: out << "expect any\n"; break;
  }
  out << "end\n";
}

std::string to_text(const Case& c) {
  std::ostringstream s;
  write_case(s, c);
  return s.str();
}

// Works line by line, with current holding the open case between its case and end lines. Keywords
// between those two may come in any order, except that inputs keep the order of their lines. A
// case with no nlhs or expect line keeps the defaults, 1 and any.
std::vector<Case> read_cases(std::istream& in, const std::string& source) {
  std::vector<Case> cases;
  std::optional<Case> current;
  std::vector<std::string> plugins;  // every plug-in the current case names
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string where = source + ":" + std::to_string(number);
    std::istringstream words(line);
    std::string key;
    // Only a # that starts the first word marks a comment, so an expected message may contain one.
    if (!(words >> key) || key[0] == '#') continue;
    if (key == "case") {
      if (current) throw std::runtime_error(where + ": case inside a case");
      current.emplace();
      plugins.clear();
      words >> current->label;
      continue;
    }
    if (!current) throw std::runtime_error(where + ": line outside a case");
    if (key == "plugin") {
      if (!plugins.empty()) throw std::runtime_error(where + ": second plugin line");
      for (std::string name; words >> name;) plugins.push_back(name);
      if (plugins.empty()) throw std::runtime_error(where + ": plugin <name> [<name>...]");
    } else if (key == "nlhs") {
      std::string t;
      words >> t;
      current->nlhs = static_cast<int>(parse_count(t, where));
    } else if (key == "in") {
      std::string cls, m, n;
      if (!(words >> cls >> m)) throw std::runtime_error(where + ": in <class> <rows> <cols>");
      ArgSpec s;
      auto parsed = class_from_name(cls);
      if (!parsed) throw std::runtime_error(where + ": unknown class " + cls);
      s.cls = *parsed;
      if (m.find('x') != std::string::npos) {
        // <d1>x<d2>x<d3>...: every dimension in one word.
        std::vector<std::uint64_t> d;
        std::stringstream parts(m);
        // Each part is parsed as a count, so 2^31x2x3 is allowed, and an empty part as in 3xx5 is
        // refused.
        for (std::string part; std::getline(parts, part, 'x');) d.push_back(parse_count(part, where));
        if (d.size() < 3) throw std::runtime_error(where + ": <d1>x<d2>x<d3>... needs three or more dimensions");
        s.m = d[0];
        s.n = d[1];
        s.more.assign(d.begin() + 2, d.end());
        if (s.cls == ArgClass::sparse) throw std::runtime_error(where + ": a sparse input has two dimensions");
      } else {
        if (!(words >> n)) throw std::runtime_error(where + ": in <class> <rows> <cols>");
        s.m = parse_count(m, where);
        s.n = parse_count(n, where);
      }
      std::vector<std::string> rest;
      for (std::string t; words >> t;) rest.push_back(t);
      // ramp and random create a value for every element, which would defeat a lazily mapped
      // matrix. For a mapped input those words fall through to parse_double, which rejects them.
      const bool fillable = s.cls != ArgClass::mapped;
      if (s.cls == ArgClass::sparse) {
        if (rest.size() != 2 || rest[0] != "nnz") throw std::runtime_error(where + ": sparse needs nnz <count>");
        s.nnz = parse_count(rest[1], where);
      } else if (!rest.empty() && rest[0] == "ramp" && fillable) {
        s.re.resize(s.count());
        for (std::size_t i = 0; i < s.re.size(); ++i) s.re[i] = static_cast<double>(i + 1);
      } else if (!rest.empty() && rest[0] == "random" && fillable) {
        if (rest.size() != 2) throw std::runtime_error(where + ": random <seed>");
        s.re = seeded_values(parse_count(rest[1], where), s.count());
        // The next seed gives the imaginary parts a sequence of their own; the same seed would
        // make them equal to the real parts.
        if (s.cls == ArgClass::cplx) s.im = seeded_values(parse_count(rest[1], where) + 1, s.count());
      } else if (s.cls == ArgClass::cplx) {
        if (rest.size() % 2) throw std::runtime_error(where + ": complex values come in pairs");
        for (std::size_t i = 0; i < rest.size(); i += 2) {
          s.re.push_back(parse_double(rest[i], where));
          s.im.push_back(parse_double(rest[i + 1], where));
        }
      } else {
        for (const auto& t : rest) s.re.push_back(parse_double(t, where));
      }
      current->inputs.push_back(std::move(s));
    } else if (key == "expect") {
      std::string kind;
      words >> kind;
      if (kind == "ok") {
        current->expect.kind = Expectation::ok;
      } else if (kind == "any") {
        current->expect.kind = Expectation::any;
      } else if (kind == "error") {
        std::string routine;
        words >> routine;
        current->expect.kind = Expectation::error;
        current->expect.routine = routine_from_word(routine, where);
        std::string message;
        // Skips the blanks after the routine, then takes the rest of the line with its inner
        // spacing intact, since the message is text and not a list of words.
        std::getline(words >> std::ws, message);
        current->expect.message = message;
      } else {
        throw std::runtime_error(where + ": expect ok | any | error <routine> <message>");
      }
    } else if (key == "end") {
      if (plugins.empty()) throw std::runtime_error(where + ": case without plugin");
      // Names are applied only here, once the case is complete, so each copy gets the same inputs
      // and expectation whichever line came first.
      for (const std::string& name : plugins) {
        cases.push_back(*current);
        cases.back().plugin = name;
      }
      current.reset();
    } else {
      throw std::runtime_error(where + ": unknown keyword " + key);
    }
  }
  // Without this check a file cut off in the middle of a case would silently lose it.
  if (current) throw std::runtime_error(source + ": last case has no end");
  return cases;
}

bool fits_this_process(const Case& c) {
  if constexpr (sizeof(std::size_t) >= 8) return true;
  for (const ArgSpec& s : c.inputs)
    if ((s.m >> 32) != 0 || (s.columns() >> 32) != 0 || s.m * s.columns() >= (std::uint64_t{1} << 28))
      return false;
  return true;
}

}  // namespace fuzz

}  // namespace waveletops
