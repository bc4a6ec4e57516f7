#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_targets.h"
#include "game/services/remote_config.h"

namespace hh::fuzz {

// The level table the remote configuration hands over, as a fetch or a later start reads it; a
// table that reads is stored, and must read back the same on the next start.
int RemoteValues(const std::uint8_t* data, std::size_t size) {
  SetUp();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto table = game::RemoteConfig::ParseLevelConfig(text, "fetched levels", &why);
  if (!table) {
    CheckOneLine(why);
    return 0;
  }
  nlohmann::json stored = {{"levels", nlohmann::json::array()}};
  for (const auto& level : table->levels)
    stored["levels"].push_back({{"level", level.level}, {"prefab", level.prefab}});
  auto again = game::RemoteConfig::ParseLevelConfig(stored.dump(), "stored levels", &why);
  if (!again || again->levels.size() != table->levels.size()) {
    std::fprintf(stderr, "a stored level table read back differently\n");
    std::abort();
  }
  return 0;
}

}  // namespace hh::fuzz
