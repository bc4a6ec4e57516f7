#include "platform/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace hh::platform {

namespace {

std::string Line(const char* what, std::vector<double> ms) {
  char buf[160];
  if (ms.empty()) {
    std::snprintf(buf, sizeof buf, "stats: %-10s none\n", what);
    return buf;
  }
  const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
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
  return head + Line("simulate", simulate_) + Line("build", build_) + Line("rasterise", rasterise_) +
         Line("present", present_) + memory;
}

double FrameStats::PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

}  // namespace hh::platform
