/*
 * Runs plug-ins through the host under Google Benchmark. A wavelet case takes its plug-in from a
 * cache that lives as long as the process, builds the arguments from the shared benchmark data and
 * passes them to the general timing loop.
 */
#include "plugin_calls.h"

#include <map>
#include <memory>

#include "bench_data.h"

namespace waveletops {

namespace bench {

const ownhost::Plugin& load_plugin(const std::string& path) {
  static std::map<std::string, std::unique_ptr<ownhost::Plugin>> loaded;
  // The lookup inserts a null pointer for a new path, which the next line fills; if loading
  // throws, the entry stays null and a later call tries again.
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

void time_wavelet_plugin(benchmark::State& state, const std::string& path, std::size_t M,
                         std::size_t N, int J, int flag) {
  const ownhost::Plugin& plugin = load_plugin(path);
  const Data& d = data();
  const auto w = ownhost::make_real(M, N, d.x);
  const auto h0 = ownhost::make_row(d.h0);
  const auto h1 = ownhost::make_row(d.h1);
  const auto levels = ownhost::make_scalar(J);
  const auto f = ownhost::make_scalar(flag);
  // These pointers only borrow: the owners above must stay alive until the timing returns. The
  // plug-in reads its arguments by position, so their order matters.
  const std::vector<const mxArray*> inputs{w.get(), h0.get(), h1.get(), levels.get(), f.get()};
  time_plugin_calls(state, plugin, inputs, static_cast<std::int64_t>(d.x.size() * sizeof(double)));
}

}  // namespace bench

}  // namespace waveletops
