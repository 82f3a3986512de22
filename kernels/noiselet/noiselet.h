// The real noiselet transform: a network of sum-and-difference butterfly
// stages over columns whose length n is a power of two. Its n×n matrix has
// ±1 entries, is symmetric, and squares to n times the identity.
#pragma once

#include "../parallel/workers.h"
#include "../simd/simd_dispatch.h"

// Transforms c consecutive columns of n doubles (n a power of two, n ≥ 2)
// from in into out. Nothing happens when c is 0. out and in must not overlap.
// Its vectorised passes are built for the given target (the fallback when
// this processor lacks it); the results are bit for bit those of the literal
// stage loop noiselet_columns (reference/noiselet.h).
void noiselet_columns_for_target(simd::Target target, double* out, const double* in, int n, int c);

// Columns of at least 2^kSharedColumnBits values can be shared among threads
// one at a time.
inline constexpr int kSharedColumnBits = 15;

// One column by the fast form with its butterflies shared among the workers'
// threads, in phases; shorter columns, and one thread, run as
// noiselet_columns_for_target runs them.
void noiselet_column_shared_for_target(simd::Target target, double* out, const double* in, int n,
                                       const parallel::Workers& workers);
