#pragma once

namespace hh::platform {

// The game goes to the background (true) or comes back (false): it hears "ApplicationPause", as
// a phone's app-state notice, and the app-open advert hears it on the advert network. The window
// says it when minimised or restored; a replay says it where the recording did.
void AnnounceAppState(bool paused);

}  // namespace hh::platform
