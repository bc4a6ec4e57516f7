/*
 * Draws the furnishings of three rooms as vector pictures and files them in the picture registry
 * under "Decor/<room>/<object>". RegisterDecorArt runs one function per room, and that function
 * builds its five pictures from simple shapes and passes them to the local Register helper. Within
 * a picture, later shapes cover earlier ones, so the order of the drawing calls is the depth
 * order. The rooms share no state and may run in any order, but a room and object pair must stay
 * unique because it forms the key.
 */
#include "game/art/decor_art.h"

#include <cmath>
#include <string>

#include "engine/render/picture_registry.h"
#include "game/art/art_kit.h"

namespace hh::game::art {
namespace {

// Joins the two numbers into the key, so Register(1, 3, ...) files "Decor/1/3". The picture is
// moved in, so callers must have finished drawing it.
void Register(int room, int object, Picture p) {
  PictureRegistry::Register("Decor/" + std::to_string(room) + "/" + std::to_string(object), std::move(p));
}

// Objects stand on y 0 and are about 1.2 units across.
void Bathroom() {
  Picture tub;
  Inked(tub,
        Path()
            .MoveTo({-0.7f, 0.45f})
            .LineTo({0.7f, 0.45f})
            .QuadTo({0.65f, 0.05f}, {0.3f, 0.05f})
            .LineTo({-0.3f, 0.05f})
            .QuadTo({-0.65f, 0.05f}, {-0.7f, 0.45f})
            .Close(),
        Color::White());
  // The feet come after the body so that they overlap its bottom edge at y 0.05.
  for (float x : {-0.45f, 0.45f})
    Inked(tub, Capsule({x, 0.1f}, {x, 0.0f}, 0.08f), Color::Hex(0xffc531), 0.025f);
  // Each vec3 packs one bubble: x and y are the centre, z is the radius.
  for (glm::vec3 b :
       {glm::vec3(-0.3f, 0.52f, 0.1f), glm::vec3(-0.12f, 0.56f, 0.13f), glm::vec3(0.1f, 0.53f, 0.1f)})
    Inked(tub, Circle({b.x, b.y}, b.z), Color::Hex(0xd7f1ff), 0.02f);
  Register(0, 0, std::move(tub));

  Picture sink;
  Inked(sink, Poly({{-0.1f, 0}, {0.1f, 0}, {0.08f, 0.5f}, {-0.08f, 0.5f}}), Color::White());
  Inked(sink,
        Path()
            .MoveTo({-0.4f, 0.62f})
            .LineTo({0.4f, 0.62f})
            .QuadTo({0.35f, 0.45f}, {0, 0.45f})
            .QuadTo({-0.35f, 0.45f}, {-0.4f, 0.62f})
            .Close(),
        Color::White());
  Inked(sink, Capsule({0, 0.62f}, {0, 0.8f}, 0.06f), Color::Hex(0xb0bec5), 0.025f);
  Register(0, 1, std::move(sink));

  Picture mirror;
  Inked(mirror, Ellipse({0, 0.7f}, {0.35f, 0.45f}), Color::Hex(0xffc531), 0.04f);
  mirror.Fill(Ellipse({0, 0.7f}, {0.28f, 0.38f}), Color::Hex(0xbfe9ff));
  mirror.Stroke(Path().MoveTo({-0.12f, 0.9f}).LineTo({0.05f, 1.0f}), Outline(0.04f, Color(1, 1, 1, 0.8f)));
  Register(0, 2, std::move(mirror));

  Picture plant;
  // The angle only shifts a leaf sideways and does not tilt it: 0.35 * sin(40°) puts the outer
  // leaves about 0.22 from the middle. The leaves reach down to y 0.43, so the pot, whose rim is
  // at 0.45, has to be drawn after them to hide their ends.
  for (float a : {-40.0f, 0.0f, 40.0f})
    Inked(plant, Ellipse({0.35f * std::sin(glm::radians(a)), 0.75f}, {0.12f, 0.32f}), Color::Hex(0x4caf50));
  Inked(plant, Poly({{-0.25f, 0.45f}, {0.25f, 0.45f}, {0.18f, 0}, {-0.18f, 0}}), Color::Hex(0xe07a5f));
  Register(0, 3, std::move(plant));

  Picture towels;
  Inked(towels, Capsule({-0.45f, 1.0f}, {0.45f, 1.0f}, 0.06f), Color::Hex(0xb0bec5), 0.025f);
  // RoundRect takes the lower left corner and the size. Both towels end at y 1.02 (0.3 + 0.72 and
  // 0.4 + 0.62), so they hang from the rail at 1.0 despite their different lengths; a new height
  // needs a new corner too.
  Inked(towels, RoundRect({-0.4f, 0.3f}, {0.36f, 0.72f}, 0.06f), Color::Hex(0x7fc4ff));
  Inked(towels, RoundRect({0.04f, 0.4f}, {0.36f, 0.62f}, 0.06f), Color::Hex(0xff8fb8));
  Register(0, 4, std::move(towels));
}

void LivingRoom() {
  Picture sofa;
  Inked(sofa, RoundRect({-0.7f, 0.25f}, {1.4f, 0.6f}, 0.15f), Color::Hex(0x5b8def));
  Inked(sofa, RoundRect({-0.6f, 0.1f}, {1.2f, 0.35f}, 0.1f), Color::Hex(0x7aa5f5));
  // These are left edges, not centres: with a width of 0.2 the arms span -0.75 to -0.55 and 0.55
  // to 0.75, which mirrors them.
  for (float x : {-0.75f, 0.55f})
    Inked(sofa, RoundRect({x, 0.05f}, {0.2f, 0.55f}, 0.08f), Color::Hex(0x4a78d0));
  Register(1, 0, std::move(sofa));

  Picture lamp;
  Inked(lamp, Capsule({0, 0.05f}, {0, 1.0f}, 0.06f), Color::Hex(0x6e7582), 0.025f);
  Inked(lamp, Ellipse({0, 0.04f}, {0.25f, 0.05f}), Color::Hex(0x6e7582), 0.025f);
  Inked(lamp, Poly({{-0.3f, 0.95f}, {0.3f, 0.95f}, {0.18f, 1.35f}, {-0.18f, 1.35f}}), Color::Hex(0xffe066));
  Register(1, 1, std::move(lamp));

  Picture tv;
  Inked(tv, RoundRect({-0.35f, 0}, {0.7f, 0.35f}, 0.05f), Color::Hex(0xa8693a));
  Inked(tv, RoundRect({-0.55f, 0.38f}, {1.1f, 0.7f}, 0.08f), Color::Hex(0x37364a));
  tv.Fill(RoundRect({-0.47f, 0.45f}, {0.94f, 0.56f}, 0.05f), Color::Hex(0x6ec6ff));
  Inked(tv, Star({0, 0.73f}, 0.16f, 0.07f), Color::Hex(0xffc531), 0.02f);
  Register(1, 2, std::move(tv));

  Picture rug;
  Inked(rug, Ellipse({0, 0.12f}, {0.75f, 0.14f}), Color::Hex(0xe23d5b));
  rug.Fill(Ellipse({0, 0.12f}, {0.5f, 0.08f}), Color::Hex(0xffc531));
  for (float x : {-0.25f, 0.0f, 0.25f})
    rug.Fill(Poly({{x - 0.06f, 0.12f}, {x, 0.16f}, {x + 0.06f, 0.12f}, {x, 0.08f}}), Color::Hex(0xe23d5b));
  Register(1, 3, std::move(rug));

  Picture shelf;
  Inked(shelf, RoundRect({-0.45f, 0}, {0.9f, 1.3f}, 0.05f), Color::Hex(0xa8693a));
  const Color books[] = {Color::Hex(0xf04e45), Color::Hex(0x3d8bfd), Color::Hex(0x52c468),
                         Color::Hex(0xffc531)};
  // Three rows of four books. Columns start at x -0.37 and step by 0.19, so the last book ends at
  // 0.34, inside the case. The top row spans y 0.92 to 1.24, under the case's top at 1.3. Adding
  // the row to the colour index shifts the colours by one per row, so no column repeats a colour.
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 4; ++i)
      shelf.FillAndStroke(
          RoundRect({-0.37f + 0.19f * float(i), 0.08f + 0.42f * float(row)}, {0.14f, 0.32f}, 0.03f),
          books[(i + row) % 4], Outline(0.02f));
  Register(1, 4, std::move(shelf));
}

void Garden() {
  Picture tree;
  // The trunk runs up to y 0.7 while the crown's points start at 0.55, so the crown, drawn next,
  // hides the trunk's top.
  Inked(tree, Poly({{-0.1f, 0}, {0.1f, 0}, {0.07f, 0.7f}, {-0.07f, 0.7f}}), Color::Hex(0x8b5a3c));
  Inked(tree, Blob({{-0.55f, 0.7f}, {-0.4f, 1.3f}, {0, 1.5f}, {0.45f, 1.3f}, {0.55f, 0.75f}, {0, 0.55f}}),
        Color::Hex(0x52c468));
  for (glm::vec2 a : {glm::vec2(-0.2f, 1.0f), glm::vec2(0.2f, 1.2f), glm::vec2(0.25f, 0.8f)})
    Inked(tree, Circle(a, 0.06f), Color::Hex(0xf04e45), 0.02f);
  Register(2, 0, std::move(tree));

  Picture bench;
  for (float x : {-0.5f, 0.42f})
    Inked(bench, RoundRect({x, 0}, {0.08f, 0.35f}, 0.03f), Color::Hex(0x37364a), 0.025f);
  Inked(bench, RoundRect({-0.65f, 0.32f}, {1.3f, 0.12f}, 0.04f), Color::Hex(0xc8894d));
  Inked(bench, RoundRect({-0.65f, 0.55f}, {1.3f, 0.12f}, 0.04f), Color::Hex(0xc8894d));
  Register(2, 1, std::move(bench));

  Picture fountain;
  Inked(fountain,
        Path().MoveTo({-0.6f, 0.35f}).LineTo({0.6f, 0.35f}).LineTo({0.45f, 0}).LineTo({-0.45f, 0}).Close(),
        Color::Hex(0xb0bec5));
  Inked(fountain, Capsule({0, 0.35f}, {0, 0.75f}, 0.12f), Color::Hex(0xb0bec5));
  // The sign mirrors one water jet into two. They land at x ±0.45, within the basin's rim at ±0.6.
  for (float dx : {-1.0f, 1.0f})
    fountain.Stroke(Path().MoveTo({0, 0.8f}).QuadTo({0.3f * dx, 1.15f}, {0.45f * dx, 0.4f}),
                    Outline(0.05f, Color::Hex(0x6ec6ff)));
  Register(2, 2, std::move(fountain));

  Picture flowers;
  const Color petals[] = {Color::Hex(0xff8fb8), Color::Hex(0xffe066), Color::Hex(0xc39bff)};
  for (int i = 0; i < 3; ++i) {
    // The middle flower stands 0.1 higher: the centres are (-0.4, 0.55), (0, 0.65) and (0.4,
    // 0.55).
    const glm::vec2 c{-0.4f + 0.4f * float(i), 0.55f + 0.1f * float(i % 2)};
    flowers.Stroke(Path().MoveTo({c.x, 0}).LineTo(c), Outline(0.05f, Color::Hex(0x4caf50)));
    // Five petals sit 72 degrees apart on a ring of radius 0.09. They leave a small gap in the
    // middle, which the flower's centre covers, so it is filled last.
    for (int k = 0; k < 5; ++k) {
      const float a = glm::radians(72.0f * float(k));
      Inked(flowers, Circle(c + 0.09f * glm::vec2(std::cos(a), std::sin(a)), 0.07f), petals[i], 0.02f);
    }
    flowers.Fill(Circle(c, 0.05f), Color::Hex(0xff9a3c));
  }
  Register(2, 3, std::move(flowers));

  Picture swing;
  // The posts lean inwards, from x ±0.5 at the ground to ±0.4 at the beam.
  for (float x : {-0.5f, 0.5f})
    Inked(swing, Capsule({x, 0}, {x * 0.8f, 1.4f}, 0.08f), Color::Hex(0x8b5a3c), 0.025f);
  Inked(swing, Capsule({-0.5f, 1.4f}, {0.5f, 1.4f}, 0.1f), Color::Hex(0x8b5a3c), 0.025f);
  // The ropes stop at y 0.45, inside the seat's 0.38 to 0.47, so the seat drawn over them hides
  // their ends.
  for (float x : {-0.2f, 0.2f}) swing.Stroke(Path().MoveTo({x, 1.38f}).LineTo({x, 0.45f}), Outline(0.025f));
  Inked(swing, RoundRect({-0.28f, 0.38f}, {0.56f, 0.09f}, 0.04f), Color::Hex(0xf04e45));
  Register(2, 4, std::move(swing));
}

}  // namespace

void RegisterDecorArt() {
  Bathroom();
  LivingRoom();
  Garden();
}

}  // namespace hh::game::art
