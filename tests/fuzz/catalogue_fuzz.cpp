#include <string>

#include "fuzz/fuzz_targets.h"
#include "game/profile/user_config.h"
#include "game/shop/catalogue_file.h"
#include "game/shop/catalogues.h"

namespace hh::fuzz {

// A catalogue file read as each of the four catalogues; one that reads is handed to a profile,
// which asks it what the shops and the reward offers ask.
int Catalogue(const std::uint8_t* data, std::size_t size) {
  SetUp();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string message;
  auto doc = game::CatalogueFile::ParseJson(text, "fuzz.json", message);
  if (!doc) {
    CheckOneLine(message);
    return 0;
  }
  game::Catalogues catalogues;
  bool any = false;
  auto take = [&](auto parsed, auto& into) {
    if (parsed) {
      into = std::move(*parsed);
      any = true;
    } else {
      CheckOneLine(message);
    }
  };
  take(game::CatalogueFile::ParseSkins(*doc, "fuzz.json", message), catalogues.shopSkinAsset);
  take(game::CatalogueFile::ParseToilets(*doc, "fuzz.json", message), catalogues.shopToiletAsset);
  take(game::CatalogueFile::ParseRooms(*doc, "fuzz.json", message), catalogues.roomAsset);
  take(game::CatalogueFile::ParseSkinSets(*doc, "fuzz.json", message), catalogues.skinSetAsset);
  if (!any) return 0;
  game::UserConfig profile;
  profile.SetCatalogue(&catalogues);
  profile.CanRewardSkin();
  profile.CanRewardToilet();
  profile.CanBuyRoomObj(false);
  profile.CanBuyRoomObj(true);
  for (int room = 0; room < catalogues.RoomCount(); ++room)
    for (int obj = 0; obj < catalogues.RoomObjCount(room); ++obj) catalogues.RoomObjPrice(room, obj);
  return 0;
}

}  // namespace hh::fuzz
