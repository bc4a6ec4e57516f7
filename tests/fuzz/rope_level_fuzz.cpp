#include <string>

#include "fuzz/fuzz_targets.h"
#include "game/gameplay/rope/rope_level_check.h"
#include "game/gameplay/rope/rope_level_file.h"

namespace hh::fuzz {

// A Rope Rescue level as --level and the rope folder take it; one the reader accepts is built and
// its own solution dragged through the console to the end, as --check-levels does.
int RopeLevel(const std::uint8_t* data, std::size_t size) {
  SetUp();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string message;
  auto level = game::RopeLevelFile::ParseText(text, "fuzz.json", message);
  if (!level) {
    CheckOneLine(message);
    return 0;
  }
  game::RopeLevelCheck::Play(Scratch("fuzz.json", text), level->hint);
  return 0;
}

}  // namespace hh::fuzz
