// The frame of the 1-D drivers whose levels run coarsest first (idyx, adyx):
// each level combines an approximation with its details, which the
// coefficients w hold from entry len/2 on until the level reads them.
#pragma once

#include <algorithm>
#include <cstddef>

#include "../host/mex_api.h"

// Runs J levels on the leading n/2^j entries, j = J − 1 … 0, without copies:
// one_level(out, approximation, details, len) builds len values from len/2
// approximation coefficients and the len/2 details at w + len/2. The coarsest
// level reads its approximation from w, every other one from where the
// previous level wrote it. The levels write into y and a scratch of n/2
// doubles by turns, so that the finest one writes y and no level's output
// overlaps its inputs. Zero levels leave w as it is.
template <class SplitLevel>
void run_levels_in_turn(SplitLevel one_level, double* y, const double* w, int n, int J) {
  if (J == 0) {
    std::copy(w, w + n, y);
    return;
  }
  double* scratch = nullptr;
  // Every entry of the scratch is written before it is read: no zero fill.
  if (J >= 2) scratch = static_cast<double*>(mxMalloc(static_cast<std::size_t>(n / 2) * sizeof(double)));
  const double* approximation = w;
  for (int j = J - 1; j >= 0; --j) {
    const int len = n >> j;
    double* out = j % 2 == 0 ? y : scratch;
    one_level(out, approximation, w + len / 2, len);
    approximation = out;
  }
  if (scratch) mxFree(scratch);
}
