// The toolbox as a C++ library: every driver and every plug-in's argument
// rules, with no host.
//
//   #include <waveletops/waveletops.h>      find_package(waveletops)
//                                           target_link_libraries(app waveletops::waveletops)
//
// The drivers (drivers/drivers.h) take raw column-major buffers, lengths,
// the filters, J and the flag, work memory (kCLibraryMemory below, or a
// host's allocator) and, for the fast forms, the target (simd::best()) and
// the workers (one thread by default). Their arguments must be ones the
// rules accept: describe the call (rules/call_description.h), run the
// plug-in's rules (wavelet_rules with a WaveletGateway, colmul_rules,
// tarvex_rules) and pass on the checked call, or report its failure.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#include "drivers/drivers.h"
#include "drivers/shrink_layout.h"
#include "rules/call_description.h"
#include "rules/colmul_rules.h"
#include "rules/dyxshrink_rules.h"
#include "rules/error_ids.h"
#include "rules/tarvex_rules.h"
#include "rules/wavelet_rules.h"

namespace waveletops {

// Work memory from the C library. The drivers never test a block (a host's
// allocator ends the call instead of returning none), so a block the C
// library cannot give throws std::bad_alloc on the calling thread, the only
// one that takes work memory.
inline void* c_library_zeroed(std::size_t count, std::size_t size) {
  void* block = std::calloc(count == 0 ? 1 : count, size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  return block;
}
inline void* c_library_unfilled(std::size_t bytes) {
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (!block) throw std::bad_alloc();
  return block;
}
inline void c_library_free(void* block) { std::free(block); }
inline constexpr WorkMemory kCLibraryMemory{c_library_zeroed, c_library_unfilled, c_library_free};

}  // namespace waveletops
