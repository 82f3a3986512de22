#include "fresh_memory.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace waveletops {

void advise_huge_pages(void* block, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (block == nullptr || bytes < kHugePageAdviceBytes) return;
  const long page_size = sysconf(_SC_PAGESIZE);
  if (page_size <= 0) return;
  const auto page = static_cast<std::uintptr_t>(page_size);
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + bytes) / page * page;
  if (end <= first) return;
  // Advice only: a refusal (no THP in this kernel, a locked region) leaves
  // the block as it was, so the result is ignored.
  (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

mxArray* create_unfilled_result(mwSize M, mwSize N) {
  mxArray* result = mxCreateUninitNumericMatrix(M, N, mxDOUBLE_CLASS, mxREAL);
  // M and N are 32-bit lengths here, so the byte count cannot wrap.
  advise_huge_pages(mxGetPr(result), static_cast<std::size_t>(M) * N * sizeof(double));
  return result;
}

}  // namespace waveletops
