// Our own host's mxMalloc: its blocks come filled with quiet NaNs, so that a
// plug-in reading scratch before writing it shows NaNs in its result, and
// they are on the call's ledger like mxCalloc blocks.
#include <gtest/gtest.h>

#include <cmath>

#include "host/own/host.h"

namespace {

TEST(OwnHost, MallocBlocksComeFilledWithNaNAndAreCounted) {
  const std::size_t before = ownhost::live_blocks();
  auto* block = static_cast<double*>(mxMalloc(37 * sizeof(double)));
  EXPECT_EQ(ownhost::live_blocks(), before + 1);
  for (int i = 0; i < 37; ++i) EXPECT_TRUE(std::isnan(block[i])) << i;
  mxFree(block);
  EXPECT_EQ(ownhost::live_blocks(), before);
}

}  // namespace
