#pragma once

#include <functional>

#include "platform/launch_options.h"

namespace hh::platform {

// Runs the game without a window: plays the script, writes the trace, exits with 0 when the
// script is done, 1 when a step failed, 2 when the script or the options are malformed.
int RunHeadless(const LaunchOptions& options);

class FrameStats;
// The same run, with `afterFrame` called after every frame (the window shows it there); it
// returns false when the player closed the window, which ends the run as the game quitting
// does. The stats then go to standard output, as the window's do.
int RunScript(const LaunchOptions& options, const std::function<bool(FrameStats&)>& afterFrame);

}  // namespace hh::platform
