// Random calls of a plug-in. Each call is drawn from its own seed, so any one
// of a long run can be drawn again alone. A third of the calls are valid by
// construction (and must succeed), most of the rest are a valid call with one
// or two arguments spoiled in a chosen way, and the remainder are arbitrary.
#pragma once

#include <cstdint>

#include "fuzz_case.h"
#include "plugin_table.h"

namespace waveletops {

namespace fuzz {

// A small deterministic generator (splitmix64), the same on every platform.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  std::uint64_t below(std::uint64_t n);  // 0 … n − 1; n > 0
  bool percent(int p) { return below(100) < static_cast<std::uint64_t>(p); }
  double unit();                          // [−1, 1)

 private:
  std::uint64_t state_;
};

// The seed of call number index of a run with the given seed.
std::uint64_t call_seed(std::uint64_t run_seed, std::uint64_t index);

Case generate_case(const PluginInfo& plugin, std::uint64_t seed);

// A call that is valid by construction, with data of modest size.
Case generate_valid_case(const PluginInfo& plugin, Rng& rng);

}  // namespace fuzz

}  // namespace waveletops
