#pragma once

#include <string>
#include <vector>

#include "game/gameplay/draw/level_builder.h"  // the templates' roots carry LevelSource
#include "game/gameplay/draw/level_folder.h"

namespace hh::game {

// Turns level files into templates. Files live in assets/levels/<Folder>/Level<N>.json and are
// registered as "<Folder>/Level<N>", each built by LevelBuilder; a bad file is reported once and
// left out, so the game treats it as a missing template. The messages of the files a loader left
// out are that loader's: whoever reads them (the level check) keeps the loader.
class LevelLoader {
 public:
  static inline const std::vector<std::string> kFolders = {"Level", "LevelBonus", "LevelPet"};

  // Registers every level file of the assets; returns how many were good.
  int RegisterLevels();
  int RegisterLevels(const std::string& levelsDir);
  // The messages of the files this loader left out.
  const std::vector<std::string>& problems() const { return problems_; }
  // One file under one resource path; false, with one message logged, when the file is bad.
  static bool RegisterLevelFile(const std::string& file, const std::string& resourcePath);
  // Names the physics layers the levels use. Done by RegisterLevels.
  static void NameLayers();

 private:
  static LevelFolder::Registrar ReadFile(const std::string& file, const std::string& resourcePath);
  std::vector<std::string> problems_;
};

void RegisterLevels();

}  // namespace hh::game
