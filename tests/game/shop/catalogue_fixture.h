#pragma once

#include <string>
#include <vector>

#include "game/shop/catalogues.h"

namespace hh::game::testing {

// A catalogue of the given skin names (the win skin is "win_" + the name), toilets named
// toilet0.., and rooms of the given prices whose objects are room<r>_<k> of the decor rig.
inline Catalogues MakeCatalogues(const std::vector<std::string>& male, const std::vector<std::string>& female,
                                 int toilets = 1, const std::vector<std::vector<int>>& roomPrices = {}) {
  Catalogues c;
  c.shopSkinAsset.dataItems.resize(2);
  c.shopSkinAsset.dataItems[1].eTypeCharacter = eTypeCharacter::Female;
  for (const auto& id : male) c.shopSkinAsset.dataItems[0].infoItems.push_back({id, "win_" + id, 0});
  for (const auto& id : female) c.shopSkinAsset.dataItems[1].infoItems.push_back({id, "win_" + id, 0});
  for (int i = 0; i < toilets; ++i)
    c.shopToiletAsset.infoToilets.push_back({"toilet" + std::to_string(i), 0});
  for (size_t r = 0; r < roomPrices.size(); ++r) {
    DataRoomObj room{int(r), "Room " + std::to_string(r), {}};
    for (size_t k = 0; k < roomPrices[r].size(); ++k)
      room.infoRoomObjs.push_back({roomPrices[r][k], "room" + std::to_string(r) + "_" + std::to_string(k)});
    c.roomAsset.dataRoomObjs.push_back(room);
  }
  return c;
}

}  // namespace hh::game::testing
