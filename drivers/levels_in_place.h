// The frame of the 1-D drivers whose levels run coarsest first (idyx, adyx):
// each level combines an approximation with its details, which the
// coefficients w hold from entry len/2 on until the level reads them.
#pragma once

#include <algorithm>
#include <cstddef>

#include "../kernels/work_memory.h"

// Runs J levels on the leading n/2^j entries, j = J − 1 … 0, with no scratch:
// level j builds its len = n/2^j values in the last len entries of y, where
// its approximation already lies in the upper half (the coarser level put it
// there), so that the finest level fills y. The coarsest level reads its
// approximation from w. level.in_place(buffer, details, len) runs a level
// over buffer, its approximation in buffer[len/2 … len−1] and its details at
// w + len/2, and may decline (returning false, buffer untouched); that level
// then reads a copy of its approximation through level.whole(out,
// approximation, details, len), the copy from memory. Zero levels leave w as
// it is. (The levels of levels_shared.h, with in_place besides.)
template <class Level>
void run_levels_in_place(const Level& level, double* y, const double* w, int n, int J,
                         const WorkMemory& memory) {
  if (J == 0) {
    std::copy(w, w + n, y);
    return;
  }
  int len = n >> (J - 1);
  level.whole(y + (n - len), w, w + len / 2, len);
  for (int j = J - 2; j >= 0; --j) {
    len = n >> j;
    double* buffer = y + (n - len);
    const double* details = w + len / 2;
    if (level.in_place(buffer, details, len)) continue;
    // Every entry of the copy is written before it is read: no zero fill.
    auto* approximation = memory.unfilled_array<double>(static_cast<std::size_t>(len / 2));
    std::copy(buffer + len / 2, buffer + len, approximation);
    level.whole(buffer, approximation, details, len);
    memory.release(approximation);
  }
}
