#pragma once

#include "engine/scene/component.h"
#include "game/gameplay/draw/draw_types.h"

namespace hh::game {

// A goal a drawn line may end on: a toilet or a door, whichever the level shows. Every collider
// on the goal layers carries one.
class Toilet : public Component {
 public:
  // Editor-set.
  game::eTypeToilet eTypeToilet = game::eTypeToilet::Male;

  // Set by the first accepted line and never cleared: a goal takes one character, even a Both.
  bool matched = false;

  // Accepts c (and marks the goal taken) or refuses it; a refusal leaves the goal free.
  bool Match(game::eTypeCharacter c);
};

}  // namespace hh::game
