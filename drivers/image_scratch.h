// The frame of every 2-D driver (dyx2, idyx2, adyx2): zero levels are the
// identity, and the levels work in two zeroed scratch buffers of max(M, N)
// doubles from the work memory, released afterwards (scratch 1, then
// scratch 2).
#pragma once

#include <algorithm>
#include <cstddef>

#include "../kernels/work_memory.h"

// levels(scratch1, scratch2, longest) runs J ≥ 1 levels of an M × N image;
// longest = max(M, N) is each buffer's length. With J = 0, y becomes a copy
// of data and nothing is allocated.
template <typename Levels>
void with_image_scratch(double* y, const double* data, int M, int N, int J,
                        const WorkMemory& memory, Levels levels) {
  if (J == 0) {
    std::copy(data, data + static_cast<std::ptrdiff_t>(M) * N, y);
    return;
  }
  const int longest = std::max(M, N);
  auto* scratch1 = memory.zeroed_array<double>(static_cast<std::size_t>(longest));
  auto* scratch2 = memory.zeroed_array<double>(static_cast<std::size_t>(longest));
  levels(scratch1, scratch2, longest);
  memory.release(scratch1);
  memory.release(scratch2);
}
