/*
 * Checks the percentile calculation on frame times and that logic and rendering times are
 * summarised separately, from seconds in to milliseconds out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/FrameStats.h"

namespace qd::test {
namespace {

TEST(FrameStatsTest, PercentilesAreNearestRankInMilliseconds) {
  struct Case {
    std::vector<double> seconds;
    double p;
    double ms;
  };
  // An empty list gives 0, and input need not be sorted. For four samples the 50th percentile has
  // rank 2, giving 2 ms.
  const std::vector<Case> cases{
      {{}, 50, 0},
      {{0.004}, 99, 4},
      {{0.003, 0.001, 0.002}, 50, 2},
      {{0.001, 0.002, 0.003, 0.004}, 50, 2},
      {{0.001, 0.002, 0.003, 0.004}, 99, 4},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(FrameStats::PercentileMs(c.seconds, c.p), c.ms);
  // One slow frame in a hundred shows in the 99th percentile only at its rank.
  std::vector<double> frames(99, 0.010);
  frames.push_back(0.200);
  // Of 100 frames, rank 99 is still 10 ms; with 101 the rank rounds up from 99.99 to 100, the
  // first slow frame.
  EXPECT_DOUBLE_EQ(FrameStats::PercentileMs(frames, 99), 10);
  frames.push_back(0.200);
  EXPECT_DOUBLE_EQ(FrameStats::PercentileMs(frames, 99), 200);
}

TEST(FrameStatsTest, KeepsLogicAndRenderingApart) {
  FrameStats stats;
  stats.Add(0.002, 0.010);
  stats.Add(0.004, 0.020);
  stats.Add(0.003, 0.030);
  EXPECT_EQ(stats.Count(), 3u);
  EXPECT_DOUBLE_EQ(stats.Logic().median, 3);
  EXPECT_DOUBLE_EQ(stats.Render().median, 20);
  EXPECT_DOUBLE_EQ(stats.Render().p99, 30);
}

}  // namespace
}  // namespace qd::test
