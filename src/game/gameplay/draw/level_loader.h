#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/gameplay/draw/level_data.h"

namespace hh {
class Object;
}

namespace hh::game {

// On the root of every level built from a file: what the file said, so tools can read the
// level's solution and the monsters know when to come out.
class LevelSource : public Component {
 public:
  std::shared_ptr<const LevelData> data;
  std::string resourcePath;
};

// Turns level files into templates. Files live in assets/levels/<Folder>/Level<N>.json and are
// registered as "<Folder>/Level<N>"; a bad file is reported once and left out, so the game treats
// it as a missing template.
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

  // A detached level tree; its root carries LevelController and LevelSource.
  static std::unique_ptr<Object> Build(std::shared_ptr<const LevelData> level,
                                       const std::string& resourcePath);

  // Sizes of the pieces a file does not size.
  static constexpr float kCharacterWidth = 0.8f;
  static constexpr float kCharacterHeight = 1.4f;

 private:
  static inline std::vector<std::string> problems_;
};

void RegisterLevels();

}  // namespace hh::game
