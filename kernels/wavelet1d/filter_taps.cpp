// Tap enumeration. The analysis multiplies the sample at position
// k + H − t by tap t of coefficient pair k/2; the positions whose extension
// index is i form two arithmetic series with the rule's period P:
//   whole-point (P = 2n − 2):  i + sP  and  −i + sP
//   half-point  (P = 2n):      i + sP  and  −i − 1 + sP
// In tap terms these are u ∓ sP and the mirror value ∓ sP below, and a tap
// is listed when it lies in 0 … taps − 1. The list order fixes the order in
// which the kernel adds the taps up, so it is part of the result: the two
// base values first, then the sweeps away from them, each sweep ending once
// both of its series have passed the end of the tap range they move toward.
#include "filter_taps.h"

#include <cstdint>

namespace waveletops {

namespace {

class TapList {
 public:
  TapList(int* list, std::int64_t taps)
      : list_(list), taps_(taps), room_(static_cast<int>((taps + 1) / 2)) {}
  void add_if_in_range(std::int64_t t) {
    if (t >= 0 && t < taps_ && count_ < room_) list_[count_++] = static_cast<int>(t);
  }
  bool below(std::int64_t t) const { return t < 0; }
  bool above(std::int64_t t) const { return t >= taps_; }
  int count() const { return count_; }

 private:
  int* list_;
  std::int64_t taps_;
  int room_;
  int count_ = 0;
};

// Whole-point rule. For i = 0 the mirror series is the direct one; for
// i = n − 1 it is the direct one shifted by a period, so those taps are
// skipped where the direct series has listed them already.
void list_whole_point(TapList& list, std::int64_t n, std::int64_t i, std::int64_t u,
                      std::int64_t v) {
  const bool first = i == 0;
  const bool last = i == n - 1;
  const std::int64_t P = 2 * n - 2;
  list.add_if_in_range(u);
  if (!first) list.add_if_in_range(v);
  for (std::int64_t s = 1;; ++s) {
    list.add_if_in_range(u - s * P);
    if (!first && !last) list.add_if_in_range(v - s * P);
    if (list.below(u - s * P) && list.below(v - s * P)) break;
  }
  for (std::int64_t s = 1;; ++s) {
    if (!last) list.add_if_in_range(u + s * P);
    if (!first) list.add_if_in_range(v + s * P);
    if (list.above(u + s * P) && list.above(v + s * P)) break;
  }
}

// Half-point rule: the two series never meet, since i and −i − 1 differ in
// parity.
void list_half_point(TapList& list, std::int64_t n, std::int64_t u, std::int64_t w) {
  const std::int64_t P = 2 * n;
  list.add_if_in_range(u);
  list.add_if_in_range(w);
  for (std::int64_t s = 1;; ++s) {
    list.add_if_in_range(u + s * P);
    list.add_if_in_range(w + s * P);
    if (list.above(u + s * P) && list.above(w + s * P)) break;
  }
  for (std::int64_t s = 1;; ++s) {
    list.add_if_in_range(u - s * P);
    list.add_if_in_range(w - s * P);
    if (list.below(u - s * P) && list.below(w - s * P)) break;
  }
}

}  // namespace

int filter_tap_room(int taps) { return taps > 0 ? static_cast<int>((std::int64_t{taps} + 1) / 2) : 0; }

int filter_taps(int* list, int H, int n, int i, int k, int flag, int taps) {
  if (n < 2 || taps <= 0) return 0;  // no period to sweep, or nothing to list
  TapList out(list, taps);
  const std::int64_t centre = std::int64_t{k} + H;
  if (flag == 1) {
    list_whole_point(out, n, i, centre - i, centre + i);
  } else {
    list_half_point(out, n, centre - i, centre + i + 1);
  }
  return out.count();
}

int filter_taps(int* list, int H, int n, int i, int k, int flag) {
  const std::int64_t taps = 2 * std::int64_t{H};
  return filter_taps(list, H, n, i, k, flag, taps > 0x7fffffff ? 0x7fffffff : static_cast<int>(taps));
}

}  // namespace waveletops
