#pragma once

#include <string>

namespace hh::platform {

// Presses and releases the one active control named by `path` ("WinMenu/NextBtn": the control,
// below its ancestors in that order),
// through the event system at the control's centre, as a finger would. Returns "" or why not.
std::string TapControl(const std::string& path);

}  // namespace hh::platform
