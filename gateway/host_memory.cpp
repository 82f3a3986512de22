#include "host_memory.h"

#include <cstddef>

#include "../host/mex_api.h"
#include "fresh_memory.h"

namespace {

// Advised before the caller's first write; mxCalloc's zeros come from fresh
// pages or from its own fill, which the advice leaves as they are.
void* zeroed(std::size_t count, std::size_t size) {
  void* block = mxCalloc(count, size);
  advise_huge_pages(block, count * size);
  return block;
}
void* unfilled(std::size_t bytes) {
  void* block = mxMalloc(bytes);
  advise_huge_pages(block, bytes);
  return block;
}
void release(void* block) { mxFree(block); }

constexpr WorkMemory kHostMemory{zeroed, unfilled, release};

}  // namespace

const WorkMemory& host_memory() { return kHostMemory; }
