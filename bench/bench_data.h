// The data every benchmark works on: a signal and a filter pair, either made
// here from a fixed seed or read from a file that compare_peers.py writes, so
// that the peers and the toolbox time the same numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace waveletops {

namespace bench {

struct Data {
  std::vector<double> x;       // the signal (a column, or an image column by column)
  std::vector<double> h0, h1;  // lowpass and highpass filters of equal length
};

// File layout, native byte order: int64 count of x, int64 filter length, then
// x, h0 and h1 as doubles. An empty path makes 2^20 samples and 8 taps.
void load_data(const std::string& path);
const Data& data();

}  // namespace bench

}  // namespace waveletops
