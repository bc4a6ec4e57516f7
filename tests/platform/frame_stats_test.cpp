// What --stats reports: the counts, the mean and 95th percentile of each part of a frame, when
// the first frame was shown, and the peak memory.
#include "platform/frame_stats.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace hh::platform {
namespace {

using Ms = std::chrono::duration<double, std::milli>;
FrameStats::Clock::duration Millis(double ms) {
  return std::chrono::duration_cast<FrameStats::Clock::duration>(Ms(ms));
}

// The mean and the 95th percentile the report gives for `what`, or -1s when it has no such line.
std::pair<double, double> Figures(const std::string& report, const std::string& what) {
  std::smatch m;
  const std::regex line("stats: " + what + " +mean ([0-9.]+) ms, 95th percentile ([0-9.]+) ms");
  if (!std::regex_search(report, m, line)) return {-1, -1};
  return {std::stod(m[1]), std::stod(m[2])};
}

TEST(FrameStatsTest, EachPartOfAFrameHasItsMeanAndPercentileAndTheCountsAddUp) {
  FrameStats stats(true);
  // A hundred frames costing 1..100 ms each, every fourth one not drawn.
  for (int i = 1; i <= 100; ++i) {
    stats.Simulated(Millis(i));
    stats.Built(Millis(i / 10.0));
    if (i % 4 == 0)
      stats.Skipped();
    else
      stats.Presented(Millis(2 * i), Millis(0.5));
  }
  const std::string report = stats.Report();
  EXPECT_NE(report.find("stats: frames 100 simulated, 75 presented, 25 skipped unchanged"), std::string::npos)
      << report;
  struct Case {
    const char* what;
    double mean, p95;
  };
  // The 95th percentile is the frame that 95 in 100 do not exceed, not the slowest one.
  // Only drawn frames are rasterised: 2 ms x (1..100 but every fourth).
  for (const Case& c : {Case{"simulate", 50.5, 96}, Case{"build", 5.05, 9.6}, Case{"rasterise", 100, 190},
                        Case{"present", 0.5, 0.5}}) {
    const auto [mean, p95] = Figures(report, c.what);
    EXPECT_NEAR(mean, c.mean, 0.01) << c.what << "\n" << report;
    EXPECT_NEAR(p95, c.p95, 0.01) << c.what << "\n" << report;
  }
  std::smatch peak;
  ASSERT_TRUE(std::regex_search(report, peak, std::regex("stats: peak memory ([0-9.]+) MiB"))) << report;
  EXPECT_GT(std::stod(peak[1]), 1.0);  // a test process has at least a megabyte resident
}

TEST(FrameStatsTest, TheFirstFrameIsTimedFromTheProcessStartOnlyOnceOneIsShown) {
  FrameStats stats(false);
  stats.Simulated(Millis(1));
  EXPECT_FALSE(stats.firstPresentedMs());
  EXPECT_EQ(stats.Report().find("first frame"), std::string::npos) << "a headless run shows no frame";

  const std::optional<double> before = FrameStats::SinceProcessStartMs();
  ASSERT_TRUE(before);
  stats.Presented(Millis(1), Millis(1));
  stats.Presented(Millis(1), Millis(1));
  ASSERT_TRUE(stats.firstPresentedMs());
  // The process has run at least as long as it took to get here, and not for a day.
  EXPECT_GE(*stats.firstPresentedMs(), *before);
  EXPECT_LT(*stats.firstPresentedMs(), 24 * 3600e3);
  EXPECT_LE(*stats.firstPresentedMs(), *FrameStats::SinceProcessStartMs()) << "the second frame moved it";
  std::smatch m;
  const std::string report = stats.Report();
  ASSERT_TRUE(std::regex_search(report, m, std::regex("first frame presented ([0-9]+) ms after the process")))
      << report;
  EXPECT_NEAR(std::stod(m[1]), *stats.firstPresentedMs(), 1);
}

}  // namespace
}  // namespace hh::platform
