/*
 * Turns text or a file into JSON with a fresh DataReader for each call, and passes on the reader's
 * first message if that fails. On success the caller's message is left untouched.
 */
#include "game/gameplay/draw/level_text.h"

#include "engine/data/data_reader.h"

namespace hh::game {

std::optional<nlohmann::json> LevelText::Parse(const std::string& text, const std::string& file,
                                               std::string& message) {
  DataReader reader("Level", file);
  auto doc = reader.Parse(text);
  if (!doc) message = reader.FirstMessage();
  return doc;
}

std::optional<nlohmann::json> LevelText::Read(const std::string& file, std::string& message) {
  DataReader reader("Level", file);
  auto doc = reader.ReadFile(file);
  if (!doc) message = reader.FirstMessage();
  return doc;
}

}  // namespace hh::game
