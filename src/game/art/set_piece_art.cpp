/*
 * Builds the pictures for the level's signs, doors, blocks, traps, cars, switches and gold pickup,
 * and files them in the picture registry under names with a group prefix such as "Trap/Saw".
 * RegisterSetPieceArt runs one function per group, and the groups are independent of each other. A
 * picture is layered from back to front and then moved into the local Register helper, after which
 * it must not be drawn on. Cars and switches loop over small tables, so their variants share one
 * drawing and differ in colour.
 */
#include "game/art/set_piece_art.h"

#include <cmath>
#include <string>

#include "engine/render/picture_registry.h"
#include "game/art/art_kit.h"

namespace hh::game::art {
namespace {

// Takes the full registry name, group prefix included, and gives the picture away to the registry.
void Register(const std::string& name, Picture p) {
  PictureRegistry::Register(name, std::move(p));
}

constexpr Color kMaleBlue = Color::Hex(0x2f80ed), kFemalePink = Color::Hex(0xeb5c9a),
                kBothPurple = Color::Hex(0x8e5bd9);

// The little people on the goal signs. Man: straight body and legs; woman: a triangle dress.
void Man(Picture& p, glm::vec2 c, float s, Color ink) {
  // The numbers describe a figure of scale 1 centred on the origin, from -0.4 at the feet to 0.41
  // at the top of the head; s scales them and c moves the result. With c.y 0.02 and s 0.7 the
  // figure spans about -0.26 to 0.31, which fits the square plate's ±0.32.
  p.Fill(Circle(c + s * glm::vec2(0, 0.3f), s * 0.11f), ink);
  p.Fill(RoundRect(c + s * glm::vec2(-0.13f, -0.1f), s * glm::vec2(0.26f, 0.3f), s * 0.06f), ink);
  // The legs reach up to -0.06, past the body's lower edge at -0.1, so no gap opens between them.
  p.Fill(RoundRect(c + s * glm::vec2(-0.11f, -0.4f), s * glm::vec2(0.09f, 0.34f), s * 0.04f), ink);
  p.Fill(RoundRect(c + s * glm::vec2(0.02f, -0.4f), s * glm::vec2(0.09f, 0.34f), s * 0.04f), ink);
}

// Uses the same head and foot heights as Man, so the two figures line up when they share a sign.
void Woman(Picture& p, glm::vec2 c, float s, Color ink) {
  p.Fill(Circle(c + s * glm::vec2(0, 0.3f), s * 0.11f), ink);
  // The dress widens from 0.07 to 0.2 either side of the middle. Its hem at -0.16 overlaps the
  // legs, which end at -0.14.
  p.Fill(Poly({c + s * glm::vec2(-0.07f, 0.18f), c + s * glm::vec2(0.07f, 0.18f),
               c + s * glm::vec2(0.2f, -0.16f), c + s * glm::vec2(-0.2f, -0.16f)}),
         ink);
  p.Fill(RoundRect(c + s * glm::vec2(-0.09f, -0.4f), s * glm::vec2(0.07f, 0.26f), s * 0.035f), ink);
  p.Fill(RoundRect(c + s * glm::vec2(0.02f, -0.4f), s * glm::vec2(0.07f, 0.26f), s * 0.035f), ink);
}

// Signs differ by outline too: men a square plate, women a round one, both a wide pill.
void Signs() {
  {
    Picture p;
    Inked(p, RoundRect({-0.32f, -0.32f}, {0.64f, 0.64f}, 0.08f), kMaleBlue, 0.04f);
    Man(p, {0, 0.02f}, 0.7f, Color::White());
    Register("Goal/SignMale", std::move(p));
  }
  {
    Picture p;
    Inked(p, Circle({0, 0}, 0.34f), kFemalePink, 0.04f);
    Woman(p, {0, 0.02f}, 0.7f, Color::White());
    Register("Goal/SignFemale", std::move(p));
  }
  {
    Picture p;
    // The corner radius of 0.32 is half the height, which turns the ends into full half circles.
    Inked(p, RoundRect({-0.52f, -0.32f}, {1.04f, 0.64f}, 0.32f), kBothPurple, 0.04f);
    // The figures shrink to 0.62 to fit side by side. Their inner edges fall near x -0.11 and
    // 0.07, clear of the divider, which spans ±0.015.
    Man(p, {-0.19f, 0.02f}, 0.62f, Color::White());
    p.Fill(RoundRect({-0.015f, -0.22f}, {0.03f, 0.44f}, 0.015f), Color(1, 1, 1, 0.7f));
    Woman(p, {0.19f, 0.02f}, 0.62f, Color::White());
    Register("Goal/SignBoth", std::move(p));
  }
}

void Door() {
  Picture p;
  Inked(p, RoundRect({-0.62f, -0.9f}, {1.24f, 1.86f}, 0.1f), Color::Hex(0x8a5a3b));  // frame
  // The leaf is 0.12 narrower than the frame on either side and 0.12 lower at the top, but both
  // start at y -0.9, so the frame has no sill.
  Inked(p, RoundRect({-0.5f, -0.9f}, {1.0f, 1.74f}, 0.06f), Color::Hex(0xd9955b));
  // These are the panels' lower edges; at 0.6 high they span 0.1 to 0.7 and -0.75 to -0.15.
  for (float y : {0.1f, -0.75f})
    p.FillAndStroke(RoundRect({-0.38f, y}, {0.76f, 0.6f}, 0.05f), Color::Hex(0xc47f45), Outline(0.025f));
  Inked(p, Circle({0.34f, -0.05f}, 0.07f), Color::Hex(0xffd23f), 0.025f);
  Register("Goal/Door", std::move(p));
  Picture open;
  // The frame repeats the closed door's numbers, so the two pictures line up when one replaces the
  // other. Change both together.
  Inked(open, RoundRect({-0.62f, -0.9f}, {1.24f, 1.86f}, 0.1f), Color::Hex(0x8a5a3b));
  open.Fill(RoundRect({-0.5f, -0.9f}, {1.0f, 1.74f}, 0.06f), Color::Hex(0x3a2b45));
  // The leaf swung open: full height at the hinge on x -0.5, shorter at the free edge on -0.2,
  // which gives the perspective. The dark opening has to be filled before it.
  open.Fill(Poly({{-0.5f, -0.9f}, {-0.5f, 0.84f}, {-0.2f, 0.7f}, {-0.2f, -0.8f}}), Color::Hex(0xd9955b));
  Register("Goal/DoorOpen", std::move(open));
}

// Walls and blockers: one unit across, so templates scale them to size.
void Blockers() {
  {
    Picture p;
    Inked(p, RoundRect({-0.5f, -0.5f}, {1, 1}, 0.12f), Color::Hex(0x7b8aa8), 0.04f);
    p.Fill(RoundRect({-0.42f, 0.18f}, {0.84f, 0.24f}, 0.08f), Color::Hex(0x95a3bf));
    Register("Block/Wall", std::move(p));
  }
  {
    Picture p;
    // The bricks are filled without an outline first; the mortar lines run right to the edges, and
    // the outline stroked last covers their ends.
    p.Fill(RoundRect({-0.5f, -0.5f}, {1, 1}, 0.06f), Color::Hex(0xc96a4a));
    const StrokeStyle mortar = Outline(0.04f, Color::Hex(0xf1d3c2));
    for (float y : {-0.17f, 0.17f}) p.Stroke(Path().MoveTo({-0.5f, y}).LineTo({0.5f, y}), mortar);
    // Each vec3 is one upright joint: x, then the y it starts and ends at. The middle course has
    // joints at ±0.25 and the other two at 0, which staggers the bricks.
    for (glm::vec3 v : {glm::vec3(0, -0.5f, -0.17f), glm::vec3(-0.25f, -0.17f, 0.17f),
                        glm::vec3(0.25f, -0.17f, 0.17f), glm::vec3(0, 0.17f, 0.5f)})
      p.Stroke(Path().MoveTo({v.x, v.y}).LineTo({v.x, v.z}), mortar);
    p.Stroke(Path().RoundedRect({-0.5f, -0.5f}, {1, 1}, 0.06f), Outline(0.04f));
    Register("Block/Brick", std::move(p));
  }
  {
    Picture p;
    Inked(p, RoundRect({-0.5f, -0.5f}, {1, 1}, 0.06f), Color::Hex(0xc8894d), 0.04f);
    p.Stroke(Path().MoveTo({-0.42f, -0.42f}).LineTo({0.42f, 0.42f}), Outline(0.06f, Color::Hex(0x9c6433)));
    p.Stroke(Path().MoveTo({-0.42f, 0.42f}).LineTo({0.42f, -0.42f}), Outline(0.06f, Color::Hex(0x9c6433)));
    // The border comes after the diagonal planks, so it covers their ends at the corners.
    p.Stroke(Path().RoundedRect({-0.42f, -0.42f}, {0.84f, 0.84f}, 0.04f),
             Outline(0.05f, Color::Hex(0x9c6433)));
    Register("Block/Crate", std::move(p));
  }
  {
    Picture p;
    Inked(
        p,
        Blob({{-0.5f, -0.35f}, {-0.4f, 0.2f}, {-0.05f, 0.45f}, {0.38f, 0.3f}, {0.5f, -0.2f}, {0.1f, -0.45f}}),
        Color::Hex(0x9aa0a6));
    p.Fill(Ellipse({-0.12f, 0.18f}, {0.16f, 0.08f}), Color::Hex(0xb8bdc2));
    Register("Block/Rock", std::move(p));
  }
  {
    Picture p;
    // Each vec3 is a centre and a radius. The top ball comes last and so lies in front of the two
    // lower ones.
    for (glm::vec3 b :
         {glm::vec3(-0.28f, -0.1f, 0.26f), glm::vec3(0.26f, -0.08f, 0.27f), glm::vec3(0, 0.15f, 0.32f)})
      Inked(p, Circle({b.x, b.y}, b.z), Color::Hex(0x4caf50));
    p.Fill(Circle({-0.08f, 0.3f}, 0.07f), Color::Hex(0x81d47f));
    p.Fill(Circle({0.2f, 0.05f}, 0.05f), Color::Hex(0xff6b81));
    Register("Block/Bush", std::move(p));
  }
  {
    Picture p;
    Inked(p, RoundRect({-0.4f, -0.5f}, {0.8f, 0.12f}, 0.04f), Color::Hex(0xff7a1a));
    Inked(p, Poly({{-0.28f, -0.4f}, {0.28f, -0.4f}, {0.06f, 0.5f}, {-0.06f, 0.5f}}), Color::Hex(0xff8c1a));
    // The band follows the cone's slope just inside its sides: at y -0.12 the cone is about 0.21
    // wide from the middle and the band 0.2.
    p.Fill(Poly({{-0.2f, -0.12f}, {0.2f, -0.12f}, {0.16f, 0.04f}, {-0.16f, 0.04f}}), Color::White());
    Register("Block/Cone", std::move(p));
  }
  {
    // A striped barrier two units long.
    Picture p;
    p.Fill(RoundRect({-1, -0.2f}, {2, 0.4f}, 0.08f), Color::White());
    // The stripes start at x -0.82, -0.4, 0.02 and 0.44 and lean right by 0.16, so the last one
    // ends at 0.8, before the barrier's end at 1. The outline follows so that the stripes do not
    // cover it.
    for (int i = 0; i < 4; ++i) {
      const float x = -0.82f + 0.42f * float(i);
      p.Fill(Poly({{x, -0.2f}, {x + 0.2f, -0.2f}, {x + 0.36f, 0.2f}, {x + 0.16f, 0.2f}}),
             Color::Hex(0xf04e45));
    }
    p.Stroke(Path().RoundedRect({-1, -0.2f}, {2, 0.4f}, 0.08f), Outline(0.04f));
    Register("Block/Barrier", std::move(p));
  }
}

void Traps() {
  {
    // Spikes on a base, one unit wide.
    Picture p;
    // Four spikes, 0.25 wide, fill -0.5 to 0.5 exactly. The base is drawn over them and its top at
    // -0.16 hides their feet at -0.2.
    for (int i = 0; i < 4; ++i) {
      const float x = -0.5f + 0.25f * float(i);
      Inked(p, Poly({{x, -0.2f}, {x + 0.25f, -0.2f}, {x + 0.125f, 0.3f}}), Color::Hex(0xcfd8dc), 0.03f);
    }
    Inked(p, RoundRect({-0.52f, -0.3f}, {1.04f, 0.14f}, 0.05f), Color::Hex(0x5d6470), 0.03f);
    Register("Trap/Spikes", std::move(p));
  }
  {
    Picture p;
    Path teeth;
    // Sixteen teeth of 22.5 degrees make the full turn. A tooth goes from its root at radius 0.4
    // to a tip at radius 0.5, 12 degrees further on: tooth 1 has its root at 22.5 and its tip at
    // 34.5. A different tooth count needs a different step.
    for (int i = 0; i < 16; ++i) {
      const float a0 = glm::radians(22.5f * float(i)), a1 = glm::radians(22.5f * float(i) + 12);
      const glm::vec2 in0 = 0.4f * glm::vec2(std::cos(a0), std::sin(a0));
      const glm::vec2 out = 0.5f * glm::vec2(std::cos(a1), std::sin(a1));
      // The first root opens the path and the later points extend it. Close then joins the last
      // tip, at 349.5 degrees, to that first root.
      if (i == 0)
        teeth.MoveTo(in0);
      else
        teeth.LineTo(in0);
      teeth.LineTo(out);
    }
    teeth.Close();
    Inked(p, teeth, Color::Hex(0xcfd8dc), 0.03f);
    Inked(p, Circle({0, 0}, 0.3f), Color::Hex(0x9aa5b1), 0.03f);
    Inked(p, Circle({0, 0}, 0.08f), Color::Hex(0xf04e45), 0.03f);
    Register("Trap/Saw", std::move(p));
  }
  {
    Picture p;
    Inked(p, Circle({0, -0.05f}, 0.36f), Color::Hex(0x37364a));
    Inked(p, RoundRect({-0.1f, 0.26f}, {0.2f, 0.12f}, 0.03f), Color::Hex(0x6e6d80), 0.03f);
    // The fuse starts at the cap's top, 0.26 + 0.12 = 0.38, and ends under the spark, which is
    // drawn afterwards to cover the tip.
    p.Stroke(Path().MoveTo({0, 0.38f}).QuadTo({0.08f, 0.5f}, {0.18f, 0.46f}),
             Outline(0.035f, Color::Hex(0x8a6d3b)));
    Inked(p, Star({0.2f, 0.47f}, 0.09f, 0.045f), Color::Hex(0xffb02e), 0.02f);
    p.Fill(Ellipse({-0.13f, 0.08f}, {0.08f, 0.05f}), Color(1, 1, 1, 0.35f));
    Register("Trap/Bomb", std::move(p));
  }
  {
    Picture p;
    Inked(p,
          Blob({{-0.3f, -0.4f},
                {-0.36f, 0.0f},
                {-0.1f, 0.45f},
                {0.0f, 0.2f},
                {0.14f, 0.5f},
                {0.34f, 0.0f},
                {0.3f, -0.4f}}),
          Color::Hex(0xff6a2b));
    // The inner flame's points stay within the outer flame's, so a rim of orange remains around
    // it.
    p.Fill(Blob({{-0.16f, -0.38f}, {-0.18f, -0.05f}, {0.0f, 0.2f}, {0.18f, -0.05f}, {0.16f, -0.38f}}),
           Color::Hex(0xffd23f));
    Register("Trap/Fire", std::move(p));
  }
  {
    // The laser's emitter; the beam itself is a line renderer.
    Picture p;
    Inked(p, RoundRect({-0.3f, -0.3f}, {0.6f, 0.6f}, 0.1f), Color::Hex(0x4a4e69));
    Inked(p, Circle({0, 0}, 0.15f), Color::Hex(0xff3b3b), 0.03f);
    p.Fill(Circle({-0.04f, 0.04f}, 0.05f), Color(1, 1, 1, 0.7f));
    Register("Trap/Laser", std::move(p));
  }
}

void Cars() {
  // One row per car: the registry name and the body colour. A new colour needs just a new row.
  const struct {
    const char* name;
    Color body;
  } cars[] = {{"Car/Car", Color::Hex(0xf04e45)},
              {"Car/CarBlue", Color::Hex(0x3d8bfd)},
              {"Car/CarYellow", Color::Hex(0xffc531)}};
  for (auto& c : cars) {
    // Faces right, two units long; the car mirrors itself at each end of its drive.
    Picture p;
    Path body;
    // The outline starts at the rear bumper, runs over the roof to the nose at x 1, and closes
    // along the underside.
    body.MoveTo({-1.0f, -0.25f});
    body.LineTo({-1.0f, 0.1f});
    body.QuadTo({-0.95f, 0.2f}, {-0.6f, 0.22f});
    body.QuadTo({-0.4f, 0.6f}, {0.0f, 0.6f});
    body.QuadTo({0.35f, 0.6f}, {0.5f, 0.22f});
    body.QuadTo({1.0f, 0.2f}, {1.0f, -0.05f});
    body.LineTo({1.0f, -0.25f});
    body.Close();
    Inked(p, body, c.body, 0.045f);
    // The rear window ends at x -0.05 and the front one starts at 0.03; the gap between them reads
    // as the door pillar.
    p.FillAndStroke(Path()
                        .MoveTo({-0.48f, 0.24f})
                        .QuadTo({-0.32f, 0.52f}, {-0.05f, 0.52f})
                        .LineTo({-0.05f, 0.24f})
                        .Close(),
                    Color::Hex(0xbfe9ff), Outline(0.03f));
    p.FillAndStroke(
        Path().MoveTo({0.03f, 0.24f}).LineTo({0.03f, 0.52f}).QuadTo({0.28f, 0.5f}, {0.4f, 0.24f}).Close(),
        Color::Hex(0xbfe9ff), Outline(0.03f));
    p.Fill(Ellipse({0.93f, 0.02f}, {0.06f, 0.05f}), Color::Hex(0xfff3b0));
    p.Fill(RoundRect({-1.0f, -0.08f}, {0.08f, 0.1f}, 0.03f), Color::Hex(0xff3b3b));
    // The wheels cover the body's lower edge. They reach down to y -0.5, so the ground lies half a
    // unit below the picture's origin.
    for (float x : {-0.55f, 0.55f}) {
      Inked(p, Circle({x, -0.28f}, 0.22f), Color::Hex(0x2d2b3a), 0.04f);
      p.Fill(Circle({x, -0.28f}, 0.09f), Color::Hex(0xc9ccd6));
    }
    Register(c.name, std::move(p));
  }
}

void Switches() {
  const struct {
    const char* name;
    Color color;
  } switches[] = {
      {"Yellow", Color::Hex(0xffc531)}, {"Red", Color::Hex(0xf04e45)}, {"Blue", Color::Hex(0x3d8bfd)}};
  for (auto& s : switches) {
    // A std::string lets the name be joined with literals. "Red" gives the keys "Switch/Red",
    // "Switch/RedOff" and "Switch/DoorRed", so a new row adds three pictures.
    const std::string n = s.name;
    {
      Picture on;
      Inked(on, RoundRect({-0.4f, -0.2f}, {0.8f, 0.16f}, 0.05f), Color::Hex(0x6e7582));
      Inked(on,
            Path()
                .MoveTo({-0.28f, -0.06f})
                .LineTo({-0.24f, 0.1f})
                .QuadTo({0, 0.2f}, {0.24f, 0.1f})
                .LineTo({0.28f, -0.06f})
                .Close(),
            s.color);
      on.Fill(Ellipse({-0.08f, 0.08f}, {0.08f, 0.03f}), Color(1, 1, 1, 0.6f));
      Register("Switch/" + n, std::move(on));
    }
    {
      Picture off;
      Inked(off, RoundRect({-0.4f, -0.2f}, {0.8f, 0.16f}, 0.05f), Color::Hex(0x6e7582));
      // The base matches the other state's, so the button alone appears to move: here it is a flat
      // strip ending at y -0.01, where the raised one peaks at 0.15.
      Inked(off, RoundRect({-0.28f, -0.08f}, {0.56f, 0.07f}, 0.03f), Shade(s.color, -0.3f));
      Register("Switch/" + n + "Off", std::move(off));
    }
    {
      // The door the switch opens: a bar with the switch's colour, two units long.
      Picture door;
      Inked(door, RoundRect({-0.15f, -1}, {0.3f, 2}, 0.08f), Color::Hex(0x8a94a6));
      // These are the centres of three coloured squares; subtracting half their size, 0.12, gives
      // the corner RoundRect needs.
      for (float y : {-0.7f, 0.0f, 0.7f}) {
        door.Fill(RoundRect({-0.12f, y - 0.12f}, {0.24f, 0.24f}, 0.06f), s.color);
        door.Stroke(Path().RoundedRect({-0.12f, y - 0.12f}, {0.24f, 0.24f}, 0.06f), Outline(0.025f));
      }
      Register("Switch/Door" + n, std::move(door));
    }
  }
}

void Pickups() {
  Picture p;
  Inked(p, Circle({0, 0}, 0.3f), Color::Hex(0xffc531), 0.04f);
  p.Fill(Circle({0, 0}, 0.22f), Color::Hex(0xffdb6e));
  Inked(p, Star({0, -0.005f}, 0.15f, 0.07f), Color::Hex(0xf2a900), 0.025f);
  p.Fill(Ellipse({-0.12f, 0.14f}, {0.05f, 0.03f}), Color(1, 1, 1, 0.7f));
  Register("Pickup/Gold", std::move(p));
}

}  // namespace

void RegisterSetPieceArt() {
  Signs();
  Door();
  Blockers();
  Traps();
  Cars();
  Switches();
  Pickups();
}

}  // namespace hh::game::art
