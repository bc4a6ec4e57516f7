#pragma once

namespace hh::game {

// The event bus's names, in one place for every emitter and listener: a name mistyped at one end
// is an event nobody hears, and nothing says so.
struct EventVariables {
  static constexpr const char* StartDraw = "StartDraw";  // no data: a line started on a character
  static constexpr const char* EndDraw = "EndDraw";      // no data: a line ended on a goal that takes it
  static constexpr const char* EndGame = "EndGame";      // bool: true one arrival, false the level is lost
  static constexpr const char* ChangeMusic = "ChangeMusic";    // bool: music on
  static constexpr const char* ChangeSkin = "ChangeSkin";      // ints: character type, skin index
  static constexpr const char* ChangeToilet = "ChangeToilet";  // no data: another toilet is worn
  static constexpr const char* SpendCoin = "SpendCoin";        // no data: the coin balance changed
};

}  // namespace hh::game
