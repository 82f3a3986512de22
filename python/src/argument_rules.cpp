// The toolbox's rules over Python's arguments: each function's call
// described as its plug-in's gateway describes it, the plug-in's rule
// function run, and its failure raised as a Python error.
#include <string>

#include "python_arguments.h"

using namespace waveletops;

namespace {

// The descriptors of the 64-bit Linux plug-ins, whose results Python gives.
// A wavelet function added to the toolbox gets its line here, its driver in
// module.cpp and its wrapper with its help in waveletops/transforms.py.
constexpr WaveletGateway kGateways[] = {
    {"dyx", "x", false, false, true},   {"idyx", "x", false, false, false},
    {"adyx", "w", false, true, false},  {"dyx2", "x", true, false, false},
    {"idyx2", "w", true, false, false}, {"adyx2", "w", true, false, false},
    {"aidyx", "x", false, false, false}, {"aidyx2", "x", true, false, false},
};

const WaveletGateway& gateway_of(const char* name) {
  for (const WaveletGateway& g : kGateways)
    if (std::string(g.name) == name) return g;
  throw std::logic_error(std::string("no rules for ") + name);
}

CallDescription describe(std::initializer_list<const Argument*> inputs, CallShape shape) {
  CallDescription call;
  call.nlhs = 1;
  call.nrhs = static_cast<int>(inputs.size());
  int i = 0;
  for (const Argument* a : inputs) {
    call.inputs[static_cast<std::size_t>(i)] = a->describe((shape.scalars >> i) & 1u);
    ++i;
  }
  return call;
}

template <class Checked>
const Checked& checked_or_raise(const Ruling<Checked>& ruling, const char* name) {
  if (!ruling.failed) return ruling.call;
  const RuleFailure& f = ruling.failure;
  const std::string identifier = f.identifier.text;
  const bool wrong_class = identifier.find("NotFullDouble") != std::string::npos;
  throw ArgumentFailure(std::string(name) + ": " + f.message, identifier, wrong_class);
}

}  // namespace

WaveletCall check_wavelet_arguments(const char* name, const Argument& data, const Argument& h0,
                                    const Argument& h1, const Argument& J, const Argument& flag) {
  const Ruling<WaveletCall> ruling =
      wavelet_rules(gateway_of(name), describe({&data, &h0, &h1, &J, &flag}, kWaveletShape));
  return checked_or_raise(ruling, name);
}

ColmulCall check_colmul_arguments(const Argument& A, const Argument& x, Argument& gamma,
                                  const Argument& flag) {
  // The rules read gamma's entries: its one copy, when it needs one, comes
  // first, for a list whose dimensions the rules can accept.
  const ArgumentDescription g = gamma.describe(false);
  if (dims_fit_int(g) && g.elements <= 2147483647u) gamma.materialize();
  const Ruling<ColmulCall> ruling = colmul_rules(describe({&A, &x, &gamma, &flag}, kColmulShape));
  return checked_or_raise(ruling, "colmul");
}

TarvexCall check_tarvex_arguments(const Argument& X) {
  return checked_or_raise(tarvex_rules(describe({&X}, kTarvexShape)), "tarvex");
}

DyxshrinkCall check_dyxshrink_arguments(const Argument& c, Argument& t, const Argument& J) {
  // The rules read the thresholds: their copy comes first, as gamma's does.
  const ArgumentDescription d = t.describe(false);
  if (dims_fit_int(d) && d.rows * d.columns <= 64) t.materialize();
  return checked_or_raise(dyxshrink_rules(describe({&c, &t, &J}, kDyxshrinkShape)),
                          "dyxshrink");
}
