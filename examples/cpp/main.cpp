// Checks a call of dyx through the rules, runs the forward driver and its
// adjoint on it, and shows a call the rules refuse. Exits 0 when the signal
// comes back and the refusal is the one expected.
#include <waveletops/waveletops.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A real full double column or row, as a host would describe it.
waveletops::ArgumentDescription real_array(const std::vector<double>& v, bool column) {
  waveletops::ArgumentDescription a;
  a.rows = column ? v.size() : 1;
  a.columns = column ? 1 : v.size();
  a.elements = v.size();
  a.is_double = true;
  a.is_number = true;
  a.first = v.empty() ? 0 : v[0];
  a.data = v.data();
  return a;
}

constexpr waveletops::WaveletGateway kDyx{"dyx", "x", false, false, true};

}  // namespace

int main() {
  const std::vector<double> x{1, 2, 3, 4, 5, 6, 7, 8};
  const double s = std::sqrt(0.5);
  const std::vector<double> h0{s, s}, h1{s, -s}, J{3}, flag{0};

  waveletops::CallDescription call;
  call.nlhs = 1;
  call.nrhs = 5;
  call.inputs[0] = real_array(x, true);
  call.inputs[1] = real_array(h0, false);
  call.inputs[2] = real_array(h1, false);
  call.inputs[3] = real_array(J, true);
  call.inputs[4] = real_array(flag, true);
  const waveletops::Ruling<waveletops::WaveletCall> ruling = waveletops::wavelet_rules(kDyx, call);
  if (ruling.failed) {
    std::printf("refused: %s (%s)\n", ruling.failure.message, ruling.failure.identifier.text);
    return 1;
  }

  const waveletops::WaveletCall& c = ruling.call;
  std::vector<double> y(x.size()), back(x.size());
  waveletops::wavelet_multi_level_for_target(waveletops::simd::best(), y.data(), c.data, c.rows,
                                             c.h0, c.h1, c.L, c.J, c.flag,
                                             waveletops::kCLibraryMemory);
  // Orthonormal Haar under flag 0: the transform is orthogonal, so its
  // adjoint with the same filters undoes it.
  waveletops::adj_wavelet_multi_level_for_target(
      waveletops::simd::best(), back.data(), y.data(), c.rows, c.h0, c.h1, c.L, c.J, c.flag,
      waveletops::AdjointRevision::kTapLists, waveletops::kCLibraryMemory);
  std::printf("dyx:");
  for (double v : y) std::printf(" %.4f", v);
  std::printf("\n");
  double error = 0;
  for (std::size_t i = 0; i < x.size(); ++i) error = std::fmax(error, std::fabs(back[i] - x[i]));
  std::printf("largest reconstruction error: %.3g\n", error);

  // J = 4 asks for more levels than 8 samples hold.
  const std::vector<double> too_many{4};
  call.inputs[3] = real_array(too_many, true);
  const waveletops::Ruling<waveletops::WaveletCall> refused = waveletops::wavelet_rules(kDyx, call);
  std::printf("J = 4: %s (%s)\n", refused.failure.message, refused.failure.identifier.text);

  const bool refused_right =
      refused.failed && std::strcmp(refused.failure.identifier.text, "dyx:notDyadic") == 0;
  return error < 1e-12 && refused_right ? 0 : 1;
}
