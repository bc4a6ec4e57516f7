#pragma once

namespace hh::platform {

// Fills the runner's hooks with the game and the platform pieces of this build.
void InstallPlatform();
// Ends what the runs started: the outside services write what they still hold.
void ShutdownPlatform();

}  // namespace hh::platform
