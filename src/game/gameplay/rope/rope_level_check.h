#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace hh::game {

// Plays rope levels the way a player does, for the tools: the finger goes in as touches, the
// console turns them into rope moves.
class RopeLevelCheck {
 public:
  using Drag = std::vector<glm::vec2>;

  // The level being played's solution drag; nullopt without a rope level.
  static std::optional<Drag> CurrentSolution();

  // Plays `path` in a fresh engine with `drag` dragged by a brisk finger, then lets the
  // character go. "won", "lost", or "unwon: why".
  static std::string Play(const std::string& path, const Drag& drag);

  // Its solution must win; its wrong drag must not. "" or what failed, naming the level.
  static std::string CheckLevel(const std::string& path);
  // Every registered rope level, numbering included; the caller provides a scratch data folder.
  static std::vector<std::string> CheckLevels();

  // Game seconds a decided level may take after the finger lifts.
  static constexpr float kTimeout = 30;
};

}  // namespace hh::game
