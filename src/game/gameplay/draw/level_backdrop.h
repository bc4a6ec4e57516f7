#pragma once

#include <string>

#include <glm/glm.hpp>

#include "game/art/backdrop_art.h"

namespace hh {
class Object;
}

namespace hh::game {
struct LevelData;
}

namespace hh::game {

// The room a level is played in, drawn far behind everything the level places.
class LevelBackdrop {
 public:
  // The room for a level's resource path: "Level/Level7" a bathroom (its tint changes every five
  // levels), "LevelBonus/..." the party room, "LevelPet/..." the garden; anything else a bathroom.
  static art::BackdropTheme ThemeFor(const std::string& resourcePath);
  static int VariantFor(const std::string& resourcePath);

  // Where the wall's ornament hangs: the first of a few spots on the upper wall clear of every
  // piece (lines may cross it: it is faint). False when every spot is taken; the wall stays bare.
  static bool OrnamentSpot(const LevelData& level, glm::vec2& spot);

  // Adds the room under `levelRoot` when the game's art is drawn (tools without it get none).
  static Object* Add(Object* levelRoot, const LevelData& level, const std::string& resourcePath);
};

}  // namespace hh::game
