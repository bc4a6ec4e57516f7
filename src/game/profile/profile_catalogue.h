#pragma once

#include <vector>

#include "game/profile/e_type_character.h"

namespace hh::game {

// What the profile needs to know of the cosmetic catalogues the game manager holds: how many
// skins and toilets there are, and the price of every room object.
class ProfileCatalogue {
 public:
  virtual ~ProfileCatalogue() = default;
  // Entries of the skin table of that type (table 0 male, table 1 female).
  virtual int SkinCount(eTypeCharacter type) const = 0;
  virtual int ToiletCount() const = 0;
  virtual int RoomCount() const = 0;
  virtual int RoomObjCount(int room) const = 0;
  virtual int RoomObjPrice(int room, int obj) const = 0;
};

// The same facts as plain numbers, for tests and for tools without the catalogue assets.
struct CatalogueSizes final : ProfileCatalogue {
  int maleSkins = 0;
  int femaleSkins = 0;
  int toilets = 0;
  std::vector<std::vector<int>> roomPrices;  // [room][object] -> price

  int SkinCount(eTypeCharacter type) const override {
    return type == eTypeCharacter::Male ? maleSkins : femaleSkins;
  }
  int ToiletCount() const override { return toilets; }
  int RoomCount() const override { return int(roomPrices.size()); }
  int RoomObjCount(int room) const override { return int(roomPrices[room].size()); }
  int RoomObjPrice(int room, int obj) const override { return roomPrices[room][obj]; }
};

}  // namespace hh::game
