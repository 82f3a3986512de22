// CPUID's deterministic cache parameters: leaf 4 (Intel) or 0x8000001D (AMD),
// one subleaf per cache, each giving its type, level, ways, partitions, line
// size and sets. Hypervisors pass them through, unlike the totals some
// libraries report (summed over every core of the host).
#include "cache_size.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#define TOOLBOX_CPUID_CACHES 1
#else
#define TOOLBOX_CPUID_CACHES 0
#endif

namespace waveletops {

namespace simd {
namespace {

#if TOOLBOX_CPUID_CACHES
// The largest data or unified cache of the given level the leaf lists, or of
// the highest level it lists when level is 0.
std::int64_t from_leaf(unsigned leaf, unsigned wanted) {
  unsigned highest = __get_cpuid_max(leaf & 0x80000000u, nullptr);
  if (highest < leaf) return 0;
  std::int64_t bytes = 0;
  unsigned best_level = 0;
  for (unsigned subleaf = 0; subleaf < 16; ++subleaf) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    __cpuid_count(leaf, subleaf, a, b, c, d);
    const unsigned type = a & 0x1f;  // 0: no more caches, 2: instructions only
    if (type == 0) break;
    if (type == 2) continue;
    const unsigned level = (a >> 5) & 0x7;
    if (wanted != 0 && level != wanted) continue;
    const std::int64_t size = std::int64_t{((b >> 22) & 0x3ff) + 1} * (((b >> 12) & 0x3ff) + 1) *
                              ((b & 0xfff) + 1) * (std::int64_t{c} + 1);
    if (level > best_level || (level == best_level && size > bytes)) {
      best_level = level;
      bytes = size;
    }
  }
  return bytes;
}

std::int64_t read_cache(unsigned level) {
  const std::int64_t intel = from_leaf(4, level);
  return intel > 0 ? intel : from_leaf(0x8000001Du, level);
}
#else
std::int64_t read_cache(unsigned) { return 0; }
#endif

}  // namespace

std::int64_t last_level_cache_bytes() {
  static const std::int64_t bytes = read_cache(0);
  return bytes;
}

std::int64_t core_cache_bytes() {
  static const std::int64_t bytes = read_cache(2);
  return bytes;
}

}  // namespace simd

}  // namespace waveletops
