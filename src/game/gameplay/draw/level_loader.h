#pragma once

#include <string>
#include <vector>

#include "game/gameplay/draw/level_builder.h"  // the templates' roots carry LevelSource

namespace hh::game {

// Turns level files into templates. Files live in assets/levels/<Folder>/Level<N>.json and are
// registered as "<Folder>/Level<N>", each built by LevelBuilder; a bad file is reported once and
// left out, so the game treats it as a missing template.
class LevelLoader {
 public:
  static inline const std::vector<std::string> kFolders = {"Level", "LevelBonus", "LevelPet"};

  // Registers every level file of the assets; returns how many were good.
  static int RegisterLevels();
  static int RegisterLevels(const std::string& levelsDir);
  // One file under one resource path; false, with one message, when the file is bad.
  static bool RegisterLevelFile(const std::string& file, const std::string& resourcePath);
  // The messages of the files the last RegisterLevels left out.
  static const std::vector<std::string>& problems() { return problems_; }
  // Names the physics layers the levels use. Done by RegisterLevels.
  static void NameLayers();

 private:
  static inline std::vector<std::string> problems_;
};

void RegisterLevels();

}  // namespace hh::game
