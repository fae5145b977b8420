/*
 * Checks the percentiles and summary that FrameStats reports for short, overfull and empty runs.
 */
#include <gtest/gtest.h>

#include "client/FrameStats.h"

using namespace client;

TEST(FrameStats, MedianAndSlowFramesOfTheRun) {
    FrameStats stats;
    // Added slowest first, so the percentiles cannot lean on arrival order; the median is the 50th
    // smallest.
    for (int i = 100; i >= 1; --i) stats.Add(i / 1000.0);
    EXPECT_DOUBLE_EQ(stats.Percentile(0.5), 0.050);
    EXPECT_DOUBLE_EQ(stats.Percentile(0.99), 0.099);
    EXPECT_DOUBLE_EQ(stats.Percentile(1), 0.100);
    EXPECT_NE(stats.Summary().find("median 50.00 ms, 99th percentile 99.00 ms over 100 frames"), std::string::npos)
        << stats.Summary();
}

TEST(FrameStats, LongRunsKeepTheLatestFrames) {
    FrameStats stats;
    for (size_t i = 0; i < FrameStats::capacity; ++i) stats.Add(1.0);
    // A second full load must push out each 1.0, or the maximum would still show it.
    for (size_t i = 0; i < FrameStats::capacity; ++i) stats.Add(0.01);
    EXPECT_EQ(stats.count(), FrameStats::capacity);
    EXPECT_DOUBLE_EQ(stats.Percentile(1), 0.01);
}

TEST(FrameStats, EmptyRunReportsZero) { EXPECT_EQ(FrameStats().Percentile(0.5), 0); }
