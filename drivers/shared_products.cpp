// tarvex and colmul with their work shared among threads: the outputs split
// into ranges (columns of the transform, rows of the plain product, entries
// of the transposed one), each range computed by the one-thread kernel, so
// that every output is the same for every number of threads; columns too few
// to go round are each shared by the kernel's own phases.
#include <algorithm>
#include <cstdint>

#include "kernels/noiselet/noiselet.h"
#include "kernels/parallel/thread_rule.h"
#include "kernels/restricted_product/restricted_product.h"
#include "drivers.h"

namespace waveletops {

namespace {

using std::int64_t;

// A column shared among threads joins them after every group of its
// stages: each thread takes two shares of the column's values, where a
// range of whole columns takes one (parallel::threads_for_values).
constexpr int kSharedColumnShares = 2;
// Elements of the columns of one piece of an interruptible tarvex call.
constexpr int64_t kInterruptibleColumns = int64_t{1} << 17;

}  // namespace

void shared_noiselet_columns_for_target(simd::Target target, double* out, const double* in, int n,
                                        int c, const parallel::Workers& workers) {
  // Every value read once and written once.
  const int threads = parallel::threads_for_values(workers, 2 * static_cast<int64_t>(n) * c);
  // Too few columns to go round: each long one shared among the threads in
  // turn, when it is long enough.
  if (c < threads && n >= (1 << kSharedColumnBits)) {
    const int column_threads =
        parallel::threads_for_values(workers.limited_to(threads), 2 * static_cast<int64_t>(n),
                                     kSharedColumnShares);
    if (column_threads > 1) {
      for (int col = 0; col < c; ++col)
        noiselet_column_shared_for_target(target, out + static_cast<int64_t>(col) * n,
                                          in + static_cast<int64_t>(col) * n, n,
                                          workers.limited_to(column_threads));
      return;
    }
  }
  const int team = std::min(threads, std::max(c, 1));
  // An interruptible call ends only once every thread has finished its
  // piece: pieces of no more than kInterruptibleColumns elements (a column
  // at least) keep that wait short however many long columns there are.
  int pieces_per_thread = 1;
  if (workers.interrupt != nullptr) {
    const int64_t pieces =
        (static_cast<int64_t>(n) * c + kInterruptibleColumns - 1) / kInterruptibleColumns;
    pieces_per_thread = static_cast<int>(std::clamp<int64_t>((pieces + team - 1) / team, 1, c));
  }
  parallel::for_each_range(
      workers.team(team), c, 1,
      [&](int64_t begin, int64_t end, int) {
        noiselet_columns_for_target(target, out + begin * n, in + begin * n, n,
                                    static_cast<int>(end - begin));
      },
      pieces_per_thread);
}

void shared_restricted_product_for_target(simd::Target target, double* y, const double* A,
                                          const double* x, const double* gamma, int M, int N,
                                          int K, const parallel::Workers& workers) {
  // Ranges of whole cache lines of y.
  constexpr int64_t kLine = 8;
  // The listed columns read, y written.
  const int threads = std::min<int64_t>(
      parallel::threads_for_values(workers, static_cast<int64_t>(M) * K + M),
      (M + kLine - 1) / kLine);
  if (threads <= 1) {
    restricted_product_for_target(target, y, A, x, gamma, M, N, K);
    return;
  }
  // One range a thread: each reads the longest runs of every listed column
  // that a share of the rows allows.
  parallel::for_each_range(
      workers.team(threads), M, kLine,
      [&](int64_t begin, int64_t end, int) {
        restricted_product_rows_for_target(target, y, A, x, gamma, M, N, K,
                                           static_cast<int>(begin), static_cast<int>(end));
      },
      1);
}

void shared_restricted_transposed_product_for_target(simd::Target target, double* y,
                                                     const double* A, const double* x,
                                                     const double* gamma, int M, int N, int K,
                                                     const parallel::Workers& workers) {
  // The listed columns read, y written.
  const int threads = std::min<int64_t>(
      parallel::threads_for_values(workers, static_cast<int64_t>(M) * K + K), K);
  if (threads <= 1) {
    restricted_transposed_product_for_target(target, y, A, x, gamma, M, N, K);
    return;
  }
  // Ranges of whole groups of eight entries, as the kernel takes them.
  parallel::for_each_range(workers.team(threads), K, 8, [&](int64_t begin, int64_t end, int) {
    restricted_transposed_product_for_target(target, y + begin, A, x, gamma + begin, M, N,
                                             static_cast<int>(end - begin));
  });
}

}  // namespace waveletops
