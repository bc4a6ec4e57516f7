#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/shop/catalogue_assets.h"

namespace hh::game {

// Reads and checks the catalogue files through the engine's data reader, as level files are
// checked: a bad file yields nothing and one message naming the file, the place in it (a JSON
// pointer, or a line and column when the text is not JSON) and what is wrong. `file` only names
// the source in the message.
class CatalogueFile {
 public:
  static std::optional<ShopSkinAsset> ParseSkins(const nlohmann::json& doc, const std::string& file,
                                                 std::string& message);
  static std::optional<ShopToiletAsset> ParseToilets(const nlohmann::json& doc, const std::string& file,
                                                     std::string& message);
  static std::optional<RoomAsset> ParseRooms(const nlohmann::json& doc, const std::string& file,
                                             std::string& message);
  static std::optional<SkinSetAsset> ParseSkinSets(const nlohmann::json& doc, const std::string& file,
                                                   std::string& message);

  // The file's JSON, or nothing with the message set.
  static std::optional<nlohmann::json> ReadJson(const std::string& file, std::string& message);
  static std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& file,
                                                 std::string& message);

  // More entries than this in one list is a mistake, not a catalogue.
  static constexpr size_t kMaxEntries = 256;
  static constexpr int kMaxPrice = 1000000;
};

}  // namespace hh::game
