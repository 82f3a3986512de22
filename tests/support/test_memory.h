// Work memory for the tests that call kernels and drivers directly: the C
// library's allocator, with unfilled blocks filled with NaNs so that a read
// before a write shows in the results, as our own host's mxMalloc does.
#pragma once

#include "kernels/work_memory.h"

namespace waveletops {

namespace testing_support {

const WorkMemory& test_memory();

}  // namespace testing_support

}  // namespace waveletops
