// Which of the compiled targets this processor runs.
#include "simd_dispatch.h"

namespace waveletops {

namespace simd {

bool supported(Target target) {
  switch (target) {
    case Target::kFallback:
      return true;
#if TOOLBOX_X86_DISPATCH
    // The compiler's feature test also checks that the operating system saves
    // the wider registers.
    case Target::kAvx2:
      return __builtin_cpu_supports("avx2");
    case Target::kAvx512:
      return __builtin_cpu_supports("avx512f");
#endif
    default:
      return false;
  }
}

Target best() {
  if (supported(Target::kAvx512)) return Target::kAvx512;
  if (supported(Target::kAvx2)) return Target::kAvx2;
  return Target::kFallback;
}

const char* name(Target target) {
  switch (target) {
    case Target::kAvx2:
      return "avx2";
    case Target::kAvx512:
      return "avx512";
    default:
      return "fallback";
  }
}

}  // namespace simd

}  // namespace waveletops
