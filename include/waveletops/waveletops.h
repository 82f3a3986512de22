// The toolbox as a C++ library: every driver and every plug-in's argument
// rules, with no host.
//
//   #include <waveletops/waveletops.h>      find_package(waveletops)
//                                           target_link_libraries(app waveletops::waveletops)
//
// The drivers (drivers/drivers.h) take raw column-major buffers, lengths,
// the filters, J and the flag, work memory (c_library_memory() below, or a
// host's allocator) and, for the fast forms, the target (simd::best()) and
// the workers (one thread by default). Their arguments must be ones the
// rules accept: describe the call (rules/call_description.h), run the
// plug-in's rules (wavelet_rules with a WaveletGateway, colmul_rules,
// tarvex_rules) and pass on the checked call, or report its failure.
#pragma once

#include <cstdlib>

#include "drivers/drivers.h"
#include "rules/call_description.h"
#include "rules/colmul_rules.h"
#include "rules/error_ids.h"
#include "rules/tarvex_rules.h"
#include "rules/wavelet_rules.h"

// Work memory from the C library (calloc, malloc, free).
inline WorkMemory c_library_memory() { return {std::calloc, std::malloc, std::free}; }
