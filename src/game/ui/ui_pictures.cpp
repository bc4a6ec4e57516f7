/*
 * Draws the game's icons, coin and stars as vector shapes and registers each finished picture
 * under a name. Each one is built the same way: make paths, fill or stroke them in order from back
 * to front, then hand the result to PictureRegistry. The names are the only link to the users: the
 * win menu asks for "UI/Star" or "UI/IconHome" as plain strings, so a name changed here must
 * change there too.
 */
#include <cmath>

#include "engine/render/picture.h"
#include "engine/render/picture_registry.h"
#include "game/ui/ui_kit.h"

namespace hh::game::ui {
namespace {

constexpr float kPi = 3.14159265f;

StrokeStyle Line(Color c, float width) {
  StrokeStyle s;
  s.paint = c;
  s.width = width;
  return s;
}

// Icons are drawn white in a 100x100 box centred on the origin; buttons tint them.
void Icons() {
  const Color w = Color::White();
  {
    Picture p("UI/IconHome");
    Path roof;
    const glm::vec2 pts[] = {{-42, 2},  {0, 40},    {42, 2},    {30, 2},    {30, -38}, {10, -38},
                             {10, -12}, {-10, -12}, {-10, -38}, {-30, -38}, {-30, 2}};
    roof.Polygon(pts);
    PictureRegistry::Register(p.name(), Picture(p.Fill(roof, w)));
  }
  {
    Picture p("UI/IconReplay");
    Path arc;
    // The ring runs from 63 degrees round to 360, which leaves a gap at the upper right. The arrow
    // head below is placed in that gap.
    arc.Arc({0, 0}, 30, kPi * 0.35f, kPi * 2.0f);
    p.Stroke(arc, Line(w, 13));
    Path head;
    const glm::vec2 tri[] = {{16, 40}, {34, 12}, {46, 36}};
    head.Polygon(tri);
    PictureRegistry::Register(p.name(), Picture(p.Fill(head, w)));
  }
  {
    Picture p("UI/IconNext");
    Path arrow;
    const glm::vec2 pts[] = {{-36, -12}, {4, -12}, {4, -32}, {40, 0}, {4, 32}, {4, 12}, {-36, 12}};
    arrow.Polygon(pts);
    PictureRegistry::Register(p.name(), Picture(p.Fill(arrow, w)));
  }
  {
    Picture p("UI/IconSkip");
    Path a, b;
    const glm::vec2 t1[] = {{-40, -30}, {0, 0}, {-40, 30}};
    const glm::vec2 t2[] = {{-2, -30}, {38, 0}, {-2, 30}};
    a.Polygon(t1);
    b.Polygon(t2);
    p.Fill(a, w).Fill(b, w);
    Path bar;
    // The arguments are the lower left corner and the size: the bar spans x 36 to 45 and y -30 to
    // 30, the same height as the two triangles.
    bar.RoundedRect({36, -30}, {9, 60}, 3);
    PictureRegistry::Register(p.name(), Picture(p.Fill(bar, w)));
  }
  {
    Picture p("UI/IconHint");
    Path bulb;
    bulb.Circle({0, 10}, 26);
    p.Fill(bulb, w);
    Path base;
    base.RoundedRect({-13, -36}, {26, 22}, 5);
    p.Fill(base, w);
    Path shine;
    shine.Arc({0, 10}, 15, kPi * 0.6f, kPi * 1.0f);
    PictureRegistry::Register(p.name(), Picture(p.Stroke(shine, Line(Color::Hex(0xFFC928), 6))));
  }
  {
    Picture p("UI/IconGear");
    Path teeth;
    // Eight teeth, 45 degrees apart. d points outwards and n is d turned by a quarter turn, so a
    // tooth is 18 wide at radius 26 and 14 wide at radius 42. For i = 0 the corners are (26, -9),
    // (42, -7), (42, 7) and (26, 9). The inner corners lie within the radius 30 disc added
    // afterwards, so no gap shows at the root.
    for (int i = 0; i < 8; ++i) {
      const float a = float(i) * kPi / 4;
      const glm::vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
      const glm::vec2 q[] = {d * 26.0f - n * 9.0f, d * 42.0f - n * 7.0f, d * 42.0f + n * 7.0f,
                             d * 26.0f + n * 9.0f};
      teeth.Polygon(q);
    }
    teeth.Circle({0, 0}, 30);
    p.Fill(teeth, w);
    Path hole;
    hole.Circle({0, 0}, 12);
    // The hole is not cut out: a disc of 35% black is painted over the white, so it must come
    // after the gear.
    PictureRegistry::Register(p.name(), Picture(p.Fill(hole, Color::Hex(0x000000, 0.35f))));
  }
  {
    Picture p("UI/IconClose");
    Path x;
    // The second MoveTo starts a new line, so the two diagonals are not joined at their ends.
    x.MoveTo({-26, -26}).LineTo({26, 26}).MoveTo({-26, 26}).LineTo({26, -26});
    PictureRegistry::Register(p.name(), Picture(p.Stroke(x, Line(w, 14))));
  }
  {
    Picture p("UI/IconPlay");
    Path tri;
    const glm::vec2 pts[] = {{-24, -34}, {36, 0}, {-24, 34}};
    tri.Polygon(pts);
    PictureRegistry::Register(p.name(), Picture(p.Fill(tri, w)));
  }
  {
    Picture p("UI/IconVideo");
    Path body;
    body.RoundedRect({-42, -24}, {56, 48}, 10);
    Path lens;
    // The body ends at x = 14 and the lens starts at 18; the gap of 4 keeps the two readable as
    // separate parts.
    const glm::vec2 pts[] = {{18, -6}, {42, -22}, {42, 22}, {18, 6}};
    lens.Polygon(pts);
    PictureRegistry::Register(p.name(), Picture(p.Fill(body, w).Fill(lens, w)));
  }
  {
    Picture p("UI/IconMusic");
    Path stem;
    stem.MoveTo({-14, -26}).LineTo({-14, 34}).LineTo({30, 42}).LineTo({30, -16});
    p.Stroke(stem, Line(w, 9));
    Path notes;
    // The ellipses are centred so that they cover both open ends of the stem line.
    notes.Ellipse({-24, -28}, {14, 11}).Ellipse({20, -18}, {14, 11});
    PictureRegistry::Register(p.name(), Picture(p.Fill(notes, w)));
  }
  {
    Picture p("UI/IconSound");
    Path box;
    const glm::vec2 pts[] = {{-40, -14}, {-20, -14}, {4, -36}, {4, 36}, {-20, 14}, {-40, 14}};
    box.Polygon(pts);
    p.Fill(box, w);
    Path waves;
    waves.Arc({4, 0}, 18, -kPi / 4, kPi / 4).MoveTo({0, 0});
    Path waves2;
    waves2.Arc({4, 0}, 32, -kPi / 4, kPi / 4);
    PictureRegistry::Register(p.name(), Picture(p.Stroke(waves, Line(w, 7)).Stroke(waves2, Line(w, 7))));
  }
  {
    Picture p("UI/IconVibrate");
    Path phone;
    phone.RoundedRect({-16, -34}, {32, 68}, 7);
    p.Fill(phone, w);
    Path buzz;
    buzz.MoveTo({-28, -18}).LineTo({-34, -6}).LineTo({-26, 6}).LineTo({-32, 18});
    // The left zigzag with its x values negated; change both together to keep the icon
    // symmetrical.
    buzz.MoveTo({28, -18}).LineTo({34, -6}).LineTo({26, 6}).LineTo({32, 18});
    PictureRegistry::Register(p.name(), Picture(p.Stroke(buzz, Line(w, 6))));
  }
  {
    Picture p("UI/IconLock");
    Path shackle;
    // The half ring ends at y = 6, just below the body's top edge at y = 8, so the body, painted
    // later, covers its ends.
    shackle.Arc({0, 6}, 18, 0, kPi);
    p.Stroke(shackle, Line(w, 9));
    Path body;
    body.RoundedRect({-28, -34}, {56, 42}, 8);
    PictureRegistry::Register(p.name(), Picture(p.Fill(body, w)));
  }
  {
    Picture p("UI/IconCheck");
    Path tick;
    tick.MoveTo({-30, 0}).LineTo({-8, -22}).LineTo({32, 24});
    PictureRegistry::Register(p.name(), Picture(p.Stroke(tick, Line(w, 14))));
  }
  {
    Picture p("UI/IconShirt");
    Path shirt;
    const glm::vec2 pts[] = {{-20, 36}, {-44, 22}, {-34, 2}, {-24, 8}, {-24, -38}, {24, -38},
                             {24, 8},   {34, 2},   {44, 22}, {20, 36}, {8, 28},    {-8, 28}};
    shirt.Polygon(pts);
    PictureRegistry::Register(p.name(), Picture(p.Fill(shirt, w)));
  }
  {
    Picture p("UI/IconBrush");
    Path handle;
    const glm::vec2 pts[] = {{30, 40}, {40, 30}, {2, -6}, {-8, 4}};
    handle.Polygon(pts);
    Path tip;
    // The bristles start and finish on the two lower corners of the handle, (-8, 4) and (2, -6),
    // so the shapes meet without a gap.
    tip.MoveTo({-8, 4})
        .CubicTo({-30, 8}, {-26, -28}, {-42, -40})
        .CubicTo({-18, -36}, {6, -26}, {2, -6})
        .Close();
    PictureRegistry::Register(p.name(), Picture(p.Fill(handle, w).Fill(tip, w)));
  }
  {
    Picture p("UI/IconSofa");
    Path sofa;
    // The seat reaches up to y = 10 and the back starts at y = 4, so they overlap and read as one
    // piece.
    sofa.RoundedRect({-44, -20}, {88, 30}, 10).RoundedRect({-34, 4}, {68, 30}, 10);
    sofa.Rect({-38, -34}, {8, 14}).Rect({30, -34}, {8, 14});
    PictureRegistry::Register(p.name(), Picture(p.Fill(sofa, w)));
  }
}

// Painted from back to front: the darker disc of radius 48 shows as a rim 10 wide round the
// brighter one of radius 38.
void Coin() {
  Picture p("UI/Coin");
  Path outer;
  outer.Circle({0, 0}, 48);
  p.Fill(outer, Color::Hex(0xE9A11B));
  Path inner;
  inner.Circle({0, 0}, 38);
  p.Fill(inner, Color::Hex(0xFFD43B));
  Path mark;
  mark.RoundedRect({-7, -22}, {14, 44}, 6);
  p.Fill(mark, Color::Hex(0xE9A11B));
  Path shine;
  shine.Arc({0, 0}, 30, kPi * 0.55f, kPi * 0.95f);
  PictureRegistry::Register(p.name(), Picture(p.Stroke(shine, Line(Color(1, 1, 1, 0.7f), 6))));
}

void Star() {
  // Both stars share one outline and differ only in colours, so one can replace the other without
  // shifting.
  for (bool filled : {true, false}) {
    Picture p(filled ? "UI/Star" : "UI/StarEmpty");
    Path star;
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 10; ++i) {
      // Ten corners, 36 degrees apart, starting straight up and switching between radius 48 and
      // 21. Corner 0 is the tip at (0, 48) and corner 1 the notch near (-12, 17).
      const float a = kPi / 2 + float(i) * kPi / 5;
      const float r = i % 2 == 0 ? 48.0f : 21.0f;
      pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    star.Polygon(pts);
    StrokeStyle edge = Line(filled ? Color::Hex(0xE9A11B) : Color::Hex(0x9C8F80), 6);
    PictureRegistry::Register(
        p.name(), Picture(p.FillAndStroke(star, filled ? Color::Hex(0xFFD43B) : Color::Hex(0xD8CFC4), edge)));
  }
}

}  // namespace

void RegisterPictures() {
  Icons();
  Coin();
  Star();
}

}  // namespace hh::game::ui
