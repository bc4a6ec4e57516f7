#pragma once

#include <string>
#include <vector>

#include "game/profile/profile_catalogue.h"
#include "game/shop/catalogue_assets.h"

namespace hh::game {

// The four catalogue assets together, as the game manager holds them, and what the profile
// asks of them.
class Catalogues final : public ProfileCatalogue {
 public:
  ShopSkinAsset shopSkinAsset;
  ShopToiletAsset shopToiletAsset;
  RoomAsset roomAsset;
  SkinSetAsset skinSetAsset;
  // One message per bad file; that catalogue is then empty.
  std::vector<std::string> problems;

  static constexpr const char* kSkinsFile = "skins.json";
  static constexpr const char* kToiletsFile = "toilets.json";
  static constexpr const char* kRoomsFile = "rooms.json";
  static constexpr const char* kSkinSetsFile = "skin_sets.json";

  // Reads the files of a catalogue folder; a bad one is logged and left empty.
  static Catalogues Load(const std::string& dir);
  // The game's own, read from assets/catalogues on first use and kept for the run.
  static const Catalogues& Game();

  int SkinCount(eTypeCharacter type) const override { return shopSkinAsset.Count(type); }
  int ToiletCount() const override { return shopToiletAsset.Count(); }
  int RoomCount() const override { return int(roomAsset.dataRoomObjs.size()); }
  int RoomObjCount(int room) const override;
  int RoomObjPrice(int room, int obj) const override;
};

}  // namespace hh::game
