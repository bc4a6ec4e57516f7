#pragma once

#include "platform/launch_options.h"

namespace hh::platform {

class Window;

// The player's own session, paced by the clock, until the window closes. Returns the exit code.
int PlayLive(Window& window, const LaunchOptions& options);

}  // namespace hh::platform
