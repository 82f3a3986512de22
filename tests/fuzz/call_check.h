// Runs one case through a loaded plug-in and checks how it ended: in a result
// of the right size and class, or in a message of the plug-in's documented set
// raised through the right routine with the plug-in's identifier for it; in
// either case with every mxCalloc/mxMalloc block freed and no input changed.
#pragma once

#include <string>
#include <vector>

#include "fuzz_case.h"
#include "plugin_table.h"

namespace waveletops {

namespace fuzz {

struct CheckedCall {
  bool ok = false;              // the call returned a result
  std::string message;          // else the message it ended in
  ownhost::Routine routine = ownhost::Routine::none;
  std::vector<double> result;   // the first output's values, when ok
  std::vector<std::string> faults;  // empty when the call behaved
};

// repeat: call a second time with fresh copies of the inputs and demand a
// bit-identical outcome.
CheckedCall run_and_check(const ownhost::Plugin& plugin, const PluginInfo& info, const Case& c,
                          bool repeat = false);

}  // namespace fuzz

}  // namespace waveletops
