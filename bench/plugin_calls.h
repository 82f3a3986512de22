// Timing a plug-in as a host calls it, shared by the benchmark groups that
// run plug-ins through our own host.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/own/host.h"

namespace waveletops {

namespace bench {

// The plug-in at path, loaded on first use and kept for the whole run.
const ownhost::Plugin& load_plugin(const std::string& path);

// One call as a host makes it, per iteration: the inputs exist before timing,
// the result is created and released inside the timed call as a host's would
// be. A first call outside the timing skips the case with the plug-in's
// message if it fails. Each call counts bytes_per_call bytes processed.
void time_plugin_calls(benchmark::State& state, const ownhost::Plugin& plugin,
                       const std::vector<const mxArray*>& inputs, std::int64_t bytes_per_call);

// time_plugin_calls for a wavelet plug-in on the benchmark data as an
// M × N matrix, with the data's filters, J levels and the flag; every call
// counts the data's bytes.
void time_wavelet_plugin(benchmark::State& state, const std::string& path, std::size_t M,
                         std::size_t N, int J, int flag);

}  // namespace bench

}  // namespace waveletops
