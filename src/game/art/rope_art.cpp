#include "game/art/rope_art.h"

#include <memory>

#include "engine/render/texture.h"

namespace hh::game::art {
namespace {

// The ink every outline is drawn with, as in the pictures.
constexpr Color kInk = Color::Hex(0x3a2b45);
constexpr Color kRopeTan = Color::Hex(0xd9a35b), kRopeDark = Color::Hex(0x8a5a2b),
                kRopeLight = Color::Hex(0xf3cf8e);

}  // namespace

RopeObstacleLook RopeObstacleLookFor(const std::string& look) {
  if (look == "Brick") return {Color::Hex(0xc0583f), kInk};
  if (look == "Crate") return {Color::Hex(0xc8924f), kInk};
  if (look == "Rock") return {Color::Hex(0x8d8f9a), kInk};
  if (look == "Bush") return {Color::Hex(0x4caf50), kInk};
  return {Color::Hex(0x7c8aa5), kInk};  // "Wall" and the plain block
}

Material RopeMaterial() {
  static const auto texture = [] {
    auto t = std::make_shared<Texture>();
    // Twisted fibres: a dark strand, a light strand, repeating along the rope.
    t->width = 96;
    t->height = 64;
    t->bands = {{0.0f, 0.18f, kRopeDark}, {0.5f, 0.62f, kRopeLight}};
    return std::shared_ptr<const Texture>(t);
  }();
  Material m;
  m.name = "Rope";
  m.color = kRopeTan;
  m.mainTexture = texture;
  m.outlineWidth = 0.25f;
  m.outlineColor = kInk;
  return m;
}

Material HintMaterial() {
  static const auto texture = [] {
    auto t = std::make_shared<Texture>();
    t->width = 256;
    t->height = 64;
    t->bands = {{0.0f, 0.5f, Color(1, 1, 1, 0.95f)}};
    return std::shared_ptr<const Texture>(t);
  }();
  Material m;
  m.name = "Hint";
  // A dark rim under the dashes, so the hint reads on the pale attic as on a dark wall.
  m.outlineWidth = 0.4f;
  m.outlineColor = kInk.WithAlpha(0.85f);
  m.color = Color(1, 1, 1, 0.4f);
  m.mainTexture = texture;
  return m;
}

}  // namespace hh::game::art
