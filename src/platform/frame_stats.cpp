/*
 * Turns the times gathered during a run into the lines of the report and asks the system for the
 * process's age, processor time and peak memory. The first presented frame stores a mark, and
 * Report measures processor use from that mark on, so start-up is left out.
 */
#include "platform/frame_stats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>

#include "engine/render/cairo_rasterizer.h"

namespace hh::platform {

namespace {

// Takes its own copy of the times because nth_element reorders them, while Report may be called
// again on the originals.
std::string Line(const char* what, std::vector<double> ms) {
  char buf[160];
  if (ms.empty()) {
    std::snprintf(buf, sizeof buf, "stats: %-10s none\n", what);
    return buf;
  }
  const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
  // The index is rounded down: 10 samples give 9.5, so 9, the largest. The min keeps it inside the
  // list.
  const size_t at = std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95));
  std::nth_element(ms.begin(), ms.begin() + long(at), ms.end());
  std::snprintf(buf, sizeof buf, "stats: %-10s mean %.3f ms, 95th percentile %.3f ms\n", what, mean, ms[at]);
  return buf;
}

}  // namespace

std::string FrameStats::Report() const {
  char head[160];
  std::snprintf(head, sizeof head, "stats: frames %zu simulated, %zu presented, %zu skipped unchanged\n",
                simulated_, presented_, skipped_);
  char memory[80];
  std::snprintf(memory, sizeof memory, "stats: peak memory %.1f MB\n", PeakMegabytes());
  std::string first;
  if (firstPresented_) {
    char buf[120];
    std::snprintf(buf, sizeof buf, "stats: first frame presented %.0f ms after the process started\n",
                  *firstPresented_);
    first = buf;
  }
  std::string cpu;
  if (shownFrom_) {
    const double wall = std::chrono::duration<double>(Now() - shownFrom_->when).count();
    // Under half a second the share would say little, so the line is left out. Threads add up: 3 s
    // of processor time over 2 s reads 150%.
    if (wall > 0.5) {
      char buf[120];
      std::snprintf(buf, sizeof buf, "stats: cpu %.2f%% of a core over %.1f s since the first frame\n",
                    100 * (CpuSeconds() - shownFrom_->cpu) / wall, wall);
      cpu = buf;
    }
  }
  const SpriteCache::Stats sprites = FrameSpriteStats();
  char spriteLine[160];
  std::snprintf(spriteLine, sizeof spriteLine,
                "stats: sprites %llu hits, %llu misses, %zu kept in %.1f MB, %llu let go\n",
                static_cast<unsigned long long>(sprites.hits), static_cast<unsigned long long>(sprites.misses),
                sprites.sprites, double(sprites.bytes) / (1 << 20),
                static_cast<unsigned long long>(sprites.evicted));
  return head + first + cpu + Line("simulate", simulate_) + Line("build", build_) + Line("rasterise", rasterise_) +
         Line("present", present_) + spriteLine + memory;
}

std::optional<double> FrameStats::SinceProcessStartMs() {
  std::ifstream file("/proc/self/stat");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The name in brackets may hold spaces and brackets of its own; the fields follow the last one.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  // The loop discards fields 3 to 21, so the next read yields field 22.
  std::string field;
  // After the name: the state is field 3; the start time is field 22.
  for (int i = 3; i < 22 && fields >> field;) ++i;
  unsigned long long startTicks = 0;
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  timespec now{};
  // The start time is counted from boot, suspended time included, so it must be compared with
  // CLOCK_BOOTTIME and not with a clock that stops during suspend.
  if (!(fields >> startTicks) || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
    return std::nullopt;
  const double nowMs = double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
  // At 100 ticks a second, a start at tick 12345 is 123450 ms after boot.
  return nowMs - double(startTicks) * 1e3 / double(ticksPerSecond);
}

double FrameStats::CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double FrameStats::PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

}  // namespace hh::platform
