// A level that turns n/2 approximation coefficients and n/2 details into n
// outputs (synthesis, and the adjoint of analysis), taken apart for callers
// that share its outputs among threads: the edge outputs, few and near the
// ends, whose terms fold over the coefficients' ends and are computed all
// together, and the interior pairs, every range of which can be computed on
// its own. Each part computes its outputs exactly as the whole level does.
#pragma once

#include <cstdint>

namespace waveletops {

namespace level_parts {

// Interior pair k = 0 … pairs − 1 writes outputs first + 2k and first + 2k + 1;
// every other output is an edge output.
struct Interior {
  std::int64_t first;
  std::int64_t pairs;
};

}  // namespace level_parts

}  // namespace waveletops
