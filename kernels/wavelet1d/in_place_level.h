// A level that turns n/2 approximation coefficients and n/2 details into n
// outputs, run over one buffer: the approximation in buffer[n/2 … n−1] in,
// the outputs in buffer[0 … n−1] out, the details elsewhere. The 1-D drivers
// that run their levels coarsest first use it to need no scratch.
//
// The levels it serves (synthesis, and the adjoint of analysis) compute edge
// outputs [0, e0) and [e1, n), whose terms may fold onto any coefficient, and
// interior pairs k = 0 … (e1 − e0)/2 − 1, which write outputs e0 + 2k and
// e0 + 2k + 1 and read no coefficient below k + lowest. A pair thus writes
// well below what it reads, and the pairs are taken in ascending chunks that
// each write only below the lowest coefficient they and every later chunk
// read, so no call's output overlaps its input. The edge outputs and the last
// few pairs, where the chunks would shrink to nothing, are computed first into
// a buffer on the stack and copied in once nothing is left to read.
#pragma once

#include <algorithm>
#include <cstdint>

namespace waveletops {

namespace in_place {

using std::int64_t;

// Room on the stack for the outputs held back.
inline constexpr int64_t kHeldBack = 1024;
// Chunks shorter than this many pairs are not worth a call; the pairs from
// there on are held back instead.
inline constexpr int64_t kShortestChunk = 64;

// The rank of edge output i among the held outputs: [0, e0), then [e1, n).
inline int64_t edge_rank(int64_t e0, int64_t e1, int64_t i) { return i < e0 ? i : e0 + (i - e1); }

// For levels whose edge outputs are each computed on their own: held gets
// value(i) for every edge output i, at its rank.
template <class Value>
void hold_edges(double* held, int64_t n, int64_t e0, int64_t e1, Value value) {
  for (int64_t i = 0; i < e0; ++i) held[i] = value(i);
  for (int64_t i = e1; i < n; ++i) held[edge_rank(e0, e1, i)] = value(i);
}

// edges(held) writes edge output i into held[edge_rank(e0, e1, i)];
// interior(out, k, count) writes pairs k … k + count − 1 into out, pair k's two
// outputs first. Returns false, having written nothing, when the outputs to
// hold back do not fit on the stack.
template <class Edges, class Interior>
bool run_level(double* buffer, int64_t n, int64_t e0, int64_t e1, int64_t lowest, Edges edges,
               Interior interior) {
  const int64_t h = n / 2;
  const int64_t pairs = (e1 - e0) / 2;
  // Chunk [k, end) is safe when its last output, e0 + 2·end − 1, lies below
  // coefficient k + lowest, entry h + k + lowest of the buffer.
  const auto chunk_end = [&](int64_t k) {
    const int64_t room = h + k + lowest - e0;
    return room < 2 * k ? k : std::min(pairs, room / 2);
  };
  int64_t rest = 0;  // pairs [0, rest) in place, [rest, pairs) held back
  while (chunk_end(rest) - rest >= kShortestChunk) rest = chunk_end(rest);
  const int64_t edge_count = e0 + (n - e1);
  if (edge_count + 2 * (pairs - rest) > kHeldBack) return false;

  double held[kHeldBack];
  double* held_pairs = held + edge_count;
  edges(held);
  if (pairs > rest) interior(held_pairs, rest, pairs - rest);
  for (int64_t k = 0; k < rest;) {
    const int64_t end = chunk_end(k);
    interior(buffer + e0 + 2 * k, k, end - k);
    k = end;
  }
  std::copy(held, held + e0, buffer);
  std::copy(held + e0, held + edge_count, buffer + e1);
  std::copy(held_pairs, held_pairs + 2 * (pairs - rest), buffer + e0 + 2 * rest);
  return true;
}

}  // namespace in_place

}  // namespace waveletops
