#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/gameplay/draw/level_folder.h"
#include "game/gameplay/rope/rope_level_data.h"

namespace hh {
class Object;
}

namespace hh::game {

class RopeConsoleController;

// On the root of every rope level built from a file: what the file said, for tools.
class RopeLevelSource : public Component {
 public:
  std::shared_ptr<const RopeLevelData> data;
  std::string resourcePath;
};

// Turns rope level files (assets/levels/RopeRescue/Level<N>.json) into templates registered as
// "RopeRescue/Level<N>"; a bad file is reported once and left out. The messages of the files a
// loader left out are that loader's: whoever reads them (the level check) keeps the loader.
class RopeLevelLoader {
 public:
  static constexpr const char* kFolder = "RopeRescue";

  int RegisterLevels();
  int RegisterLevels(const std::string& levelsDir);
  // The messages of the files this loader left out.
  const std::vector<std::string>& problems() const { return problems_; }
  // One file under one resource path; false, with one message logged, when the file is bad.
  static bool RegisterLevelFile(const std::string& file, const std::string& resourcePath);

  // A detached level tree; its root carries RopeRescue::LevelController and RopeLevelSource.
  static std::unique_ptr<Object> Build(std::shared_ptr<const RopeLevelData> level,
                                       const std::string& resourcePath);

  // The game view's rope console, inactive until a rope level loads (the game manager holds it).
  static RopeConsoleController* MakeConsole(Object* parent);

  static constexpr float kCharacterWidth = 0.8f;
  static constexpr float kCharacterHeight = 1.4f;
  static constexpr float kGoalRadius = 0.25f;

 private:
  static LevelFolder::Registrar ReadFile(const std::string& file, const std::string& resourcePath);
  std::vector<std::string> problems_;
};

}  // namespace hh::game
