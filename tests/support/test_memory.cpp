/*
 * Hands out one constant table of allocation functions that throw std::bad_alloc instead of
 * returning null.
 */
#include "support/test_memory.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace waveletops {

namespace testing_support {

namespace {

void* checked_calloc(std::size_t count, std::size_t size) {
  // An empty request may legally yield null, which the check below would take for exhaustion.
  void* block = std::calloc(count == 0 ? 1 : count, size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  return block;
}

void* nan_filled_malloc(std::size_t bytes) {
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (!block) throw std::bad_alloc();
  auto* d = static_cast<double*>(block);
  // Fills whole doubles only: of 20 bytes, the last 4 stay unset.
  for (std::size_t i = 0; i < bytes / sizeof(double); ++i)
    d[i] = std::numeric_limits<double>::quiet_NaN();
  return block;
}

void c_free(void* block) { std::free(block); }

constexpr WorkMemory kTestMemory{checked_calloc, nan_filled_malloc, c_free};

}  // namespace

const WorkMemory& test_memory() { return kTestMemory; }

}  // namespace testing_support

}  // namespace waveletops
