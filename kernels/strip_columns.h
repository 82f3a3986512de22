// Strips of rows of a column-major block, handled a column at a time.
//
// The row passes of the 2-D transforms work on a few rows of the active block
// at once: each column of such a strip is a short contiguous run of doubles,
// so one scalar tap times one column is a vector operation over the strip's
// rows, and every row still sees exactly the operations of its own 1-D level.
// The level's output lands column by column in a different order than its
// input, so each strip ends with a permutation of its columns, done in place
// by following its chains and cycles with one spare column and one bit per
// column of bookkeeping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace strip {

using std::int64_t;

// rows consecutive rows of a block: column c's part lies at base + c·stride.
struct Strip {
  double* base;
  int64_t stride;
  int64_t rows;
  double* column(int64_t c) const { return base + c * stride; }
};

inline void copy_column(double* to, const double* from, int64_t rows) {
  std::memcpy(to, from, static_cast<std::size_t>(rows) * sizeof(double));
}

// One bit per column, kept in the bytes of a work buffer of doubles (bytes
// may alias any object).
inline int64_t done_map_doubles(int64_t n) { return (n + 63) / 64; }
inline void clear_done(unsigned char* done, int64_t n) {
  std::memset(done, 0, static_cast<std::size_t>((n + 7) / 8));
}
inline bool is_done(const unsigned char* done, int64_t c) { return (done[c >> 3] >> (c & 7)) & 1; }
inline void mark_done(unsigned char* done, int64_t c) {
  done[c >> 3] = static_cast<unsigned char>(done[c >> 3] | (1u << (c & 7)));
}

// Rows per strip for an n-column block of m rows whose row pass keeps
// slot_columns columns of results aside: the slots must fit in one work buffer
// of capacity doubles, and the done map with one spare column in the other.
// A strip of a few hundred kilobytes stays in the second-level cache between
// the passes over it. Needs capacity ≥ n ≥ slot_columns.
inline int64_t strip_rows(int64_t m, int64_t n, int64_t slot_columns, int64_t capacity) {
  constexpr int64_t kStripDoubles = int64_t{1} << 16;
  int64_t rows = std::max<int64_t>(16, kStripDoubles / std::max<int64_t>(n, 1) / 16 * 16);
  rows = std::min(rows, m);
  if (slot_columns > 0) rows = std::min(rows, capacity / slot_columns);
  rows = std::min(rows, capacity - done_map_doubles(n));
  return std::max<int64_t>(rows, 1);
}

// A column's content comes either from another column or from a slot, a
// column-sized run of the slots buffer; Source encodes slot k as −1 − k.
inline bool is_slot(int64_t source) { return source < 0; }
inline int64_t slot_of(int64_t source) { return -1 - source; }

// Gives column c of the strip the content that source_of(c) names, for all c
// in 0 … n−1 at once. The columns that are no one's source are those outside
// sources_lo … sources_hi − 1: their content is dead, and each ends a chain
// that starts at a slot. The rest of the columns form cycles, each moved
// through the spare column.
template <class SourceOf>
void permute_columns(const Strip& s, int64_t n, int64_t sources_lo, int64_t sources_hi,
                     SourceOf source_of, const double* slots, unsigned char* done, double* spare) {
  clear_done(done, n);
  auto fill_chain = [&](int64_t c) {
    for (int64_t to = c;;) {
      const int64_t from = source_of(to);
      mark_done(done, to);
      if (is_slot(from)) {
        copy_column(s.column(to), slots + slot_of(from) * s.rows, s.rows);
        return;
      }
      copy_column(s.column(to), s.column(from), s.rows);
      to = from;
    }
  };
  for (int64_t c = 0; c < std::min(sources_lo, n); ++c) fill_chain(c);
  for (int64_t c = std::max<int64_t>(sources_hi, 0); c < n; ++c) fill_chain(c);
  for (int64_t c = std::max<int64_t>(sources_lo, 0); c < std::min(sources_hi, n); ++c) {
    if (is_done(done, c)) continue;
    mark_done(done, c);
    int64_t from = source_of(c);
    if (from == c) continue;
    copy_column(spare, s.column(c), s.rows);
    for (int64_t to = c;;) {
      if (from == c) {
        copy_column(s.column(to), spare, s.rows);
        break;
      }
      copy_column(s.column(to), s.column(from), s.rows);
      mark_done(done, from);
      to = from;
      from = source_of(to);
    }
  }
}

}  // namespace strip
