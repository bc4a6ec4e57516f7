#include <string>

#include "fuzz/fuzz_targets.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_file.h"

namespace hh::fuzz {

// A level file as --level and the level folders take it; one the reader accepts is built and its
// own solution played to the end, as --check-levels does.
int LevelFile(const std::uint8_t* data, std::size_t size) {
  SetUp();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string message;
  auto level = game::LevelFile::ParseText(text, "fuzz.json", message);
  if (!level) {
    CheckOneLine(message);
    return 0;
  }
  game::LevelCheck::Play(Scratch("fuzz.json", text), level->Solution());
  return 0;
}

}  // namespace hh::fuzz
