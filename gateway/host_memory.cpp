#include "host_memory.h"

#include <cstddef>

#include "../host/mex_api.h"

namespace {

void* zeroed(std::size_t count, std::size_t size) { return mxCalloc(count, size); }
void* unfilled(std::size_t bytes) { return mxMalloc(bytes); }
void release(void* block) { mxFree(block); }

constexpr WorkMemory kHostMemory{zeroed, unfilled, release};

}  // namespace

const WorkMemory& host_memory() { return kHostMemory; }
