// Large fresh memory without wasted touches. A block of a few MiB or more
// that the C library has just mapped costs one page fault per 4 KiB page on
// its first write; advised as transparent huge pages before that write, it
// costs one per 2 MiB. Results and work memory pass through here before the
// first write; the advice changes no byte of them.
#pragma once

#include <cstddef>

#include "host/mex_api.h"

namespace waveletops {

// Blocks from this size on are advised.
inline constexpr std::size_t kHugePageAdviceBytes = std::size_t{4} << 20;

// Advises the whole pages inside [block, block + bytes) as transparent huge
// pages on Linux when bytes reaches kHugePageAdviceBytes. Elsewhere, for
// smaller blocks, or where the system refuses, nothing happens.
void advise_huge_pages(void* block, std::size_t bytes);

// A real double M × N result for a routine that writes every element: created
// without the zero fill (its contents are undefined until written) and
// advised as above.
mxArray* create_unfilled_result(mwSize M, mwSize N);

}  // namespace waveletops
