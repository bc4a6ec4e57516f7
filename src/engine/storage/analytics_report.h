#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hh {

// The level funnel a game maker looks at first, summed up from analytics.db: per level, first
// starts, retries, wins, losses and the median time to win; then the advert events per placement.
//
// A bonus or pet level logs its outcome under the drawing counter, but no start: the first
// outcome after a drawing level's start is that level's, and any more before the next start are
// counted apart, as bonus and pet outcomes.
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
  int bonusWins = 0, bonusLosses = 0;  // bonus and pet levels together
  int files = 1;

  // Sums another file's report into this one (one funnel over many players).
  void Merge(const AnalyticsReport& other);

  // nullopt with `error` set when the file is missing or not an analytics database. The file
  // is only read, so a game writing it meanwhile is not disturbed.
  static std::optional<AnalyticsReport> Read(const std::filesystem::path& file, std::string* error);
  std::string Text() const;

  // The analytics files under each folder: its analytics.db, or else every analytics.db (and
  // *analytics*.db, as testers' files get renamed) below it, sorted; a folder with none is one
  // line in `problems`.
  static std::vector<std::filesystem::path> FindFiles(const std::vector<std::filesystem::path>& folders,
                                                      std::vector<std::string>* problems);
};

}  // namespace hh
