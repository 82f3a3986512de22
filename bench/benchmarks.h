// One registration routine per group of benchmark cases. Case names read
// operation/path/parameters, e.g. dyx/plugin/flag:1 or memcpy/bytes:8388608.
#pragma once

namespace waveletops {

namespace bench {

// A copy of the signal's bytes: the machine's limit for a pass over the data.
void register_copy_benchmarks();
// Independent multiplications with an addition beside each, in the widest
// registers: the machine's limit for the kernels' arithmetic.
void register_arithmetic_benchmarks();
// One analysis level: the literal loop, the dispatched fast form and the fast
// form on each target this processor runs.
void register_analysis_benchmarks();
// dyx over 10 levels: the plug-in through our own host, and the same driver
// over the literal loop.
void register_dyx_benchmarks();
// One synthesis level: the literal loop, the dispatched fast form and the
// fast form on each target this processor runs.
void register_synthesis_benchmarks();
// idyx over 10 levels: the plug-in, its test build over the literal levels
// and the copying driver, and the two drivers alone.
void register_idyx_benchmarks();
// When the data is a square image: dyx2 and idyx2 over 4 levels, as plug-ins
// beside their builds that gather every row through the literal levels, and
// their drivers alone, fast and straightforward.
void register_image_benchmarks();
// The adjoint levels (spread and tap-list kernels, plain, fast and per
// target), adyx over 10 levels and, when the data is a square image, adyx2
// over 4 levels: each plug-in beside its build over the literal levels, and
// its driver alone, fast and literal.
void register_adjoint_benchmarks();
// aidyx over 10 levels and, when the data is a square image, aidyx2 over 4
// levels: their drivers alone, fast and literal, and each fast driver timed
// beside idyx's or idyx2's on 2^20 samples or 2048 × 2048, with the ratio of
// the two and its target.
void register_transpose_benchmarks();
// The noiselet transform over 32 MiB of columns of 2^10 … 2^20 rows: literal
// stage loop, fast form (dispatched and per target) and tarvex.
void register_noiselet_benchmarks();
// colmul's two products, A 4096×8192 and 1024 listed columns: literal loops,
// fast forms (dispatched and per target), the plug-in, and a plain read of
// the same columns.
void register_colmul_benchmarks();

}  // namespace bench

}  // namespace waveletops
