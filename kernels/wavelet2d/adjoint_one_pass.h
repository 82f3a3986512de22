// A level of the adjoint 2-D transform in one pass over memory: the adjoint
// level along every row of the block and then down every column, the
// coefficients read once where they lie (the approximation's top rows in y,
// the rest in the source) and every element written once into y.
//
// The level sweeps the output columns from the last to the first. Output
// column i of the row level (its value in every row) is a sum over the
// coefficient columns near i/2 of both halves of the row, which the sweep
// computes over all m rows, one scalar tap times one column being a vector
// operation over the rows (adjoint_row_entries.h), a few output columns
// together a chunk of rows at a time on tall blocks; each column then goes
// through the 1-D adjoint level straight into y's column i. Output
// column i overwrites the approximation of coefficient column i, which only
// output columns above i read, so a sweep from the top down has read it by
// then; the outputs whose row window leaves the row, which read both ends of
// each half, are computed before the sweep starts and wait in work memory.
// Threads share the output columns in bands far enough apart that none
// writes a column another still reads. Every element ends bit for bit as the
// row pass followed by the column pass (adjoint_level2d.h) leaves it.
#pragma once

#include <cstdint>

#include "kernels/parallel/crew.h"
#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

// Doubles of work memory the sweep needs for up to threads participants on an
// m × n block with L taps, or 0 when it does not take the block (odd or too
// short rows or columns, no taps, or a row too short for interior outputs).
std::int64_t adj_wavelet_level2D_sweep_doubles(int threads, std::int64_t m, std::int64_t n,
                                               int L);

// The level adj_wavelet_level2D_for_target computes with the same
// arguments, for a block whose detail columns all lie in the source
// (n_ready is 0 or n/2) and a source that is not null; memory holds
// adj_wavelet_level2D_sweep_doubles(crew.participants(), m, n, L) doubles
// (not 0). With a crew of several threads the output columns are shared
// among them; every element still ends bit for bit the same.
void adj_wavelet_level2D_one_pass_for_target(simd::Target target, double* y,
                                             const double* source, std::int64_t stride, int m,
                                             int n, int m_ready, int n_ready, const double* h0,
                                             const double* h1, int L, int flag, double* memory,
                                             const parallel::Crew& crew = {});

}  // namespace waveletops
