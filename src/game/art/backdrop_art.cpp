/*
 * Paints the rooms behind the game as vector pictures, from a theme and a palette of wall, lower
 * band and floor colours. BackdropPicture picks the palette and hands it to one room painter;
 * BackdropOrnament uses the same palette for a separate window or bunch of balloons. Later paint
 * covers earlier paint, so the painters work from back to front, and the order of their calls
 * matters. Random details come from fixed seeds.
 */
#include "game/art/backdrop_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/art/art_kit.h"

namespace hh::game::art {
namespace {

// Past the edges of the tallest and widest screens the camera may show.
constexpr float kL = -10, kR = 10, kB = -10, kT = 10;
// These two heights divide a room: upper wall above kLowerTop, lower band between them, floor
// below kFloorTop.
constexpr float kFloorTop = kBackdropFloorTop, kLowerTop = kBackdropLowerTop;

// Takes two opposite corners, where Path::Rect takes a corner and a size.
Path Box(glm::vec2 min, glm::vec2 max) {
  return Path().Rect(min, max - min);
}

// The same scatter on every run: rooms never change between plays.
struct Scatter {
  uint32_t state;
  float Next(float lo, float hi) {
    // Unsigned arithmetic wraps by definition, so a seed gives the same sequence each time.
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly and give a fraction from 0 to just under 1. A fraction
    // of 0.5 between 0.05 and 0.1 yields 0.075.
    return lo + (hi - lo) * float(state >> 8) / float(1u << 24);
  }
};

void Wall(Picture& p, const BackdropPalette& pal, float bottom) {
  p.Fill(Box({kL, bottom}, {kR, kT}),
         Paint::Linear({0, 6}, Shade(pal.wall, -0.05f), {0, bottom}, Shade(pal.wall, 0.08f)));
}

// A rail where the lower wall meets the upper, so the two read as one room.
void Rail(Picture& p, const BackdropPalette& pal, float y) {
  // Reaches to both sides of `y`, so it hides the seam between the two walls and must be drawn
  // after them.
  p.Fill(Box({kL, y - 0.07f}, {kR, y + 0.15f}), Shade(pal.wall, 0.6f));
  Path edges;
  for (float e : {y - 0.07f, y + 0.15f}) edges.MoveTo({kL, e}).LineTo({kR, e});
  StrokeStyle s = Outline(0.03f, Shade(pal.lower, -0.22f));
  s.cap = LineCap::Butt;
  p.Stroke(std::move(edges), s);
}

void Skirting(Picture& p, Color board) {
  // A faint dark strip below the board reads as its shadow. It lies on the floor, so the floor has
  // to be painted before this is called.
  p.Fill(Box({kL, kFloorTop - 0.14f}, {kR, kFloorTop - 0.02f}), Color(0, 0, 0, 0.07f));
  p.Fill(Box({kL, kFloorTop - 0.02f}, {kR, kFloorTop + 0.22f}), board);
}

void Window(Picture& p, const BackdropPalette& pal, glm::vec2 c) {
  const Color frame = Shade(pal.wall, 0.55f), edge = Shade(pal.wall, -0.22f);
  p.FillAndStroke(RoundRect(c - glm::vec2(1.2f, 1.15f), {2.4f, 2.3f}, 0.12f), frame, Outline(0.035f, edge));
  // Inset by 0.18 on each side, which leaves that much of the frame showing.
  p.Fill(Box(c - glm::vec2(1.02f, 0.97f), c + glm::vec2(1.02f, 0.97f)),
         Paint::Linear(c + glm::vec2(0, 1), Color::Hex(0x8fcff0), c - glm::vec2(0, 1), Color::Hex(0xb9e3f7)));
  p.Fill(Poly({c + glm::vec2(-0.9f, 0.2f), c + glm::vec2(-0.3f, 0.95f), c + glm::vec2(0.05f, 0.95f),
               c + glm::vec2(-0.9f, -0.25f)}),
         Color(1, 1, 1, 0.3f));
  // The bars come after the glass and its glare, so they divide both into four panes.
  p.Fill(Box(c - glm::vec2(0.05f, 0.97f), c + glm::vec2(0.05f, 0.97f)), frame);
  p.Fill(Box(c - glm::vec2(1.02f, 0.05f), c + glm::vec2(1.02f, 0.05f)), frame);
  p.FillAndStroke(RoundRect(c + glm::vec2(-1.4f, -1.32f), {2.8f, 0.22f}, 0.08f), Shade(pal.wall, 0.65f),
                  Outline(0.035f, edge));
  // A little plant on the sill.
  const glm::vec2 pot = c + glm::vec2(0.75f, -1.1f);
  // Three leaves fanned out: at 35 degrees the shift is 0.22 * sin(35), about 0.13. They reach
  // down to 0.18 above the pot's base, and the pot, 0.24 tall and drawn next, hides their ends.
  for (float a : {-35.0f, 0.0f, 35.0f})
    p.FillAndStroke(Ellipse(pot + glm::vec2(0.22f * std::sin(glm::radians(a)), 0.38f), {0.08f, 0.2f}),
                    Color::Hex(0x8fcf8a), Outline(0.025f, edge));
  p.FillAndStroke(Poly({pot + glm::vec2(-0.16f, 0.24f), pot + glm::vec2(0.16f, 0.24f),
                        pot + glm::vec2(0.11f, 0), pot + glm::vec2(-0.11f, 0)}),
                  Color::Hex(0xeba98f), Outline(0.025f, edge));
}

void Balloons(Picture& p, const BackdropPalette& pal) {
  const Color edge = Shade(pal.wall, -0.35f);
  const glm::vec2 knot{0, -1.15f};
  // x and y are the balloon's centre; z is its index into kColours and must stay below that
  // array's size.
  constexpr std::array<glm::vec3, 3> kBalloons = {glm::vec3(-0.55f, 0.35f, 0), glm::vec3(0.1f, 0.7f, 1),
                                                  glm::vec3(0.6f, 0.2f, 2)};
  constexpr std::array<Color, 3> kColours = {Color::Hex(0xff8a98), Color::Hex(0xffd36e),
                                             Color::Hex(0x6fd3c8)};
  Path strings;
  // Each string ends 0.5 below its balloon's centre, where the small tie is drawn, and all of them
  // start at the one knot. They are stroked first, so the balloons cover any string that passes
  // behind.
  for (const glm::vec3& b : kBalloons) strings.MoveTo(knot).QuadTo({b.x * 0.3f, -0.4f}, {b.x, b.y - 0.5f});
  p.Stroke(std::move(strings), Outline(0.025f, edge));
  for (const glm::vec3& b : kBalloons) {
    const Color c = kColours[size_t(b.z)];
    p.FillAndStroke(Ellipse({b.x, b.y}, {0.36f, 0.45f}), c, Outline(0.03f, Shade(c, -0.35f)));
    p.Fill(Ellipse({b.x - 0.12f, b.y + 0.17f}, {0.07f, 0.12f}), Color(1, 1, 1, 0.5f));
    // The tip of the tie reaches 0.02 into the balloon, whose lower edge is at 0.45, so no gap
    // shows.
    p.Fill(Poly({{b.x - 0.07f, b.y - 0.5f}, {b.x + 0.07f, b.y - 0.5f}, {b.x, b.y - 0.43f}}), Shade(c, -0.2f));
  }
}

void Bathroom(Picture& p, const BackdropPalette& pal) {
  Wall(p, pal, kLowerTop);
  Path stripes;
  // Half of each unit is striped. The thin white lets the wall's gradient show through.
  for (float x = kL + 0.1f; x < kR; x += 1.0f) stripes.Rect({x, kLowerTop}, {0.5f, kT - kLowerTop});
  p.Fill(std::move(stripes), Color(1, 1, 1, 0.1f));

  p.Fill(Box({kL, kFloorTop}, {kR, kLowerTop}), pal.lower);
  Path grout;
  constexpr float kTile = 0.75f;
  // Rows are counted down from the rail, so a tile that does not fit whole is cut at the floor.
  for (float y = kLowerTop - kTile; y > kFloorTop; y -= kTile) grout.MoveTo({kL, y}).LineTo({kR, y});
  // Starts at a whole multiple of the tile width, floor(10 / 0.75) = 13 tiles or -9.75, so one
  // joint falls exactly on x = 0.
  for (float x = -std::floor(-kL / kTile) * kTile; x < kR; x += kTile)
    grout.MoveTo({x, kFloorTop}).LineTo({x, kLowerTop});
  // Dark grout: a white hint line must never pass for one.
  StrokeStyle g = Outline(0.04f, Shade(pal.lower, -0.12f));
  g.cap = LineCap::Butt;
  p.Stroke(std::move(grout), g);
  Rail(p, pal, kLowerTop);

  p.Fill(Box({kL, kB}, {kR, kFloorTop}), pal.floor);
  Path checks;
  constexpr float kCheck = 0.7f;
  int row = 0;
  // `y` is the lower edge of a row, so the loop runs one check past kB to cover the bottom. Odd
  // rows shift by one check, which makes the chequered pattern.
  for (float y = kFloorTop - kCheck; y > kB - kCheck; y -= kCheck, ++row)
    for (float x = kL + float(row % 2) * kCheck; x < kR; x += 2 * kCheck)
      checks.Rect({x, y}, {kCheck, kCheck});
  p.Fill(std::move(checks), Shade(pal.floor, -0.1f));
  Skirting(p, Shade(pal.lower, 0.55f));
}

void Pennant(Picture& p, glm::vec2 top, Color c) {
  // `top` is the middle of the upper edge, the point that touches the string; the flag hangs 0.34
  // below it.
  p.FillAndStroke(Poly({top + glm::vec2(-0.15f, 0), top + glm::vec2(0.15f, 0), top + glm::vec2(0, -0.34f)}),
                  c, Outline(0.02f, Shade(c, -0.35f)));
}

void Party(Picture& p, const BackdropPalette& pal) {
  Wall(p, pal, kLowerTop);
  constexpr std::array<Color, 4> kConfetti = {Color::Hex(0xffffff, 0.5f), Color::Hex(0xffe08a, 0.6f),
                                              Color::Hex(0xffb3d1, 0.6f), Color::Hex(0xa8f0d8, 0.6f)};
  // One generator serves all the colours. Restarting it for each would put their dots on the same
  // spots.
  Scatter scatter{7};
  for (const Color& colour : kConfetti) {
    Path dots;
    for (int i = 0; i < 28; ++i)
      dots.Circle({scatter.Next(-6, 6), scatter.Next(kLowerTop + 0.3f, 8)}, scatter.Next(0.05f, 0.1f));
    p.Fill(std::move(dots), colour);
  }

  // Bunting swagged along the rail: the top of the room belongs to the menu bar and the signs.
  std::vector<std::pair<glm::vec2, Color>> flags;
  constexpr std::array<Color, 4> kFlags = {Color::Hex(0xff8a98), Color::Hex(0xffd36e), Color::Hex(0x6fd3c8),
                                           Color::Hex(0x8fb4f7)};
  constexpr float kSwag = 1.8f, kPin = kLowerTop - 0.02f;
  // The string and flags are worked out here but painted only after the lower wall and rail, which
  // would cover them.
  Path string;
  int flag = 0;
  for (float x = -9; x < 9; x += kSwag) {
    // A quadratic curve sags half as far as its control point, so the string hangs 0.25 below the
    // pins in the middle.
    const glm::vec2 a{x, kPin}, ctrl{x + kSwag / 2, kPin - 0.5f}, b{x + kSwag, kPin};
    string.MoveTo(a).QuadTo(ctrl, b);
    // Evaluates the same curve as the string, so the flags hang on it: at 0.4 that is 2 * 0.6 *
    // 0.4 * 0.5 = 0.24 below the pins. If the curve changes, this formula has to follow.
    for (float t : {0.2f, 0.4f, 0.6f, 0.8f})
      flags.push_back(
          {(1 - t) * (1 - t) * a + 2 * (1 - t) * t * ctrl + t * t * b, kFlags[size_t(flag++) % 4]});
  }
  p.Fill(Box({kL, kFloorTop}, {kR, kLowerTop}), pal.lower);
  Path stripes;
  for (float x = kL; x < kR; x += 0.7f) stripes.Rect({x, kFloorTop}, {0.35f, kLowerTop - kFloorTop});
  p.Fill(std::move(stripes), Shade(pal.lower, 0.12f));
  Rail(p, pal, kLowerTop);
  p.Stroke(std::move(string), Outline(0.025f, Shade(pal.lower, -0.4f)));
  for (const auto& [top, colour] : flags) Pennant(p, top, colour);

  p.Fill(Box({kL, kB}, {kR, kFloorTop}), pal.floor);
  Path planks;
  int row = 0;
  for (float y = kFloorTop - 0.4f; y > kB; y -= 0.4f, ++row) {
    planks.MoveTo({kL, y}).LineTo({kR, y});
    // Joints lie 2.7 apart and shift by a third of that per row, so they line up again only every
    // third row. Each runs from its row's line up to the one above.
    for (float x = kL + float(row % 3) * 0.9f; x < kR; x += 2.7f) planks.MoveTo({x, y}).LineTo({x, y + 0.4f});
  }
  StrokeStyle s = Outline(0.03f, Shade(pal.floor, -0.22f));
  s.cap = LineCap::Butt;
  p.Stroke(std::move(planks), s);
  Skirting(p, Shade(pal.lower, 0.5f));
}

void Cloud(Picture& p, glm::vec2 c, float size) {
  // The puffs share one path and one fill; filled separately, the translucent circles would show
  // brighter where they overlap.
  Path puffs;
  for (glm::vec3 b : {glm::vec3(-0.5f, 0, 0.35f), glm::vec3(0, 0.15f, 0.48f), glm::vec3(0.5f, 0, 0.34f),
                      glm::vec3(0.15f, -0.1f, 0.36f)})
    puffs.Circle(c + size * glm::vec2(b.x, b.y), size * b.z);
  p.Fill(std::move(puffs), Color(1, 1, 1, 0.6f));
}

void Garden(Picture& p, const BackdropPalette& pal) {
  Wall(p, pal, kLowerTop);
  Cloud(p, {-2.6f, 2.6f}, 1.0f);
  Cloud(p, {2.7f, 4.5f}, 0.8f);
  Cloud(p, {1.2f, 0.6f}, 0.7f);
  // Hills go over the clouds and end on the line where the lawn begins. The curves stay below
  // their control points: the left hill is about 1.08 high at its middle, not 1.6.
  p.Fill(Path()
             .MoveTo({kL, kLowerTop})
             .LineTo({-6, kLowerTop + 0.6f})
             .QuadTo({-3, kLowerTop + 1.6f}, {0, kLowerTop + 0.5f})
             .QuadTo({3, kLowerTop + 1.3f}, {6, kLowerTop + 0.5f})
             .LineTo({kR, kLowerTop})
             .Close(),
         Shade(pal.lower, 0.3f));

  p.Fill(Box({kL, kFloorTop}, {kR, kLowerTop}), pal.lower);
  Path mown;
  for (float x = kL; x < kR; x += 1.2f) mown.Rect({x, kFloorTop}, {0.6f, kLowerTop - kFloorTop});
  p.Fill(std::move(mown), Color(1, 1, 1, 0.06f));

  // A picket fence along the far edge of the lawn.
  const Color cream = Color::Hex(0xecdcbc), edge = Shade(pal.lower, -0.35f);
  Path fence;
  // Pickets are 0.34 wide and repeat every 0.6, so 0.26 of background shows between them. Their
  // feet stand 0.45 below the lawn's far edge, which is why the lawn is painted earlier.
  for (float x = kL + 0.1f; x < kR; x += 0.6f)
    fence.MoveTo({x, kLowerTop - 0.45f})
        .LineTo({x + 0.34f, kLowerTop - 0.45f})
        .LineTo({x + 0.34f, kLowerTop + 0.95f})
        .LineTo({x + 0.17f, kLowerTop + 1.15f})
        .LineTo({x, kLowerTop + 0.95f})
        .Close();
  // The two crossbars join the pickets' path, so the whole fence is filled and outlined in one go.
  for (float y : {kLowerTop - 0.2f, kLowerTop + 0.6f}) fence.Rect({kL, y}, {kR - kL, 0.14f});
  p.FillAndStroke(std::move(fence), cream, Outline(0.03f, edge));

  Scatter scatter{11};
  Path tufts;
  for (int i = 0; i < 46; ++i) {
    // Braces evaluate from left to right, so x takes the first number and y the second. The upper
    // limit keeps the tufts below the pickets' feet.
    const glm::vec2 c{scatter.Next(-6, 6), scatter.Next(kFloorTop + 0.3f, kLowerTop - 0.7f)};
    // Three blades from one root: the first two make a single bent line through `c`, the third
    // starts there anew.
    tufts.MoveTo(c + glm::vec2(-0.09f, 0.13f)).LineTo(c).LineTo(c + glm::vec2(0.02f, 0.17f));
    tufts.MoveTo(c).LineTo(c + glm::vec2(0.11f, 0.12f));
  }
  p.Stroke(std::move(tufts), Outline(0.03f, Shade(pal.lower, -0.18f)));
  constexpr std::array<Color, 3> kPetals = {Color::Hex(0xffffff, 0.85f), Color::Hex(0xffe27a, 0.85f),
                                            Color::Hex(0xffb7d5, 0.85f)};
  // Flowers continue the sequence the tufts began, so changing the number of tufts also moves
  // every flower.
  for (const Color& colour : kPetals) {
    Path flowers;
    for (int i = 0; i < 10; ++i)
      flowers.Circle({scatter.Next(-6, 6), scatter.Next(kFloorTop + 0.3f, kLowerTop - 0.6f)}, 0.07f);
    p.Fill(std::move(flowers), colour);
  }

  // Stepping stones along the bottom.
  p.Fill(Box({kL, kB}, {kR, kFloorTop}), pal.floor);
  Path stones;
  int row = 0;
  // `y` starts each row: stones are 0.5 tall in steps of 0.62, leaving 0.12 between rows, and 0.82
  // wide in steps of 0.9, leaving 0.08. Odd rows shift by half a step, like brickwork.
  for (float y = kFloorTop - 0.15f; y > kB; y -= 0.62f, ++row)
    for (float x = kL + float(row % 2) * 0.45f; x < kR; x += 0.9f)
      stones.RoundedRect({x + 0.04f, y - 0.52f}, {0.82f, 0.5f}, 0.16f);
  p.Fill(std::move(stones), Shade(pal.floor, 0.12f));
  // A darker edge on the lawn where it meets the path, painted last so that it lies over both the
  // lawn and the flowers.
  p.Fill(Path()
             .MoveTo({kL, kFloorTop})
             .LineTo({kR, kFloorTop})
             .LineTo({kR, kFloorTop + 0.16f})
             .LineTo({kL, kFloorTop + 0.16f})
             .Close(),
         Shade(pal.lower, -0.15f));
}

}  // namespace

// `variant` matters only for the bathroom; the other themes have one palette each and ignore it.
BackdropPalette BackdropPaletteOf(BackdropTheme theme, int variant) {
  switch (theme) {
    case BackdropTheme::Party:
      return {Color::Hex(0xbfa3ee), Color::Hex(0xa98ae3), Color::Hex(0xd6a06c)};
    case BackdropTheme::Garden:
      return {Color::Hex(0x9cd8f4), Color::Hex(0xa3d982), Color::Hex(0xcdbd9c)};
    case BackdropTheme::Bathroom:
      break;
  }
  // Mint, sky, butter and heather: each pale enough for the white hint, deep enough for the lines.
  constexpr std::array<BackdropPalette, kBathroomVariants> kBathrooms = {{
      {Color::Hex(0x9dd5c4), Color::Hex(0x8ccdbc), Color::Hex(0xc9d6de)},
      {Color::Hex(0x9cc8ec), Color::Hex(0x8bbde5), Color::Hex(0xe3cfa9)},
      {Color::Hex(0xe8d88f), Color::Hex(0xe0ca7c), Color::Hex(0xbfd0da)},
      {Color::Hex(0xc2b8e0), Color::Hex(0xb2a6da), Color::Hex(0xd9d2c4)},
  }};
  // Accepts any number, negative ones too. In C++ the remainder keeps the sign, so with four
  // variants -1 gives -1, then 3 after adding four; 5 gives 1.
  const int v = ((variant % kBathroomVariants) + kBathroomVariants) % kBathroomVariants;
  return kBathrooms[size_t(v)];
}

// Drawn around the origin, so whoever uses it chooses its place. The garden has no ornament and
// gets a picture with nothing in it.
Picture BackdropOrnament(BackdropTheme theme, int variant) {
  const BackdropPalette pal = BackdropPaletteOf(theme, variant);
  Picture p("BackdropOrnament");
  if (theme == BackdropTheme::Bathroom) Window(p, pal, {0, 0});
  if (theme == BackdropTheme::Party) Balloons(p, pal);
  return p;
}

// The ornament is not part of this picture. The scenery spans fixed coordinates from -10 to 10
// both ways.
Picture BackdropPicture(BackdropTheme theme, int variant) {
  const BackdropPalette pal = BackdropPaletteOf(theme, variant);
  Picture p("Backdrop");
  switch (theme) {
    case BackdropTheme::Bathroom:
      Bathroom(p, pal);
      break;
    case BackdropTheme::Party:
      Party(p, pal);
      break;
    case BackdropTheme::Garden:
      Garden(p, pal);
      break;
  }
  return p;
}

}  // namespace hh::game::art
