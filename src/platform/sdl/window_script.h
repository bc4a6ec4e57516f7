#pragma once

#include "platform/launch_options.h"

namespace hh::platform {

class Window;

// --script in the window: the runner's fixed frames, each shown as soon as it is made, so a whole
// play can be watched and measured the same way every time. A replay is not the player's
// session: the window's place and the clean-close mark are read, never written.
int PlayScript(Window& window, const LaunchOptions& options);

}  // namespace hh::platform
