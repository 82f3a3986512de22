// The host's allocator as the kernels' and drivers' work memory: mxCalloc,
// mxMalloc and mxFree, so that the host reclaims whatever a call that ends in
// an error leaves behind.
#pragma once

#include "kernels/work_memory.h"

namespace waveletops {

const WorkMemory& host_memory();

}  // namespace waveletops
