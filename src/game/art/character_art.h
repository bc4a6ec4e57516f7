#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/color.h"

namespace hh::game::art {

// Pictures of the male and female characters' parts, one set per skin ("Male/3/Torso").
void RegisterCharacterArt();
int MaleSkinCount();
int FemaleSkinCount();

// The colours a skin's parts are painted in, by role: what the art exporter turns into classes.
struct RolePalette {
  std::vector<std::pair<std::string, Color>> roles;
};
std::vector<RolePalette> CharacterPalettes(bool female);
std::vector<RolePalette> ToiletPalettes();

}  // namespace hh::game::art
