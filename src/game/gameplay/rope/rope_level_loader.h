#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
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
// "RopeRescue/Level<N>"; a bad file is reported once and left out.
class RopeLevelLoader {
 public:
  static constexpr const char* kFolder = "RopeRescue";

  static int RegisterLevels();
  static int RegisterLevels(const std::string& levelsDir);
  static bool RegisterLevelFile(const std::string& file, const std::string& resourcePath);
  static const std::vector<std::string>& problems() { return problems_; }

  // A detached level tree; its root carries RopeRescue::LevelController and RopeLevelSource.
  static std::unique_ptr<Object> Build(std::shared_ptr<const RopeLevelData> level,
                                       const std::string& resourcePath);

  // The game view's rope console, inactive until a rope level loads (the game manager holds it).
  static RopeConsoleController* MakeConsole(Object* parent);

  static constexpr float kCharacterWidth = 0.8f;
  static constexpr float kCharacterHeight = 1.4f;
  static constexpr float kGoalRadius = 0.25f;

 private:
  static inline std::vector<std::string> problems_;
};

}  // namespace hh::game
