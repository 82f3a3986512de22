// One call of a plug-in, described as plain data so that it can be generated
// at random, written to the corpus as text, read back and replayed.
//
// Text form of a case (one line each, '#' starts a comment line):
//
//   case <label>
//   plugin <name> [<name>...]
//   nlhs <count>
//   in <class> <rows> <cols> [values...]     one line per input, in order
//   in <class> <d1>x<d2>x<d3>... [values...]  an input of more than two dimensions
//   expect ok | expect any | expect error <routine> <message to end of line>
//   end
//
// <class> is double, complex, single, int8 ... uint64, logical, char, cell,
// struct, sparse or mapped. Values are listed column-major and missing ones
// are zero; complex values come as re im pairs. Instead of a list, "ramp"
// gives 1, 2, 3, ... and "random <seed>" values in [-1, 1). A sparse input
// takes its stored count instead of values: "in sparse 8 1 nnz 3". A mapped
// input is a double matrix whose pages cost memory only when touched, for
// dimensions too large to fill; listed values fill its first elements.
//
// A case that names several plug-ins (builds of one plug-in that answer
// alike, such as adyx and adyx_linux_i386) is read as one case per name, each
// with the same inputs and expectation.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "host/own/host.h"

namespace waveletops {

namespace fuzz {

enum class ArgClass {
  dbl, cplx, single, int8, uint8, int16, uint16, int32, uint32, int64, uint64,
  logical, chr, cell, strct, sparse, mapped
};

const char* class_name(ArgClass c);
std::optional<ArgClass> class_from_name(const std::string& s);

struct ArgSpec {
  ArgClass cls = ArgClass::dbl;
  std::uint64_t m = 0, n = 0;
  std::vector<std::uint64_t> more;  // dimensions after the second, if any
  std::vector<double> re;  // the first values, column-major; the rest are zero
  std::vector<double> im;  // complex only
  std::uint64_t nnz = 0;   // sparse only

  std::uint64_t count() const {
    std::uint64_t c = m * n;
    for (std::uint64_t d : more) c *= d;
    return c;
  }
  // Every dimension as the host keeps it: trailing 1s after the second dropped.
  std::vector<std::uint64_t> dims() const;
  // The columns the host sees: the product of every dimension after the first.
  std::uint64_t columns() const {
    std::uint64_t c = n;
    for (std::uint64_t d : more) c *= d;
    return c;
  }
  bool full_double() const { return cls == ArgClass::dbl || cls == ArgClass::cplx || cls == ArgClass::mapped; }
  // The first element as the host's scalar read sees it (0 when there is none).
  double first() const;
};

// What the corpus says a call must end in.
struct Expectation {
  enum Kind { any, ok, error } kind = any;
  ownhost::Routine routine = ownhost::Routine::none;
  std::string message;
};

struct Case {
  std::string label;
  std::string plugin;
  int nlhs = 1;
  std::vector<ArgSpec> inputs;
  Expectation expect;
  // Set by the generator when every argument is valid by construction: the
  // call must then succeed.
  bool must_succeed = false;
};

// Host arrays built from a case; they live as long as this object.
struct Materialized {
  std::vector<ownhost::ArrayPtr> arrays;
  std::vector<const mxArray*> inputs;
};
Materialized materialize(const Case& c);

void write_case(std::ostream& out, const Case& c);
std::string to_text(const Case& c);
// Whether this process can build the case's inputs: a 32-bit one cannot hold
// (not even map lazily) an array of 2^28 doubles or more, nor name 2^32 rows.
bool fits_this_process(const Case& c);

// Reads every case of a corpus file, one per plug-in it names; throws
// std::runtime_error with the line number on a malformed line.
std::vector<Case> read_cases(std::istream& in, const std::string& source);

}  // namespace fuzz

}  // namespace waveletops
