// toolbox_bench [--data=FILE] [Google Benchmark flags]
// Registers every case over the data of bench_data.h, then runs the filter
// the flags select.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_data.h"
#include "benchmarks.h"
#include "host/own/host.h"
#include "kernels/simd/simd_dispatch.h"

int main(int argc, char** argv) {
  using namespace waveletops;
  std::string path;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strncmp(argv[i], "--data=", 7) == 0)
      path = argv[i] + 7;
    else
      args.push_back(argv[i]);
  }
  // mxMalloc as a real host gives it: no fill (see host/own/host.h).
  ownhost::set_fill_malloc_blocks(false);
  bench::load_data(path);
  bench::register_copy_benchmarks();
  bench::register_arithmetic_benchmarks();
  bench::register_analysis_benchmarks();
  bench::register_dyx_benchmarks();
  bench::register_synthesis_benchmarks();
  bench::register_idyx_benchmarks();
  bench::register_image_benchmarks();
  bench::register_noiselet_benchmarks();
  bench::register_colmul_benchmarks();
  bench::register_adjoint_benchmarks();
  bench::register_transpose_benchmarks();

  benchmark::AddCustomContext("simd_target", simd::name(simd::best()));
  benchmark::AddCustomContext("samples", std::to_string(bench::data().x.size()));
  benchmark::AddCustomContext("filter_length", std::to_string(bench::data().h0.size()));
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
