/*
 * Turns an analytics database into a per-level funnel and prints it as plain text tables. Read
 * walks the events once in id order, and one piece of state, the drawing level whose outcome is
 * awaited, decides where an outcome is counted; an SQLite error on the way discards the whole
 * report. FindFiles picks the database files for a list of folders, Merge adds one report's raw
 * counts and win times to another's, and Text works out the medians last, so they hold for merged
 * reports too.
 */
#include "engine/storage/analytics_report.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>

namespace hh {
namespace {

// The advert events, as the bridge names them.
const std::set<std::string, std::less<>> kAdvertEvents = {
    "ads_reward_load",   "ads_reward_offer",    "ads_reward_click",        "ads_reward_show",
    "ads_reward_fail",   "ads_reward_complete", "ad_inter_fail",           "ad_inter_impression",
    "ad_inter_load",     "ad_inter_show",       "ad_inter_click",          "rewarded_video_show",
    "Interstitial_show", "inter_call",          "ad_Impression_ironsource"};

// "level_start_007" -> 7 for `prefix` "level_start_"; nullopt for anything else.
std::optional<int> Numbered(std::string_view name, std::string_view prefix) {
  // The digits must fill the rest of the name: "level_start_007" gives 7, while "level_start_7b"
  // and a bare "level_start_" give nullopt, so a half-read number never opens a row in the funnel.
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  int n = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  if (ec != std::errc() || end != name.data() + name.size() || name.empty()) return std::nullopt;
  return n;
}

// The length is asked for after the text, since fetching the text may convert the value. A NULL
// column gives an empty string. The copy is needed because SQLite's pointer does not outlive the
// next step.
std::string ColumnText(sqlite3_stmt* s, int column) {
  const unsigned char* t = sqlite3_column_text(s, column);
  return t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(s, column))) : "";
}

}  // namespace

// Sorts a copy, so winTimes keeps its order. Four times 10, 20, 30, 50 give mid 2 and (20 + 30) /
// 2 = 25; three times 3, 5, 9 give mid 1 and 5.
std::optional<double> AnalyticsReport::Level::MedianWin() const {
  if (winTimes.empty()) return std::nullopt;
  std::vector<double> t = winTimes;
  std::sort(t.begin(), t.end());
  const size_t mid = t.size() / 2;
  return t.size() % 2 ? t[mid] : (t[mid - 1] + t[mid]) / 2;
}

std::optional<AnalyticsReport> AnalyticsReport::Read(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    *error = file.string() + " does not exist: no game has been played with this data folder";
    return std::nullopt;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    *error = file.string() + ": " + (db ? sqlite3_errmsg(db) : "cannot be opened");
    // SQLite may hand back a handle even when the open fails, and it has to be closed; closing
    // null does nothing.
    sqlite3_close(db);
    return std::nullopt;
  }
  sqlite3_busy_timeout(db, 2000);
  AnalyticsReport report;
  // Each event with its "level", "time" and "placement" parameters, when it has them.
  const char* sql = R"(
    SELECT e.name,
           (SELECT value FROM params WHERE event = e.id AND name = 'level'),
           (SELECT value FROM params WHERE event = e.id AND name = 'time'),
           (SELECT value FROM params WHERE event = e.id AND name = 'placement')
    FROM events e WHERE e.source = 'analytics' ORDER BY e.id)";
  sqlite3_stmt* s = nullptr;
  // The drawing level started last whose outcome is still to come.
  std::optional<int> awaiting;
  // From here rc carries the outcome: only SQLITE_DONE at the end lets the report through.
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      ++report.events;
      const std::string name = ColumnText(s, 0);
      // A missing parameter comes back as NULL, so the column's type tells whether there is a
      // level; without one, the 0 read on the next line is not used.
      const bool hasLevel = sqlite3_column_type(s, 1) == SQLITE_INTEGER;
      const int level = int(sqlite3_column_int64(s, 1));
      const bool outcome = (name == "level_win" || name == "level_lose") && hasLevel;
      // Has to be worked out before awaiting is cleared. After a start of level 7, a first win for
      // 7 counts in row 7 and a second goes to bonusWins, because an empty awaiting equals no
      // level. An outcome for another level ends the wait too.
      const bool drawing = outcome && awaiting == level;
      if (outcome) awaiting.reset();
      // The plain start only sets whose outcome is awaited; the starts column is counted from the
      // numbered names below. A rope start clears the wait, so an outcome right after it counts as
      // a bonus one.
      if (name == "level_start" && hasLevel)
        awaiting = level;
      else if (name == "level_rope_start")
        awaiting.reset();
      else if (auto n = Numbered(name, "level_start_"))
        ++report.levels[*n].starts;
      else if (auto r = Numbered(name, "level_retry_"))
        ++report.levels[*r].retries;
      else if (outcome && !drawing) {
        ++(name == "level_win" ? report.bonusWins : report.bonusLosses);
      } else if (name == "level_win" && hasLevel) {
        ++report.levels[level].wins;
        // A win without a numeric time still counts as a win, so winTimes can be shorter than
        // wins.
        if (sqlite3_column_type(s, 2) == SQLITE_FLOAT || sqlite3_column_type(s, 2) == SQLITE_INTEGER)
          report.levels[level].winTimes.push_back(sqlite3_column_double(s, 2));
      } else if (name == "level_lose" && hasLevel) {
        ++report.levels[level].losses;
      } else if (kAdvertEvents.contains(name)) {
        ++report.adverts[sqlite3_column_type(s, 3) == SQLITE_TEXT ? ColumnText(s, 3) : ""][name];
      }
    }
  // s is used again for the session count, so the first statement is finalized before its pointer
  // is overwritten.
  if (rc == SQLITE_DONE) {
    sqlite3_finalize(s);
    s = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sessions", -1, &s, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
      report.sessions = sqlite3_column_int64(s, 0);
      // COUNT(*) gives a single row, so SQLITE_ROW is already success here; it becomes the one
      // value the checks below accept.
      rc = SQLITE_DONE;
    }
  }
  // The message belongs to the connection, so it is copied before the close.
  if (rc != SQLITE_DONE) *error = file.string() + ": not an analytics database (" + sqlite3_errmsg(db) + ")";
  sqlite3_finalize(s);
  sqlite3_close(db);
  if (rc != SQLITE_DONE) return std::nullopt;
  return report;
}

