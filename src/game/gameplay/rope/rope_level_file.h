#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gameplay/rope/rope_level_data.h"

namespace hh::game {

// Reads and checks Rope Rescue level files. A bad file yields nothing and one message naming the
// file, the place in it (a JSON pointer, or a line and column when the text is not JSON) and
// what is wrong.
class RopeLevelFile {
 public:
  static std::optional<RopeLevelData> Parse(const nlohmann::json& doc, const std::string& file,
                                            std::string& message);
  static std::optional<RopeLevelData> ParseText(const std::string& text, const std::string& file,
                                                std::string& message);
  static std::optional<RopeLevelData> Read(const std::string& file, std::string& message);
  // Whether a parsed document is meant as a rope level (it has a home), not a drawing level.
  static bool IsRopeLevel(const nlohmann::json& doc);

  static constexpr float kMaxCoordinate = 100;
  static constexpr size_t kMaxPieces = 64;
  static constexpr size_t kMaxPaths = 8;
  static constexpr size_t kMaxPolygonPoints = 64;
  static constexpr size_t kMaxDragPoints = 512;
  // The drag must start on the rope's end and end on the goal, or it proves nothing.
  static constexpr float kDragReach = 0.5f;
  static constexpr float kGoalReach = 0.5f;
};

}  // namespace hh::game
