#pragma once

namespace hh::platform {

// Fills the runner's hooks with the game and the platform pieces of this build.
void InstallPlatform();

}  // namespace hh::platform
