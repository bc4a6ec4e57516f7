#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace hh::game::art {

// The rooms the levels are played in: a bathroom for the drawing levels, a party room for the
// bonus levels, a garden for the pets.
enum class BackdropTheme { Bathroom, Party, Garden };

// The two colours a player reads the room by, for anything that must match it.
struct BackdropPalette {
  Color wall;   // the plain wall (or sky) above the play
  Color lower;  // the tiles, party wall or lawn the characters stand in front of
  Color floor;  // the band at the very bottom
};

// Bathrooms come in kBathroomVariants tints, so the drawing levels change rooms as they go.
inline constexpr int kBathroomVariants = 4;

BackdropPalette BackdropPaletteOf(BackdropTheme theme, int variant = 0);

// The picture of the whole room ("Backdrop/Bathroom2"), in world units around the level's centre,
// wider and taller than any phone shows. Everything on it is soft and pale-edged, so lines, people
// and hazards stay the loudest things. Heights every room shares: the floor band ends at
// kBackdropFloorTop, the lower wall at kBackdropLowerTop.
inline constexpr float kBackdropFloorTop = -6.1f;
inline constexpr float kBackdropLowerTop = -1.4f;
std::string BackdropPictureName(BackdropTheme theme, int variant = 0);

// The picture of the one thing hung on the wall (a bathroom window, party balloons), drawn around
// its centre and about kBackdropOrnamentSize across; "" for the garden, which has none. The level
// hangs it where the play is not.
inline constexpr glm::vec2 kBackdropOrnamentSize{2.8f, 2.5f};
std::string BackdropOrnamentName(BackdropTheme theme, int variant = 0);

}  // namespace hh::game::art