void AnalyticsReport::Merge(const AnalyticsReport& other) {
  for (const auto& [n, l] : other.levels) {
    Level& mine = levels[n];
    mine.starts += l.starts;
    mine.retries += l.retries;
    mine.wins += l.wins;
    mine.losses += l.losses;
    // Times are pooled because medians cannot be combined: 1, 2, 9 has the median 2 and a lone 10
    // has 10, but together they give (2 + 9) / 2 = 5.5.
    mine.winTimes.insert(mine.winTimes.end(), l.winTimes.begin(), l.winTimes.end());
  }
  for (const auto& [placement, events] : other.adverts)
    for (const auto& [name, count] : events) adverts[placement][name] += count;
  sessions += other.sessions;
  events += other.events;
  bonusWins += other.bonusWins;
  bonusLosses += other.bonusLosses;
  files += other.files;
}

std::vector<std::filesystem::path> AnalyticsReport::FindFiles(const std::vector<std::filesystem::path>& folders,
                                                              std::vector<std::string>* problems) {
  namespace fs = std::filesystem;
  std::vector<fs::path> out;
  for (const fs::path& folder : folders) {
    std::error_code ec;
    // An entry may also be a file itself; it is taken whatever its name.
    if (fs::is_regular_file(folder, ec)) {
      out.push_back(folder);
      continue;
    }
    if (fs::exists(folder / "analytics.db", ec)) {
      out.push_back(folder / "analytics.db");
      continue;
    }
    std::vector<fs::path> found;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    // An error ends the walk, but what was found until then is kept. A folder that does not exist
    // gives no step at all and ends as a problem line.
    for (; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      // "player1-analytics.db" matches; a set-aside "analytics.db.broken" does not, because of its
      // ending.
      if (it->is_regular_file(ec) && name.ends_with(".db") && name.find("analytics") != std::string::npos)
        found.push_back(it->path());
    }
    // Directory order is unspecified, so each folder's finds are sorted; the folders keep the
    // caller's order.
    std::sort(found.begin(), found.end());
    if (found.empty())
      problems->push_back((folder / "analytics.db").string() +
                          " does not exist: no game has been played with this data folder");
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

std::string AnalyticsReport::Text() const {
  std::string out;
  char line[200];
  if (files > 1)
    std::snprintf(line, sizeof line, "%d files, %lld sessions, %lld analytics events\n\n", files, sessions, events);
  else
    std::snprintf(line, sizeof line, "%lld sessions, %lld analytics events\n\n", sessions, events);
  out += line;
  out += "level  starts  retries  wins  losses  median win (s)\n";
  for (const auto& [n, l] : levels) {
    const auto median = l.MedianWin();
    char time[32] = "-";
    if (median) std::snprintf(time, sizeof time, "%.1f", *median);
    std::snprintf(line, sizeof line, "%5d  %6d  %7d  %4d  %6d  %14s\n", n, l.starts, l.retries, l.wins,
                  l.losses, time);
    out += line;
  }
  if (levels.empty()) out += "(no level played)\n";
  if (bonusWins || bonusLosses) {
    std::snprintf(line, sizeof line,
                  "bonus and pet levels: %d wins, %d losses (logged under the drawing level they follow; "
                  "not in the table)\n",
                  bonusWins, bonusLosses);
    out += line;
  }
  out += "\nadvert events by placement\n";
  // 9 is the length of the heading "placement", so the column is never narrower than its title.
  size_t width = 9;
  for (const auto& [placement, _] : adverts) width = std::max(width, placement.size());
  std::snprintf(line, sizeof line, "%-*s  %-24s  %5s\n", int(width), "placement", "event", "count");
  if (!adverts.empty()) out += line;
  for (const auto& [placement, events] : adverts)
    for (const auto& [name, count] : events) {
      std::snprintf(line, sizeof line, "%-*s  %-24s  %5d\n", int(width),
                    placement.empty() ? "(none)" : placement.c_str(), name.c_str(), count);
      out += line;
    }
  if (adverts.empty()) out += "(no advert event)\n";
  return out;
}

}  // namespace hh
