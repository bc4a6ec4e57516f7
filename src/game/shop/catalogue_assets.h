#pragma once

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/profile/e_type_character.h"

namespace hh {
class SkeletonDataAsset;
}

namespace hh::game {

// The cosmetic catalogues, as read from assets/catalogues (docs/catalogues.md). Entries are
// identified by their position; the profile stores those positions.

struct InfoItem {
  std::string id;     // the skin in gameplay and in every preview
  std::string idWin;  // the same skin on the win-animation rig
  int price = 0;      // kept from the data; skins are unlocked by adverts
  std::string css;    // the stylesheet that colours the skin's pictures (docs/art.md)
};

struct DataItem {
  game::eTypeCharacter eTypeCharacter = game::eTypeCharacter::Male;  // descriptive only
  std::vector<InfoItem> infoItems;
};

struct ShopSkinAsset {
  std::vector<DataItem> dataItems;  // 0 male, 1 female, selected by position
  std::vector<int> maleHiddenSkins;
  std::vector<int> femaleHiddenSkins;

  int Count(game::eTypeCharacter type) const;
  const std::vector<int>& HiddenSkins(game::eTypeCharacter type) const;
  // Entry `index` of the type's table. A profile from an older or edited catalogue may hold an
  // index past the end: that reads as entry 0 (logged once per index), and an empty table as
  // an entry with no names, which every skeleton ignores.
  const InfoItem& Skin(game::eTypeCharacter type, int index) const;
  // The skin worn now by that type, from the profile.
  const InfoItem& WornSkin(game::eTypeCharacter type) const;

  mutable std::set<std::pair<int, int>> reported;  // (table, index) already logged
};

struct InfoToilet {
  std::string id;
  int price = 0;
  std::string css;  // the stylesheet that colours the toilet's pictures
};

struct ShopToiletAsset {
  std::vector<InfoToilet> infoToilets;

  int Count() const { return int(infoToilets.size()); }
  // The same fallback as ShopSkinAsset::Skin.
  const InfoToilet& Toilet(int index) const;
  const InfoToilet& WornToilet() const;

  mutable std::set<int> reported;
};

struct InfoRoomObj {
  int price = 0;     // above 0 coins; 0 or less a rewarded advert
  std::string skin;  // the object's skin on the "decor" rig
};

struct DataRoomObj {
  int ID = 0;
  std::string title;  // the room's name over the strip
  std::vector<InfoRoomObj> infoRoomObjs;
};

struct RoomAsset {
  std::vector<DataRoomObj> dataRoomObjs;
};

template <class T1, class T2>
struct Pair {
  T1 t1{};
  T2 t2{};
  bool operator==(const Pair&) const = default;
};

struct PetAttachment {
  std::vector<Pair<std::string, std::string>> attachments;  // slot, attachment
};

struct PetSkinData {
  std::vector<std::string> skinNames;          // by sex index: 0 male, 1 female
  std::vector<std::string> css;                // the stylesheet of each skin's pictures, as skinNames
  std::vector<PetAttachment> attachments;      // by sex index
  std::vector<PetAttachment> homeAttachments;  // by the home's index
};

struct SkinSetData {
  int Id = 0;
  std::vector<SkeletonDataAsset*> walkerSkeletonDataAssets;
  std::vector<std::string> home1Sprites;        // picture names, by colour index
  std::vector<std::string> homeSuccessSprites;  // used only when it holds exactly 4
  bool lookDirection = false;

  // Picture names; "" for none (an index outside home1Sprites gives "" too).
  std::array<std::string, 2> GetHomeSprs(int colorId) const;
};

struct SkinSetAsset {
  std::vector<SkinSetData> skinSetDatas;
  std::vector<PetSkinData> petSkinSetDatas;

  // An empty record for an index outside the array.
  SkinSetData GetSkinSetData(int skinId) const;
  PetSkinData GetPetSkinData(int skinId) const;
};

}  // namespace hh::game
