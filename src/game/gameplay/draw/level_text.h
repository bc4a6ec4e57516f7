#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace hh::game {

// A level file's text as JSON, through the engine's one data reader, for both kinds of level.
// Text that is not JSON (a number past a double included) gives nothing and one message naming
// the file with the line and column.
class LevelText {
 public:
  // `file` only names the source in the message.
  static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& file,
                                             std::string& message);
  static std::optional<nlohmann::json> Read(const std::string& file, std::string& message);
};

}  // namespace hh::game
