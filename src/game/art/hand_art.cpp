/*
 * Draws the tutorial's pointing hand from the cuff up to the finger, with the fold lines on top,
 * and registers it under the picture's own name.
 */
#include "game/art/hand_art.h"

#include <string>

#include "engine/render/picture_registry.h"
#include "game/art/art_kit.h"

namespace hh::game::art {

void RegisterHandArt() {
  Picture p("Tut/Hand");
  const Color skin = Color::Hex(0xfff1dc);
  Inked(p, RoundRect({-0.2f, -1.08f}, {0.46f, 0.18f}, 0.05f), Color::Hex(0x3d8bfd));  // the cuff
  Inked(p, Ellipse({-0.25f, -0.62f}, {0.09f, 0.15f}), skin);                           // the thumb
  Inked(p, RoundRect({-0.25f, -0.94f}, {0.54f, 0.52f}, 0.15f), skin);                  // the fist
  Inked(p, RoundRect({-0.09f, -0.56f}, {0.18f, 0.56f}, 0.09f), skin);                  // the finger
  // The folded fingers.
  for (float y : {-0.6f, -0.74f})
    p.Stroke(Path().MoveTo({0.09f, y}).LineTo({0.27f, y}), Outline());
  // Copied out first, because the picture is moved away in the call that also needs its name.
  const std::string name = p.name();
  PictureRegistry::Register(name, std::move(p));
}

}  // namespace hh::game::art
