// Our own host's plug-in loader: a plug-in library opened by file (dlopen, or
// LoadLibrary on Windows), its mexFunction called as a host calls it, and
// the call's arrays and blocks accounted for when it ends.
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "array_model.h"
#include "host.h"

#if defined(_WIN32)
#if !defined(NOMINMAX)
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace ownhost {
namespace {

#if defined(_WIN32)
constexpr const char* kPluginSuffix = ".dll";

void* open_library(const std::string& path) {
  return reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
}
std::string load_error() { return "error " + std::to_string(GetLastError()); }
void* find_symbol(void* handle, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
void close_library(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
#else
constexpr const char* kPluginSuffix = ".so";

void* open_library(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
std::string load_error() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}
void* find_symbol(void* handle, const char* name) { return dlsym(handle, name); }
void close_library(void* handle) { dlclose(handle); }
#endif

}  // namespace

std::string plugin_file(const std::string& dir, const std::string& name) {
  return dir + "/" + name + kPluginSuffix;
}

Plugin::Plugin(const std::string& path) {
  handle_ = open_library(path);
  if (!handle_) throw std::runtime_error("cannot load plug-in " + path + ": " + load_error());
  entry_ = reinterpret_cast<Entry>(find_symbol(handle_, "mexFunction"));
  if (!entry_) {
    close_library(handle_);
    throw std::runtime_error("plug-in exports no mexFunction: " + path);
  }
}

Plugin::~Plugin() {
  if (handle_) close_library(handle_);
}

void* Plugin::symbol(const char* name) const { return find_symbol(handle_, name); }

CallResult Plugin::call(int nlhs, const std::vector<const mxArray*>& inputs) const {
  // A fresh ledger for the call; whatever the caller had is kept aside.
  model::Ledger& ledger = model::ledger();
  model::Ledger outer = std::move(ledger);
  ledger = model::Ledger{};

  CallResult result;
  // The host always hands over at least one output slot, as MATLAB does for ans.
  std::vector<mxArray*> plhs(static_cast<std::size_t>(std::max(nlhs, 1)), nullptr);
  try {
    entry_(nlhs, plhs.data(), static_cast<int>(inputs.size()),
           const_cast<const mxArray**>(inputs.data()));
    result.ok = true;
  } catch (const HostError& e) {
    result.message = e.message;
    result.routine = e.routine;
    result.identifier = e.identifier;
  }

  if (result.ok) {
    for (mxArray* a : plhs) {
      ledger.created.erase(a);
      result.outputs.emplace_back(a);
    }
  }
  // Like a real host: arrays not handed back and blocks not freed are
  // released when the call ends.
  for (mxArray* a : ledger.created) model::destroy(a);
  result.unfreed_blocks = ledger.blocks.size();
  for (void* b : ledger.blocks) std::free(b);
  ledger = std::move(outer);
  return result;
}

}  // namespace ownhost
