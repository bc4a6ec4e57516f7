#include "game/art/rope_art.h"

#include <cmath>
#include <memory>

#include "engine/render/picture_registry.h"
#include "engine/render/texture.h"
#include "game/art/art_kit.h"

namespace hh::game::art {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Color kRopeTan = Color::Hex(0xd9a35b), kRopeDark = Color::Hex(0x8a5a2b),
                kRopeLight = Color::Hex(0xf3cf8e);

// The house the character leaves: a little cabin, its round window the rope's knot. Origin at the
// window, where the rope is tied; the floor 1.7 below it.
Picture Home() {
  Picture p;
  const Color wall = Color::Hex(0xf6c85f), roof = Color::Hex(0xd9534f), door = Color::Hex(0x8b5a3c);
  Inked(p, Poly({{-0.95f, -1.15f}, {0.95f, -1.15f}, {0.95f, 0.35f}, {-0.95f, 0.35f}}), wall);
  Inked(p, Poly({{-1.1f, 0.3f}, {0, 1.15f}, {1.1f, 0.3f}}), roof);
  p.Fill(Poly({{-0.8f, 0.4f}, {0, 1.0f}, {0.8f, 0.4f}}), Shade(roof, 0.15f));
  Inked(p, RoundRect({-0.32f, -1.15f}, {0.64f, 1.0f}, 0.28f), door);
  p.Fill(Circle({0.17f, -0.68f}, 0.05f), Color::Hex(0xfde68a));
  Inked(p, Circle({0, 0.55f}, 0.2f), Color::Hex(0x9ad7f5));
  p.Fill(Circle({-0.06f, 0.6f}, 0.06f), Color(1, 1, 1, 0.8f));
  Inked(p, RoundRect({-1.05f, -1.25f}, {2.1f, 0.12f}, 0.05f), Shade(door, -0.1f));
  return p;
}

// The rope's free end: a ring grip with a red handle, pointing up (the console turns it).
Picture Navigator() {
  Picture p;
  Inked(p, Capsule({0, -0.3f}, {0, 0.05f}, 0.16f), kRopeDark);
  Inked(p, Circle({0, 0.05f}, 0.26f), Color::Hex(0xe74c3c), 0.045f);
  p.Fill(Circle({0, 0.05f}, 0.12f), Color::Hex(0xfff1e6));
  p.Stroke(Circle({0, 0.05f}, 0.12f), Outline(0.03f));
  p.Fill(Circle({-0.09f, 0.15f}, 0.05f), Color(1, 1, 1, 0.7f));
  return p;
}

// The hook the rope must end on: a green post with a ring.
Picture Goal() {
  Picture p;
  const Color green = Color::Hex(0x27ae60);
  Inked(p, Circle({0, 0}, 0.3f), green, 0.045f);
  p.Fill(Circle({0, 0}, 0.16f), Color::Hex(0xeafaf1));
  p.Stroke(Circle({0, 0}, 0.16f), Outline(0.03f));
  p.Fill(Star({0, 0}, 0.12f, 0.05f), Color::Hex(0xf1c40f));
  return p;
}

Picture GoalGlow() {
  Picture p;
  p.Fill(Circle({0, 0}, 0.8f), Color(0.3f, 0.9f, 0.5f, 0.25f));
  p.Fill(Circle({0, 0}, 0.6f), Color(0.5f, 1.0f, 0.6f, 0.3f));
  p.Stroke(Circle({0, 0}, 0.7f), Outline(0.05f, Color(1, 1, 1, 0.8f)));
  return p;
}

Picture LaserHit() {
  Picture p;
  p.Fill(Circle({0, 0}, 0.2f), Color(1, 0.3f, 0.4f, 0.5f));
  p.Fill(Star({0, 0}, 0.18f, 0.07f, 18), Color::Hex(0xfff1f2));
  return p;
}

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
  m.color = Color(1, 1, 1, 0.4f);
  m.mainTexture = texture;
  return m;
}

Picture RopeRoomPicture() {
  Picture p("RopeRoom");
  const float w = 14, top = 12, bottom = -12;
  // Attic wall: warm planks with a soft light from the skylight.
  p.Fill(Poly({{-w, bottom}, {w, bottom}, {w, top}, {-w, top}}),
         Paint::Linear({0, top}, Color::Hex(0xfbe7c6), {0, bottom}, Color::Hex(0xf2c894)));
  for (int i = -14; i <= 14; ++i) {
    const float x = float(i) * 1.0f;
    p.Fill(Poly({{x - 0.015f, bottom}, {x + 0.015f, bottom}, {x + 0.015f, top}, {x - 0.015f, top}}),
           Color(0.6f, 0.4f, 0.25f, 0.18f));
  }
  // Roof beams, far back and pale.
  for (float y : {4.2f, -0.6f})
    p.Fill(RoundRect({-w, y}, {2 * w, 0.35f}, 0.05f), Color(0.55f, 0.35f, 0.2f, 0.22f));
  for (float x : {-3.2f, 3.2f})
    p.Fill(Poly({{x - 0.18f, bottom}, {x + 0.18f, bottom}, {x + 0.18f, top}, {x - 0.18f, top}}),
           Color(0.55f, 0.35f, 0.2f, 0.16f));
  // The skylight at the top.
  p.Fill(RoundRect({-1.6f, 5.9f}, {3.2f, 1.6f}, 0.2f), Color(0.7f, 0.9f, 1.0f, 0.55f));
  p.Stroke(RoundRect({-1.6f, 5.9f}, {3.2f, 1.6f}, 0.2f), Outline(0.06f, Color(0.55f, 0.35f, 0.2f, 0.4f)));
  // Floorboards.
  p.Fill(Poly({{-w, bottom}, {w, bottom}, {w, -6.1f}, {-w, -6.1f}}), Color::Hex(0xb07c4f));
  p.Fill(Poly({{-w, -6.1f}, {w, -6.1f}, {w, -6.25f}, {-w, -6.25f}}), Color::Hex(0x8b5e3c));
  // A hanging coil of spare rope, for the mood.
  for (int i = 0; i < 3; ++i)
    p.Stroke(Ellipse({-2.6f, 2.4f - 0.12f * float(i)}, {0.42f, 0.55f}),
             Outline(0.08f, Color(0.85f, 0.64f, 0.36f, 0.45f)));
  (void)kPi;
  return p;
}

void RegisterRopeArt() {
  PictureRegistry::Register("Rope/Home", Home());
  PictureRegistry::Register("Rope/Navigator", Navigator());
  PictureRegistry::Register("Rope/Goal", Goal());
  PictureRegistry::Register("Rope/GoalGlow", GoalGlow());
  PictureRegistry::Register("Rope/LaserHit", LaserHit());
}

}  // namespace hh::game::art
