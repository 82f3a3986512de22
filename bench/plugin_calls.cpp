#include "plugin_calls.h"

#include <map>
#include <memory>

namespace bench {

const ownhost::Plugin& load_plugin(const std::string& path) {
  static std::map<std::string, std::unique_ptr<ownhost::Plugin>> loaded;
  auto& p = loaded[path];
  if (!p) p = std::make_unique<ownhost::Plugin>(path);
  return *p;
}

void time_plugin_calls(benchmark::State& state, const ownhost::Plugin& plugin,
                       const std::vector<const mxArray*>& inputs, std::int64_t bytes_per_call) {
  const ownhost::CallResult first = plugin.call(1, inputs);
  if (!first.ok) {
    state.SkipWithError(first.message.c_str());
    return;
  }
  for (auto _ : state) {
    ownhost::CallResult r = plugin.call(1, inputs);
    benchmark::DoNotOptimize(r.outputs.data());
  }
  state.SetBytesProcessed(state.iterations() * bytes_per_call);
}

}  // namespace bench
