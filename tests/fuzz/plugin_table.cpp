/*
 * Builds a table of the error messages each known plug-in may raise, and answers lookups in it.
 * One helper composes the wavelet entries from a few traits; the others list fixed texts.
 * build_table gathers them, all_plugins keeps the result, find_plugin picks an entry by library
 * name, and find maps a message text to the routine stored beside it. Texts are matched whole, so
 * one changed character makes a lookup fail.
 */
#include "plugin_table.h"

namespace waveletops {

namespace fuzz {
namespace {

using ownhost::Routine;

constexpr Routine kMex = Routine::mexErrMsgTxt;
constexpr Routine kMx = Routine::mxErrMsgTxt;

// Whether the plain build of idyx carries the one-argument length check: it
// does in the Linux i386 profile only.
#if defined(TOOLBOX_PROFILE_LINUX_I386)
constexpr bool kIdyxOneArgument = true;
#else
// Here plain idyx gets the same messages as idyx_linux_x86_64.
constexpr bool kIdyxOneArgument = false;
#endif

// build_table fills this by position, and the last two fields are both bool, so swapping them
// still compiles.
struct WaveletTraits {
  const char* name;
  Kind kind;
  char data_name;
  bool one_argument_check;
  bool j_message_via_mex;  // only dyx raises its J message through mexErrMsgTxt
};

PluginInfo wavelet(const WaveletTraits& t) {
  // A string, not a char: adding a char to the literal "Input " would move the pointer instead of
  // appending the letter.
  const std::string d(1, t.data_name);
  PluginInfo p{t.name, t.kind, t.data_name, t.one_argument_check, {}};
  auto& m = p.messages;
  m.push_back({"Exactly five inputs required", kMex});
  m.push_back({"Too many output arguments", kMex});
  // This text says x whatever data_name is, so adyx, whose data is w, still gets "Input x must be
  // a column vector"; the 2-D text below does follow data_name.
  if (t.kind == Kind::wavelet1d) m.push_back({"Input x must be a column vector", kMex});
  if (t.kind == Kind::wavelet2d) m.push_back({"Input " + d + " must be a matrix", kMex});
  m.push_back({"Input " + d + " must be a full double array", kMex});
  m.push_back({"Input " + d + " must be real", kMex});
  m.push_back({"Input " + d + " must have fewer than 2^31 rows and columns", kMex});
  m.push_back({"Vector length must be greater than 1.", kMex});
  // An entry holds one of these two length texts, chosen by the flag and not by the kind: 1-D adyx
  // gets the power-of-2 text, 1-D dyx the one that speaks of an image.
  if (t.one_argument_check)
    m.push_back({"Vector length must be power of 2.", kMex});
  else
    m.push_back({"Image is not dyadic upto the specified scale---use smaller J.", kMex});
  const Routine j_routine = t.j_message_via_mex ? kMex : kMx;
  if (t.kind == Kind::wavelet1d)
    m.push_back({"Input J must be an integer between 0 and log2(n)", j_routine});
  else
    m.push_back({"Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use smaller J.",
                 j_routine});
  m.push_back({"Filters must be full double arrays", kMex});
  m.push_back({"Filters must be vectors", kMex});
  m.push_back({"Filters must be real", kMex});
  m.push_back({"Filters must be the same length", kMex});
  m.push_back({"Filters must have fewer than 2^31 taps", kMex});
  m.push_back({"Symmetry flag must be 0, 1, or 2", kMex});
  return p;
}

PluginInfo colmul() {
  PluginInfo p{"colmul", Kind::colmul, 'x', false, {}};
  for (const char* text : {
           "Exactly four inputs required",
           "Too many output arguments",
           "Input x must be a column vector",
           "Input x must be real",
           "Gamma must be a column vector",
           "Flag must be 0 or 1",
           "Dimensions of A and x do not match",
           "Dimensions of A' and y do not match",
           // Added to the documented set: inputs that cannot be read as
           // doubles, dimensions past 32 bits, entries that address no column.
           "Input A must be a full double array",
           "Input x must be a full double array",
           "Input gamma must be a full double array",
           "Input gamma must be real",
           "Input A must have fewer than 2^31 rows and columns",
           "Input x must have fewer than 2^31 rows and columns",
           "Input gamma must have fewer than 2^31 rows and columns",
           "Gamma entries must be column numbers of A",
       })
    p.messages.push_back({text, kMex});
  return p;
}

PluginInfo tarvex() {
  PluginInfo p{"tarvex", Kind::tarvex, 'X', false, {}};
  // Some texts differ from the wavelet ones only by a full stop, which counts in the comparison.
  for (const char* text : {
           "One and only one input required.",
           "Too many output arguments.",
           "Vector length must be greater than 1.",
           "Vector length must be power of 2.",
           "Input must be real.",
           "Input X must be a full double array",
           "Input X must have fewer than 2^31 rows and columns",
       })
    p.messages.push_back({text, kMex});
  return p;
}

PluginInfo dyxshrink() {
  PluginInfo p{"dyxshrink", Kind::shrink, 'c', false, {}};
  // The J text is two adjacent literals joined into one message; a comma between them would make
  // two entries, neither matching the whole text.
  for (const char* text : {
           "Three or seven inputs required",
           "Too many output arguments",
           "Input c must be a full double array",
           "Input c must be a matrix",
           "Input c must have fewer than 2^31 rows and columns",
           "Input t must be a full double array",
           "Input t must be real",
           "Input J must be an integer from 0 to 31 with 2^J dividing the length of a column or "
           "the rows and columns of an image",
           "Input t must be a scalar or hold one threshold per level",
           "Thresholds must be finite and non-negative",
           "Input c must be real in the step form",
           "Inputs g and x0 must be real full double arrays of the size of c",
           "Inputs s and beta must be finite real scalars",
       })
    p.messages.push_back({text, kMex});
  return p;
}

// The order of entries does not affect lookups as long as names are unique. idyx_linux_i386 needs
// its own entry: without it the name would fall back to idyx, whose length message depends on the
// profile of this build.
std::vector<PluginInfo> build_table() {
  return {
      wavelet({"dyx", Kind::wavelet1d, 'x', false, true}),
      wavelet({"idyx", Kind::wavelet1d, 'x', kIdyxOneArgument, false}),
      wavelet({"idyx_linux_i386", Kind::wavelet1d, 'x', true, false}),
      wavelet({"idyx_linux_x86_64", Kind::wavelet1d, 'x', false, false}),
      wavelet({"adyx", Kind::wavelet1d, 'w', true, false}),
      wavelet({"adyx_linux_i386", Kind::wavelet1d, 'w', true, false}),
      wavelet({"dyx2", Kind::wavelet2d, 'x', false, false}),
      wavelet({"idyx2", Kind::wavelet2d, 'w', false, false}),
      wavelet({"adyx2", Kind::wavelet2d, 'w', false, false}),
      wavelet({"aidyx", Kind::wavelet1d, 'x', false, false}),
      wavelet({"aidyx2", Kind::wavelet2d, 'x', false, false}),
      colmul(),
      tarvex(),
      dyxshrink(),
  };
}

}  // namespace

// Returns a pointer into messages, valid while that vector is unchanged, or null for a text
// outside the set.
const Message* PluginInfo::find(const std::string& text) const {
  for (const auto& m : messages)
    if (m.text == text) return &m;
  return nullptr;
}

const std::vector<PluginInfo>& all_plugins() {
  // Built on the first call and constant afterwards, so pointers handed out by find_plugin and
  // find stay valid while the program runs.
  static const std::vector<PluginInfo> table = build_table();
  return table;
}

const PluginInfo* find_plugin(const std::string& name) {
  // A test build of a plug-in, <name>_<variant>, answers as the plug-in does;
  // an entry of its own (such as idyx_linux_i386) takes precedence.
  const PluginInfo* best = nullptr;
  for (const auto& p : all_plugins()) {
    if (p.name == name) return &p;
    // The underscore must follow the prefix directly: for dyx2_avx2, dyx fails because a 2 comes
    // next, while dyx2 matches. The longest prefix wins, so a variant of idyx_linux_i386 takes
    // that entry and not the one of idyx. The size test comes first to ensure there is a character
    // after the prefix.
    if (name.size() > p.name.size() && name.compare(0, p.name.size(), p.name) == 0 && name[p.name.size()] == '_' &&
        (!best || p.name.size() > best->name.size()))
      best = &p;
  }
  return best;
}

}  // namespace fuzz

}  // namespace waveletops
