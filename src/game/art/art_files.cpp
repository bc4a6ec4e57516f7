/*
 * Connects the art manifest to the game's catalogues: RegisterArtFiles reads the manifest and
 * passes StylesheetOf along as the lookup that turns a style name into CSS.
 */
#include "game/art/art_files.h"

#include "engine/base/log.h"
#include "engine/render/picture_manifest.h"
#include "game/shop/catalogues.h"

namespace hh::game::art {

std::optional<std::string> StylesheetOf(const std::string& style) {
  // Only the first slash splits the name: "Pet/skin7" gives family "Pet" and id "skin7". A name
  // without a slash has no family and so no stylesheet.
  const size_t slash = style.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::string family = style.substr(0, slash), id = style.substr(slash + 1);
  const Catalogues& c = Catalogues::Game();
  if (family == "Male" || family == "Female") {
    // The skins catalogue is read by position: table 0 holds the men, table 1 the women.
    const size_t table = family == "Male" ? 0 : 1;
    if (table >= c.shopSkinAsset.dataItems.size()) return std::nullopt;
    for (const InfoItem& item : c.shopSkinAsset.dataItems[table].infoItems)
      if (item.id == id) return item.css;
  }
  // Names and CSS are parallel lists, so the loop stops at the shorter one. The first set with the
  // id wins.
  if (family == "Pet")
    for (const PetSkinData& set : c.skinSetAsset.petSkinSetDatas)
      for (size_t i = 0; i < set.skinNames.size() && i < set.css.size(); ++i)
        if (set.skinNames[i] == id) return set.css[i];
  if (family == "Toilet")
    for (const InfoToilet& t : c.shopToiletAsset.infoToilets)
      if (t.id == id) return t.css;
  return std::nullopt;
}

int RegisterArtFiles(const std::string& folder) {
  const auto manifest = PictureManifest::Read(folder + "/manifest.json");
  if (!manifest) {
    Debug::LogError("Art: no pictures: every picture draws as a placeholder");
    return 0;
  }
  return RegisterManifestPictures(*manifest, folder, StylesheetOf);
}

}  // namespace hh::game::art
