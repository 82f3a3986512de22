// The frame the analysis, synthesis and adjoint row passes share. Each pass
// over an m × n block (column c at block + c·stride) goes a strip of rows at
// a time:
// its own strip body computes the boundary outputs into slots and the
// interior outputs into their columns, and the frame then moves the boundary
// outputs from their slots into their columns. The pass's geometry says how
// many slots its boundary outputs take and where each goes; two more slots
// are the strip body's for its interior sums.
#pragma once

#include <cstdint>

#include "strip_columns.h"

namespace strip {

// A pass's strip body for one target: body(strip, g, h0, h1, L, flag, slots).
template <typename Geometry>
using StripBody = void (*)(const Strip&, const Geometry&, const double*, const double*, int64_t,
                           int, const Slots&);

// Runs body on each strip of the m rows of the block with the geometry g,
// followed by copying slot k into column g.slot_column(k) of the strip for
// k < g.boundary_slots(), the strips shared among the crew's threads; no
// strip straddles row cut (see for_each_strip).
template <typename Geometry>
void pass_strips(StripBody<Geometry> body, const Geometry& g, double* block, int64_t stride,
                 int64_t m, const double* h0, const double* h1, int L, int flag, double* work1,
                 double* work2, int64_t capacity, const parallel::Crew& crew, int64_t cut = 0) {
  const int64_t boundary = g.boundary_slots();
  for_each_strip(block, stride, m, boundary + 2, work1, work2, capacity,
                 [&](const Strip& s, const Slots& slots) {
    body(s, g, h0, h1, L, flag, slots);
    for (int64_t k = 0; k < boundary; ++k) copy_column(s.column(g.slot_column(k)), slots[k], s.rows);
  }, crew, cut);
}

// Settles the trivial passes (settle_trivial_pass), makes the geometry
// g = make_geometry(n, L) once, and passes the strips with it.
template <typename Geometry>
void row_pass(StripBody<Geometry> body, Geometry (*make_geometry)(int64_t, int64_t),
              double* block, int64_t stride, int m, int n, const double* h0, const double* h1,
              int L, int flag, double* work1, double* work2, int64_t capacity,
              const parallel::Crew& crew) {
  if (settle_trivial_pass(block, stride, m, n, L)) return;
  pass_strips(body, make_geometry(n, L), block, stride, m, h0, h1, L, flag, work1, work2, capacity,
              crew);
}

}  // namespace strip
