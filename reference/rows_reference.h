// The row pass of the straightforward 2-D drivers (dyx2, idyx2, adyx2): each
// of the first m rows of the active block, whose elements lie `rows` apart in
// the column-major image, is gathered into one scratch buffer, run through a
// 1-D level into the other and scattered back into place. Every offset is
// 64-bit, since an image may hold more than 2^31 elements.
#pragma once

#include <cstddef>

// level(out, in, n) runs the driver's 1-D level over n gathered elements.
template <typename Level>
void transform_rows_reference(double* y, std::ptrdiff_t rows, std::ptrdiff_t m, std::ptrdiff_t n,
                              double* gathered, double* transformed, Level level) {
  for (std::ptrdiff_t r = 0; r < m; ++r) {
    for (std::ptrdiff_t k = 0; k < n; ++k) gathered[k] = y[r + k * rows];
    level(transformed, gathered, static_cast<int>(n));
    for (std::ptrdiff_t k = 0; k < n; ++k) y[r + k * rows] = transformed[k];
  }
}
