#pragma once

namespace hh::game {

// Whether the play on screen would be hurt by a full-screen advert: characters on their way or
// a finger drawing a line. Adverts asked for at such a moment are not opened.
bool GameplayBusy();

}  // namespace hh::game
