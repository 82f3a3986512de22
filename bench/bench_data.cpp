/*
 * Keeps one process-wide data set that load_data fills and data() hands out read-only. Until
 * load_data has run, the vectors are empty, so it must come before any code that sizes its work
 * from them.
 */
#include "bench_data.h"

#include <cstdio>
#include <random>
#include <stdexcept>

namespace waveletops {

namespace bench {
namespace {

Data& storage() {
  static Data d;
  return d;
}

void read_exactly(std::FILE* f, void* to, std::size_t bytes, const std::string& path) {
  if (std::fread(to, 1, bytes, f) != bytes) throw std::runtime_error("short data file " + path);
}

}  // namespace

void load_data(const std::string& path) {
  Data& d = storage();
  if (path.empty()) {
    std::mt19937_64 rng(2024);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    d.x.resize(std::size_t{1} << 20);
    d.h0.resize(8);
    d.h1.resize(8);
    // One generator fills x, then h0, then h1, so changing a size or this order changes the later
    // values too.
    for (auto* v : {&d.x, &d.h0, &d.h1})
      for (double& e : *v) e = u(rng);
    return;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw std::runtime_error("cannot open " + path);
  std::int64_t sizes[2];
  read_exactly(f, sizes, sizeof sizes, path);
  d.x.resize(static_cast<std::size_t>(sizes[0]));
  d.h0.resize(static_cast<std::size_t>(sizes[1]));
  d.h1.resize(static_cast<std::size_t>(sizes[1]));
  // Each read's length comes from the vector's size, so the resizes above must come first.
  for (auto* v : {&d.x, &d.h0, &d.h1}) read_exactly(f, v->data(), v->size() * sizeof(double), path);
  std::fclose(f);
}

const Data& data() { return storage(); }

}  // namespace bench

}  // namespace waveletops
