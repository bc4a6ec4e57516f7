#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gameplay/draw/level_data.h"

namespace hh::game {

// Reads and checks level files. A bad file yields nothing and one message naming the file, the
// place in it (a JSON pointer such as /characters/1/position, or a line and column when the
// text is not JSON) and what is wrong.
class LevelFile {
 public:
  // `file` only names the source in the message.
  static std::optional<LevelData> Parse(const nlohmann::json& doc, const std::string& file,
                                        std::string& message);
  static std::optional<LevelData> ParseText(const std::string& text, const std::string& file,
                                            std::string& message);
  static std::optional<LevelData> Read(const std::string& file, std::string& message);

  // Positions and sizes beyond this are mistakes, not levels.
  static constexpr float kMaxCoordinate = 100;
  static constexpr int kMaxCharacters = 8;
  static constexpr size_t kMaxPieces = 64;  // of each kind
  static constexpr size_t kMaxLinePoints = 512;
  static constexpr size_t kMaxPolygonPoints = 64;
  // A line starts on a character only within this reach of the touch.
  static constexpr float kTouchReach = 1;
};

}  // namespace hh::game
