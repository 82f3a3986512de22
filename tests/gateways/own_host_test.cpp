// Our own host's mxMalloc and mxCreateUninitNumericMatrix: blocks and arrays
// come filled with quiet NaNs, so that a plug-in reading scratch before
// writing it, or leaving an element of an unfilled result unwritten, shows
// NaNs in its result; blocks are on the call's ledger like mxCalloc blocks.
#include <gtest/gtest.h>

#include <cmath>

#include "host/own/host.h"

namespace waveletops {

namespace {

TEST(OwnHost, MallocBlocksComeFilledWithNaNAndAreCounted) {
  const std::size_t before = ownhost::live_blocks();
  auto* block = static_cast<double*>(mxMalloc(37 * sizeof(double)));
  EXPECT_EQ(ownhost::live_blocks(), before + 1);
  for (int i = 0; i < 37; ++i) EXPECT_TRUE(std::isnan(block[i])) << i;
  mxFree(block);
  EXPECT_EQ(ownhost::live_blocks(), before);
}

TEST(OwnHost, UninitArraysComeFilledWithNaN) {
  ownhost::ArrayPtr a(mxCreateUninitNumericMatrix(5, 3, mxDOUBLE_CLASS, mxREAL));
  ASSERT_EQ(mxGetM(a.get()), 5u);
  ASSERT_EQ(mxGetN(a.get()), 3u);
  EXPECT_FALSE(mxIsComplex(a.get()));
  const auto data = ownhost::real_data(a.get());
  ASSERT_EQ(data.size(), 15u);
  for (double v : data) EXPECT_TRUE(std::isnan(v));
}

}  // namespace

}  // namespace waveletops
