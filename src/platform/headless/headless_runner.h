#pragma once

#include "platform/launch_options.h"

namespace hh::platform {

// Runs the game without a window: plays the script, writes the trace, exits with 0 when the
// script is done, 1 when a step failed, 2 when the script or the options are malformed.
int RunHeadless(const LaunchOptions& options);

}  // namespace hh::platform
