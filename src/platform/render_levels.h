#pragma once

#include "platform/launch_options.h"

namespace hh::platform {

// --render-levels DIR: for every level folder (Rope Rescue's too), DIR/<Folder>/Level<N>.png
// (the first frame) and Level<N>_solved.png (its solution drawn), and DIR/<Folder>.png, the
// whole folder on one sheet.
// Returns the exit code.
int RenderLevels(const LaunchOptions& options);

}  // namespace hh::platform
