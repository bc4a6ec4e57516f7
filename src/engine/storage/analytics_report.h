#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hh {

// The level funnel a game maker looks at first, summed up from analytics.db: per level, first
// starts, retries, wins, losses and the median time to win; then the advert events per placement.
struct AnalyticsReport {
  struct Level {
    int starts = 0, retries = 0, wins = 0, losses = 0;
    std::vector<double> winTimes;
    std::optional<double> MedianWin() const;
  };
  std::map<int, Level> levels;
  // placement ("" for none) -> event name -> count
  std::map<std::string, std::map<std::string, int>> adverts;
  long long sessions = 0, events = 0;

  // nullopt with `error` set when the file is missing or not an analytics database. The file
  // is only read, so a game writing it meanwhile is not disturbed.
  static std::optional<AnalyticsReport> Read(const std::filesystem::path& file, std::string* error);
  std::string Text() const;
};

}  // namespace hh
