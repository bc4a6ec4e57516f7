#pragma once

#include "platform/launch_options.h"

namespace hh::platform {

// --analytics-report: the level funnel over every analytics file the data folders hold (the
// player's own by default). A file that cannot be read is named in one line and skipped; with
// none read, one line says why. Returns the exit code.
int ReportAnalytics(const LaunchOptions& options);

}  // namespace hh::platform
