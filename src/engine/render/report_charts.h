#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/analytics_report.h"

namespace hh {

// What the report's charts show, taken from the report alone, so the pictures and the text
// cannot tell two stories.
struct ReportFigures {
  struct Level {
    int level = 0;
    int reached = 0;  // players who started it (first starts)
    int drop = 0;     // players reaching the level before minus those reaching this one
    std::optional<double> dropShare;  // drop over the level before's players; none for the first
    std::optional<double> medianWin;
    int wins = 0, losses = 0;
  };
  struct Advert {
    std::string placement;  // "(none)" for events without one
    std::string event;
    int count = 0;
  };
  std::vector<Level> levels;
  std::vector<Advert> adverts;
  int bonusWins = 0, bonusLosses = 0, files = 0;
  long long sessions = 0, events = 0;

  static ReportFigures Of(const AnalyticsReport& report);
};

// The four charts on one picture: players reaching each level with the drop, median time to
// win, wins and losses, advert events by placement. "" or what went wrong.
std::string WriteReportPng(const ReportFigures& figures, const std::string& path);
// One page that needs nothing beside it: the charts inline and the figures as tables.
std::string WriteReportHtml(const ReportFigures& figures, const std::string& path);

}  // namespace hh
