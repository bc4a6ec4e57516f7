#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace hh::platform {

// What the frames of a run cost, for `--stats`: how many were drawn and skipped, and the mean
// and 95th percentile of simulating, rasterising and presenting, with the peak memory.
class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;
  static Clock::time_point Now() { return Clock::now(); }

  // Off, only the counts are kept: a long session without --stats keeps no per-frame figures.
  explicit FrameStats(bool keepTimes) : keepTimes_(keepTimes) {}

  void Simulated(Clock::duration d) {
    ++simulated_;
    if (keepTimes_) simulate_.push_back(Ms(d));
  }
  void Presented(Clock::duration rasterise, Clock::duration present) {
    if (presented_ == 0) {
      firstPresented_ = SinceProcessStartMs();
      shownFrom_ = {Now(), CpuSeconds()};
    }
    ++presented_;
    if (!keepTimes_) return;
    rasterise_.push_back(Ms(rasterise));
    present_.push_back(Ms(present));
  }
  void Skipped() { ++skipped_; }
  // Collecting the frame's drawing, drawn or not.
  void Built(Clock::duration d) {
    if (keepTimes_) build_.push_back(Ms(d));
  }

  size_t presented() const { return presented_; }
  size_t skipped() const { return skipped_; }

  // A few lines for people, each starting "stats:".
  std::string Report() const;
  // The process's peak resident memory, in megabytes.
  static double PeakMegabytes();
  // Milliseconds since the kernel started this process, from /proc/self/stat: that counts the
  // loader and the static constructors a clock in main() would miss. The start is kept in clock
  // ticks (10 ms here) and rounded down, so the figure errs long by up to a tick. nullopt where
  // the kernel does not say.
  static std::optional<double> SinceProcessStartMs();
  // The processor time this process has used, user and system, in seconds.
  static double CpuSeconds();
  // When the first frame was shown, as above; nullopt before one was (headless, always).
  std::optional<double> firstPresentedMs() const { return firstPresented_; }

 private:
  static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
  std::vector<double> simulate_, build_, rasterise_, present_;
  bool keepTimes_;
  std::optional<double> firstPresented_;
  // When the first frame was shown and the processor time used by then: the share of a core
  // the frames since cost leaves the start-up out.
  struct Mark {
    Clock::time_point when;
    double cpu = 0;
  };
  std::optional<Mark> shownFrom_;
  size_t simulated_ = 0, presented_ = 0, skipped_ = 0;
};

}  // namespace hh::platform
