// The fast multi-level drivers of the six wavelet plug-ins:
//   name_for_target(target, …)  the driver with its loops built for the
//                               given target (the fallback when this
//                               processor lacks it),
// bit for bit the straightforward drivers over the literal levels, name(…)
// in reference/drivers.h. Arguments come as the kernels take them: output,
// input, lengths, h0, h1, L, J, flag, then the work memory the driver's
// scratch comes from (the gateways pass the host's). Every offset is 64-bit,
// since an image may hold more than 2^31 elements; input and output never
// overlap. Zero levels copy the input.
//
// The fast drivers take last the workers a call may use (one thread unless
// the caller asks for more; the gateways pass what the user asked for): work
// large enough to gain is shared among threads by outputs, every output
// computed exactly as on one thread, so the result is the same for every
// number of threads.
#pragma once

#include "../kernels/parallel/workers.h"
#include "../kernels/simd/simd_dispatch.h"
#include "../kernels/work_memory.h"

// The two forms of a 1-D driver, over n entries, and of a 2-D one, over an
// M × N image.
using SignalDriver = void (*)(double* y, const double* data, int n, const double* h0,
                              const double* h1, int L, int J, int flag, const WorkMemory& memory);
using SignalDriverForTarget = void (*)(simd::Target target, double* y, const double* data, int n,
                                       const double* h0, const double* h1, int L, int J, int flag,
                                       const WorkMemory& memory, const parallel::Workers& workers);
using ImageDriver = void (*)(double* y, const double* data, int M, int N, const double* h0,
                             const double* h1, int L, int J, int flag, const WorkMemory& memory);
using ImageDriverForTarget = void (*)(simd::Target target, double* y, const double* data, int M,
                                      int N, const double* h0, const double* h1, int L, int J,
                                      int flag, const WorkMemory& memory,
                                      const parallel::Workers& workers);

// y = dyx's transform of the n samples x over J levels, finest first: the
// level-J approximation, then the details of levels J, J−1, …, 1.
void wavelet_multi_level_for_target(simd::Target target, double* y, const double* x, int n,
                                    const double* h0, const double* h1, int L, int J, int flag,
                                    const WorkMemory& memory,
                                    const parallel::Workers& workers = {});

// y = the n samples rebuilt from the coefficients x in dyx's layout, J
// synthesis levels, coarsest first.
void inv_wavelet_multi_level_for_target(simd::Target target, double* y, const double* x, int n,
                                        const double* h0, const double* h1, int L, int J, int flag,
                                        const WorkMemory& memory,
                                        const parallel::Workers& workers = {});

// Which transposed level adyx runs: the tap lists of adyx_level_mod, or the
// spread and fold-back of adyx_level (the Linux i386 build's revision).
enum class AdjointRevision { kTapLists, kSpread };

// y = Fᵀw for the map F that wavelet_multi_level applies with the same
// filters, J and flag: J transposed levels, coarsest first.
void adj_wavelet_multi_level_for_target(simd::Target target, double* y, const double* w, int n,
                                        const double* h0, const double* h1, int L, int J, int flag,
                                        AdjointRevision revision, const WorkMemory& memory,
                                        const parallel::Workers& workers = {});

// y = dyx2's transform of the M × N image x: level j transforms the columns
// and then the rows of the top-left M/2^j × N/2^j block, finest first. Two
// scratch buffers of max(M, N) doubles.
void wavelet_multi_level2D_for_target(simd::Target target, double* y, const double* x, int M, int N,
                                      const double* h0, const double* h1, int L, int J, int flag,
                                      const WorkMemory& memory,
                                      const parallel::Workers& workers = {});

// y = the image rebuilt from w in dyx2's layout, coarsest level first, each
// level its columns and then its rows.
void inv_wavelet_multi_level2D_for_target(simd::Target target, double* y, const double* w, int M,
                                          int N, const double* h0, const double* h1, int L, int J,
                                          int flag, const WorkMemory& memory,
                                          const parallel::Workers& workers = {});

// y = Fᵀw for the map F that wavelet_multi_level2D applies: the transposed
// levels coarsest first, each its rows and then its columns.
void adj_wavelet_multi_level2D_for_target(simd::Target target, double* y, const double* w, int M,
                                          int N, const double* h0, const double* h1, int L, int J,
                                          int flag, const WorkMemory& memory,
                                          const parallel::Workers& workers = {});

// tarvex's transform of c columns of n doubles (noiselet_columns_for_target),
// the columns shared among the workers.
void shared_noiselet_columns_for_target(simd::Target target, double* out, const double* in, int n,
                                        int c, const parallel::Workers& workers);

// colmul's products (restricted_product.h): the plain one shared among the
// workers by ranges of rows of A, the transposed one by ranges of the list.
void shared_restricted_product_for_target(simd::Target target, double* y, const double* A,
                                          const double* x, const double* gamma, int M, int N,
                                          int K, const parallel::Workers& workers);
void shared_restricted_transposed_product_for_target(simd::Target target, double* y,
                                                     const double* A, const double* x,
                                                     const double* gamma, int M, int N, int K,
                                                     const parallel::Workers& workers);
