/*
 * Looks up catalogue entries by the positions stored in the profile. Skins and toilets fall back
 * to entry 0 when a position does not exist, and to an empty entry when the table is empty, so
 * callers always get a valid reference. Skin sets and pet skins are returned as copies, empty for
 * an unknown position. No lookup changes the profile.
 */
#include "game/shop/catalogue_assets.h"

#include "engine/base/log.h"
#include "game/profile/user_config.h"

namespace hh::game {
namespace {

const char* TableName(eTypeCharacter type) {
  return type == eTypeCharacter::Male ? "male" : "female";
}

void ReportFallback(const std::string& what, int index, int count) {
  Debug::LogWarning("Catalogue: the profile's " + what + " " + std::to_string(index) +
                    " is not in the catalogue (" + std::to_string(count) +
                    " entries); entry 0 is used, the profile is kept");
}

}  // namespace

int ShopSkinAsset::Count(eTypeCharacter type) const {
  // Any type other than Male reads table 1. A table that is not there counts as 0 entries, which
  // lets `Skin` stop before indexing it.
  const size_t table = type == eTypeCharacter::Male ? 0 : 1;
  return table < dataItems.size() ? int(dataItems[table].infoItems.size()) : 0;
}

const std::vector<int>& ShopSkinAsset::HiddenSkins(eTypeCharacter type) const {
  return type == eTypeCharacter::Male ? maleHiddenSkins : femaleHiddenSkins;
}

const InfoItem& ShopSkinAsset::Skin(eTypeCharacter type, int index) const {
  // Static, because the caller receives a reference that must outlive this call.
  static const InfoItem kNone;
  const int table = type == eTypeCharacter::Male ? 0 : 1;
  const int count = Count(type);
  if (count == 0) return kNone;
  const auto& items = dataItems[size_t(table)].infoItems;
  if (index >= 0 && index < count) return items[size_t(index)];
  // `insert` yields true only for a new pair, so a lookup repeated every frame logs once. With 10
  // male skins and a saved 12, the first call logs and each call returns entry 0.
  if (reported.insert({table, index}).second)
    ReportFallback(std::string(TableName(type)) + " skin", index, count);
  return items[0];
}

const InfoItem& ShopSkinAsset::WornSkin(eTypeCharacter type) const {
  const UserConfig& config = UserConfig::Instance();
  return Skin(type, type == eTypeCharacter::Male ? config.SkinMaleUsing() : config.SkinFemaleUsing());
}

const InfoToilet& ShopToiletAsset::Toilet(int index) const {
  static const InfoToilet kNone;
  if (infoToilets.empty()) return kNone;
  if (index >= 0 && index < Count()) return infoToilets[size_t(index)];
  // One table here, so the index alone identifies what was logged.
  if (reported.insert(index).second) ReportFallback("toilet", index, Count());
  return infoToilets[0];
}

const InfoToilet& ShopToiletAsset::WornToilet() const {
  return Toilet(UserConfig::Instance().ToiletUsing());
}

std::array<std::string, 2> SkinSetData::GetHomeSprs(int colorId) const {
  std::array<std::string, 2> out;
  if (colorId >= 0 && colorId < int(home1Sprites.size())) out[0] = home1Sprites[size_t(colorId)];
  // The two names are checked apart: with five home sprites and four success sprites, colour 4
  // gives a home name and an empty success name.
  if (homeSuccessSprites.size() == 4 && colorId >= 0 && colorId < 4)
    out[1] = homeSuccessSprites[size_t(colorId)];
  return out;
}

SkinSetData SkinSetAsset::GetSkinSetData(int skinId) const {
  if (skinId < 0 || skinId >= int(skinSetDatas.size())) return {};
  return skinSetDatas[size_t(skinId)];
}

PetSkinData SkinSetAsset::GetPetSkinData(int skinId) const {
  if (skinId < 0 || skinId >= int(petSkinSetDatas.size())) return {};
  return petSkinSetDatas[size_t(skinId)];
}

}  // namespace hh::game
