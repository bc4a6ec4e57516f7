#pragma once

namespace hh::game {

// Whether the play on screen would be hurt by a full-screen advert: characters on their way, a
// finger drawing a line, a finger dragging the rope, or the rope's character sliding or walking.
// Adverts asked for at such a moment are not opened.
bool GameplayBusy();

}  // namespace hh::game
