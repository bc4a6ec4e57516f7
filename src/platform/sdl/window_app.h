#pragma once

#include "platform/hooks.h"
#include "platform/launch_options.h"

namespace hh::platform {

// Plays the game in an SDL window until it is closed (or SIGTERM/SIGINT). Returns the exit code;
// without a display, says so in one line and returns 1.
int RunWindow(const LaunchOptions& options);

// Puts the window and the snapshot renderer into the runner's hooks.
void InstallWindowHooks(HeadlessHooks& hooks);

}  // namespace hh::platform
