// The adjoint level of adyx_level on every row of a block of a column-major
// matrix, a strip of rows at a time over whole columns (adjoint_rows.cpp),
// the row pass of adj_wavelet_level2D_for_target. Every row ends exactly as
// gathering it into a buffer, running adj_wavelet_one_level on it and
// scattering the result back would leave it, bit for bit, except that its
// outputs lie in the columns row_layout names.
#pragma once

#include <cstdint>

#include "../parallel/crew.h"
#include "../simd/simd_dispatch.h"
#include "../wavelet1d/adjoint_spread.h"

namespace adjoint_rows {

using std::int64_t;

// The m × n block whose element (r, c) lies at y[r + c·stride]. Its elements
// with r ≥ m_ready or c ≥ n_ready are read from source (same layout) instead
// of y: the pass sees what a driver that had copied source into y first would
// see there. source may be null when m_ready ≥ m and n_ready ≥ n.
struct Block {
  double* y;
  const double* source;
  int64_t stride;
  int64_t m, n;
  int64_t m_ready, n_ready;
};

// Where the outputs of every row lie after the strip form's pass (n even and
// at least 2, L ≥ 1).
struct RowLayout {
  adjoint::SpreadGeometry g;
  int64_t even_lo;  // column of the even entry of the first interior pair
  int64_t odd_lo;   // column of its odd entry
  bool stream;      // the short filters' pairs store around the caches

  // The k-th column, in increasing order, that no interior pair writes.
  int64_t free_column(int64_t k) const {
    if (k < even_lo) return k;
    k -= even_lo;
    const int64_t gap = odd_lo - (even_lo + g.pairs);
    if (k < gap) return even_lo + g.pairs + k;
    return odd_lo + g.pairs + (k - gap);
  }

  // The column that holds output i of every row.
  int64_t source_column(int64_t i) const {
    if (i >= g.i0 && i < g.i1) {
      const int64_t k = i - g.i0;
      return (k % 2 == 0 ? even_lo : odd_lo) + k / 2;
    }
    return free_column(adjoint::edge_rank(g, i));
  }
};

RowLayout row_layout(const Block& b, int L);

// The adjoint level of every row of the block. Even row lengths of at least
// 2 take the strip form, which leaves output i of every row in column
// row_layout(b, L).source_column(i) (all zeros when L ≤ 0); other lengths
// are gathered row by row and leave output i in column i. Elements outside
// the block are neither read nor written. Two work buffers of capacity ≥ n
// doubles each; with a crew of several threads (its extra memory for this
// capacity) the strips are shared among them. The vectorised loops are
// built for the given target (the fallback when this processor lacks it).
void adj_wavelet_rows_for_target(simd::Target target, const Block& b, const double* h0,
                                 const double* h1, int L, int flag, double* work1, double* work2,
                                 int64_t capacity, const parallel::Crew& crew);

}  // namespace adjoint_rows
