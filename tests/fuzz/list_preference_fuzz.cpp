#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_targets.h"
#include "game/profile/int_list_preference.h"

namespace hh::fuzz {

// The text of an owned-list preference (skins, toilets, room decorations); a list that reads is
// stored again on the next grant, so it must write back to the same list.
int ListPreference(const std::uint8_t* data, std::size_t size) {
  SetUp();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<int> list = game::DecodeIntList("fuzz", text);
  if (list.empty()) return 0;
  if (game::DecodeIntList("fuzz", game::EncodeIntList(list)) != list) {
    std::fprintf(stderr, "a list read back differently\n");
    std::abort();
  }
  return 0;
}

}  // namespace hh::fuzz
