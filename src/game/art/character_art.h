#pragma once

namespace hh::game::art {

// Pictures of the male and female characters' parts, one set per skin ("Male/3/Torso").
void RegisterCharacterArt();
int MaleSkinCount();
int FemaleSkinCount();

}  // namespace hh::game::art
