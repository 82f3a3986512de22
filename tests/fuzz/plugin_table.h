// Every plug-in the harnesses know: how its arguments are shaped, and the
// complete set of messages (with the routine that raises each) that a call
// of it may end in. A plug-in built but missing from this table is an error
// of the harness, so that no new plug-in goes unchecked.
#pragma once

#include <string>
#include <vector>

#include "host/own/host.h"

namespace waveletops {

namespace fuzz {

enum class Kind { wavelet1d, wavelet2d, colmul, tarvex, shrink };

struct Message {
  std::string text;
  ownhost::Routine routine;
};

struct PluginInfo {
  std::string name;  // the library's file name without .so
  Kind kind;
  // Wavelet plug-ins only.
  char data_name = 'x';             // named in the class, realness and size messages
  bool one_argument_check = false;  // length a power of two, filters before J
  std::vector<Message> messages;

  const Message* find(const std::string& text) const;
  bool wavelet() const { return kind == Kind::wavelet1d || kind == Kind::wavelet2d; }
};

// The entry for a plug-in library name (e.g. "idyx" or "idyx_linux_i386"; a
// variant build "dyx2_avx2" takes the entry of "dyx2"), or null when the
// table has none.
const PluginInfo* find_plugin(const std::string& name);
const std::vector<PluginInfo>& all_plugins();

}  // namespace fuzz

}  // namespace waveletops
