/*
 * Maps a room theme and variant to its colours and to the names of its pictures. Only bathrooms
 * use the variant; it wraps into 0 to kBathroomVariants - 1, by the same formula for palette and
 * names, so both speak of the same room.
 */
#include "game/art/backdrop_art.h"

#include <array>

namespace hh::game::art {

BackdropPalette BackdropPaletteOf(BackdropTheme theme, int variant) {
  switch (theme) {
    case BackdropTheme::Party:
      return {Color::Hex(0xbfa3ee), Color::Hex(0xa98ae3), Color::Hex(0xd6a06c)};
    case BackdropTheme::Garden:
      return {Color::Hex(0x9cd8f4), Color::Hex(0xa3d982), Color::Hex(0xcdbd9c)};
    case BackdropTheme::Bathroom:
      // Leaves the switch for the variant table below.
      break;
  }
  // Mint, sky, butter and heather: each pale enough for the white hint, deep enough for the lines.
  constexpr std::array<BackdropPalette, kBathroomVariants> kBathrooms = {{
      {Color::Hex(0x9dd5c4), Color::Hex(0x8ccdbc), Color::Hex(0xc9d6de)},
      {Color::Hex(0x9cc8ec), Color::Hex(0x8bbde5), Color::Hex(0xe3cfa9)},
      {Color::Hex(0xe8d88f), Color::Hex(0xe0ca7c), Color::Hex(0xbfd0da)},
      {Color::Hex(0xc2b8e0), Color::Hex(0xb2a6da), Color::Hex(0xd9d2c4)},
  }};
  // In C++ the remainder of a negative number is negative, so the count is added and the remainder
  // taken again: -1 gives 3, and 5 gives 1.
  const int v = ((variant % kBathroomVariants) + kBathroomVariants) % kBathroomVariants;
  return kBathrooms[size_t(v)];
}

namespace {
int Bathroom(int variant) {
  return ((variant % kBathroomVariants) + kBathroomVariants) % kBathroomVariants;
}
}  // namespace

std::string BackdropPictureName(BackdropTheme theme, int variant) {
  switch (theme) {
    case BackdropTheme::Party:
      return "Backdrop/Party";
    case BackdropTheme::Garden:
      return "Backdrop/Garden";
    case BackdropTheme::Bathroom:
      break;
  }
  return "Backdrop/Bathroom" + std::to_string(Bathroom(variant));
}

std::string BackdropOrnamentName(BackdropTheme theme, int variant) {
  switch (theme) {
    case BackdropTheme::Party:
      return "Backdrop/PartyOrnament";
    case BackdropTheme::Garden:
      // Callers must take the empty name as no ornament.
      return "";
    case BackdropTheme::Bathroom:
      break;
  }
  return "Backdrop/Bathroom" + std::to_string(Bathroom(variant)) + "Ornament";
}

}  // namespace hh::game::art
