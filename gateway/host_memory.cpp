#include "host_memory.h"

#include <cstddef>

#include "host/mex_api.h"
#include "fresh_memory.h"

namespace waveletops {

namespace {

// Advised before the caller's first write; mxCalloc's zeros come from fresh
// pages or from its own fill, which the advice leaves as they are.
void* advised_mx_calloc(std::size_t count, std::size_t size) {
  void* block = mxCalloc(count, size);
  advise_huge_pages(block, count * size);
  return block;
}
void* advised_mx_malloc(std::size_t bytes) {
  void* block = mxMalloc(bytes);
  advise_huge_pages(block, bytes);
  return block;
}
void mx_free(void* block) { mxFree(block); }

constexpr WorkMemory kHostMemory{advised_mx_calloc, advised_mx_malloc, mx_free};

}  // namespace

const WorkMemory& host_memory() { return kHostMemory; }

}  // namespace waveletops
