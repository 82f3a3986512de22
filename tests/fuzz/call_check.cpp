#include "call_check.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <sstream>

#include "rules/error_ids.h"

namespace waveletops {

namespace fuzz {
namespace {

// The truncated scalar a gateway reads, or nothing when it is out of range.
std::optional<long long> truncated(const ArgSpec& s) {
  // The range test is written negated so that NaN, for which both comparisons are false, also
  // gives nothing. The bounds lie just inside the range of long long (about 9.22e18), beyond which
  // the conversion would be undefined.
  const double v = s.first();
  if (!(v > -9e18 && v < 9e18)) return std::nullopt;
  return static_cast<long long>(std::trunc(v));
}

using Dims = std::vector<std::uint64_t>;

// The dimensions a successful call must return: those of the data (for
// tarvex also of more than two), or a column for colmul. dyxshrink's result
// is as complex as its data; every other result is real.
std::optional<Dims> expected_size(const PluginInfo& info, const Case& c) {
  if (c.inputs.empty()) return std::nullopt;
  const ArgSpec& first = c.inputs[0];
  switch (info.kind) {
    case Kind::wavelet1d: case Kind::wavelet2d: case Kind::tarvex: case Kind::shrink:
      return first.dims();
    case Kind::colmul: {
      if (c.inputs.size() < 4) return std::nullopt;
      const auto flag = truncated(c.inputs[3]);
      if (flag == 0) return Dims{first.m, 1};
      if (flag == 1) return Dims{c.inputs[2].m, 1};
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string dims_text(const Dims& d) {
  std::string s;
  for (std::size_t k = 0; k < d.size(); ++k) {
    if (k) s += 'x';
    s += std::to_string(d[k]);
  }
  return s;
}

// A copy of every input whose values the plug-in could change. Mapped inputs
// are left out: copying them would touch every page.
std::vector<std::vector<double>> snapshot(const Case& c, const Materialized& m) {
  // One slot per input keeps the indices aligned; an input that isn't copied leaves its slot empty
  // both before and after the call, so it compares equal.
  std::vector<std::vector<double>> copies(c.inputs.size());
  for (std::size_t i = 0; i < c.inputs.size(); ++i) {
    const ArgClass cls = c.inputs[i].cls;
    if (cls == ArgClass::dbl || cls == ArgClass::cplx) copies[i] = ownhost::values(m.inputs[i]);
  }
  return copies;
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  // Comparing bytes lets a NaN match an identical NaN and tells +0 from −0, unlike ==. The empty
  // test comes first because data() may be null for an empty vector.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The identifier a plug-in's error must carry: none for the host's own
// (out of memory), else the plug-in's name (a test build such as
// idyx_linux_i386 answers as idyx) and the message's mnemonic; a message
// without a mnemonic is a fault of its own.
void check_identifier(const PluginInfo& info, const ownhost::CallResult& r, std::vector<std::string>& faults) {
  std::string expected;
  if (r.routine != ownhost::Routine::host) {
    const char* mnemonic = error_mnemonic(r.message);
    if (!mnemonic) {
      faults.push_back("message " + quoted(r.message) + " has no mnemonic in rules/error_ids.h");
      return;
    }
    expected = info.name.substr(0, info.name.find('_')) + ":" + mnemonic;
  }
  if (r.identifier != expected)
    faults.push_back("message " + quoted(r.message) + " carries the identifier " + quoted(r.identifier) +
                     ", expected " + quoted(expected));
}

CheckedCall run_once(const ownhost::Plugin& plugin, const PluginInfo& info, const Case& c) {
  CheckedCall out;
  auto& faults = out.faults;
  Materialized inputs;
  try {
    inputs = materialize(c);
  } catch (const std::exception& e) {
    faults.push_back(std::string("the harness could not build the inputs: ") + e.what());
    return out;
  }
  const auto before = snapshot(c, inputs);

  ownhost::CallResult r;
  try {
    r = plugin.call(c.nlhs, inputs.inputs);
  } catch (const std::exception& e) {
    faults.push_back(std::string("the call threw a C++ exception: ") + e.what());
    return out;
  }
  out.ok = r.ok;
  out.message = r.message;
  out.routine = r.routine;

  if (r.unfreed_blocks != 0)
    faults.push_back("ledger not balanced: " + std::to_string(r.unfreed_blocks) + " mxCalloc or mxMalloc block(s) left unfreed");

  if (!r.ok) {
    const Message* m = info.find(r.message);
    if (!m)
      faults.push_back("undocumented message " + quoted(r.message) + " via " + ownhost::routine_name(r.routine));
    else if (m->routine != r.routine)
      faults.push_back("message " + quoted(r.message) + " raised via " + ownhost::routine_name(r.routine) +
                       ", documented via " + ownhost::routine_name(m->routine));
    check_identifier(info, r, faults);
    if (c.must_succeed) faults.push_back("a valid call was rejected with " + quoted(r.message));
  } else {
    const mxArray* y = r.outputs.empty() ? nullptr : r.outputs[0].get();
    if (!y) {
      faults.push_back("the call succeeded but left the first output slot empty");
    } else {
      const bool complex_allowed = info.kind == Kind::shrink && c.inputs[0].cls == ArgClass::cplx;
      if (!mxIsDouble(y) || mxIsSparse(y) || (mxIsComplex(y) && !complex_allowed))
        faults.push_back("the result is not a real full double matrix");
      if (complex_allowed && !mxIsComplex(y)) faults.push_back("complex coefficients gave a real result");
      const auto size = expected_size(info, c);
      if (!size) {
        faults.push_back("the call succeeded where no result size is defined");
      } else {
        const auto got = ownhost::dimensions(y);
        const Dims result(got.begin(), got.end());
        if (result != *size) faults.push_back("result is " + dims_text(result) + ", expected " + dims_text(*size));
      }
      out.result = ownhost::values(y);
      // Zero levels of a wavelet transform are the identity.
      if (info.wavelet() && c.inputs.size() == 5 && truncated(c.inputs[3]) == 0 &&
          c.inputs[0].cls == ArgClass::dbl && !same_bits(out.result, ownhost::values(inputs.inputs[0])))
        faults.push_back("J = 0 did not return the input unchanged");
      // Zero levels leave nothing to shrink: all of it is the approximation.
      if (info.kind == Kind::shrink && c.inputs.size() == 3 && truncated(c.inputs[2]) == 0 &&
          c.inputs[0].cls == ArgClass::dbl && !same_bits(out.result, ownhost::values(inputs.inputs[0])))
        faults.push_back("J = 0 did not return the coefficients unchanged");
    }
    // dyxshrink's step form fills a second slot when asked for it.
    const std::size_t filled =
        info.kind == Kind::shrink && c.inputs.size() == 7 && c.nlhs >= 2 ? 2 : 1;
    for (std::size_t i = filled; i < r.outputs.size(); ++i)
      if (r.outputs[i]) faults.push_back("output slot " + std::to_string(i) + " was filled");
    if (filled == 2 && (r.outputs.size() < 2 || !r.outputs[1]))
      faults.push_back("the step form left its second output empty");
  }

  const auto after = snapshot(c, inputs);
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!same_bits(before[i], after[i])) faults.push_back("input " + std::to_string(i + 1) + " was modified");

  switch (c.expect.kind) {
    case Expectation::ok:
      if (!r.ok) faults.push_back("expected success, got " + quoted(r.message));
      break;
    case Expectation::error:
      if (r.ok)
        faults.push_back("expected " + quoted(c.expect.message) + ", but the call succeeded");
      else if (r.message != c.expect.message || r.routine != c.expect.routine)
        faults.push_back("expected " + quoted(c.expect.message) + " via " + ownhost::routine_name(c.expect.routine) +
                         ", got " + quoted(r.message) + " via " + ownhost::routine_name(r.routine));
      break;
    default:
      break;
  }
  return out;
}

}  // namespace

CheckedCall run_and_check(const ownhost::Plugin& plugin, const PluginInfo& info, const Case& c, bool repeat) {
  CheckedCall first = run_once(plugin, info, c);
  // A first call with faults is returned at once, as it has already failed.
  if (repeat && first.faults.empty()) {
    const CheckedCall second = run_once(plugin, info, c);
    if (second.ok != first.ok || second.message != first.message || !same_bits(second.result, first.result))
      first.faults.push_back("a second identical call ended differently");
  }
  return first;
}

}  // namespace fuzz

}  // namespace waveletops
