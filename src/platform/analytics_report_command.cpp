/*
 * Gathers the analytics files of the chosen folders into one total and reports it as text on the
 * console and, where a path was given, as PNG and HTML. Unreadable files only add to a list of
 * problems, which goes to stderr.
 */
#include "platform/analytics_report_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/render/report_charts.h"
#include "engine/storage/analytics_report.h"
#include "engine/storage/data_folder.h"

namespace hh::platform {

int ReportAnalytics(const LaunchOptions& options) {
  std::vector<std::filesystem::path> folders(options.dataDirs.begin(), options.dataDirs.end());
  if (folders.empty()) folders.push_back(DataFolder::Default());
  std::vector<std::string> problems;
  const std::vector<std::filesystem::path> files = AnalyticsReport::FindFiles(folders, &problems);
  std::optional<AnalyticsReport> total;
  std::string read;
  for (const std::filesystem::path& file : files) {
    std::string error;
    std::optional<AnalyticsReport> one = AnalyticsReport::Read(file, &error);
    if (!one) {
      problems.push_back(error);
      continue;
    }
    // The first readable file becomes the total and later ones are merged into it.
    if (total)
      total->Merge(*one);
    else
      total = std::move(one);
    // Holds the last file read, which is enough because the name is printed only when the total
    // covers one file.
    read = file.string();
  }
  if (!total) {
    // Nothing to report: the one line that says why (the first reason; the rest say the same).
    std::fprintf(stderr, "hurryhome: no analytics to report: %s\n",
                 problems.empty() ? "no analytics file was named" : problems.front().c_str());
    return 1;
  }
  for (const std::string& problem : problems) std::fprintf(stderr, "hurryhome: skipped %s\n", problem.c_str());
  const ReportFigures figures = ReportFigures::Of(*total);
  int code = 0;
  // An empty path skips that output. A failed write sets the exit code to 1, but the other output
  // and the text still follow.
  const std::pair<std::string, std::string (*)(const ReportFigures&, const std::string&)> outputs[] = {
      {options.reportPng, &WriteReportPng}, {options.reportHtml, &WriteReportHtml}};
  for (const auto& [path, write] : outputs)
    if (!path.empty())
      if (std::string error = write(figures, path); !error.empty()) {
        std::fprintf(stderr, "hurryhome: %s\n", error.c_str());
        code = 1;
      }
  if (total->files == 1)
    std::printf("Hurry Home analytics: %s\n%s", read.c_str(), total->Text().c_str());
  else
    std::printf("Hurry Home analytics: %d players' files\n%s", total->files, total->Text().c_str());
  return code;
}

}  // namespace hh::platform
