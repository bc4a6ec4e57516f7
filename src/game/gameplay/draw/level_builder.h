#pragma once

#include <memory>
#include <string>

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

// Builds a drawing level's tree from what its file said: the room, the goals, the scenery and
// hazards, the characters with their lines, the hint, and the level's controller.
class LevelBuilder {
 public:
  // A detached level tree; its root carries LevelController and LevelSource.
  static std::unique_ptr<Object> Build(std::shared_ptr<const LevelData> level,
                                       const std::string& resourcePath);

  // Sizes of the pieces a file does not size.
  static constexpr float kCharacterWidth = 0.8f;
  static constexpr float kCharacterHeight = 1.4f;
};

}  // namespace hh::game
