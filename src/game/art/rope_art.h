#pragma once

#include <string>

#include "engine/render/color.h"
#include "engine/render/material.h"

namespace hh::game::art {

// Rope Rescue's pieces. The rope is a line with a twisted-fibre texture that scrolls as it grows
// (the line renderer draws the bands); the rest are pictures under "Rope/", and the mode's room
// (a sunny attic) is "Backdrop/Rope".
inline constexpr float kRopeThickness = 1.3f;  // drawn width over the rope's tested width
inline constexpr Color kRopeTrapFill = Color::Hex(0x7f1d1d), kRopeTrapEdge = Color::Hex(0x3a2b45);
inline constexpr Color kRopeLaserBeam = Color::Hex(0xff3b5c), kRopeLaserGlow = Color(1.0f, 0.3f, 0.4f, 0.35f);
inline constexpr Color kRopeLedge = Color::Hex(0x9a6b43), kRopeLedgeEdge = Color::Hex(0x3a2b45);
inline constexpr Color kRopeHint = Color(1, 1, 1, 0.85f);

struct RopeObstacleLook {
  Color fill, edge;
};
// "" or a look name a level file gives ("Wall", "Brick", "Crate", "Rock", "Bush").
RopeObstacleLook RopeObstacleLookFor(const std::string& look);

// A fresh copy each: a rope scrolls its own texture.
Material RopeMaterial();
Material HintMaterial();

}  // namespace hh::game::art
