/*
 * Builds the people as separate vector parts, each drawn around its own joint, and registers them
 * by name for a rig to put together. Two fixed tables hold one Look per skin; RegisterLook turns a
 * row into twelve pictures such as "Male/0/Head", while three faces are shared by every skin. The
 * same tables give the skin counts and palettes, so a new row reaches all of them at once.
 * Characters look towards +x, and y points up.
 */
#include "game/art/character_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/picture_registry.h"
#include "game/art/art_kit.h"

namespace hh::game::art {
namespace {

// The style picks both the front and the back hair. Ponytail, Bob and Buns share one fringe and
// differ only behind the head.
enum class Hair { Short, Spiky, Quiff, Curly, Ponytail, Bob, Buns };
enum class Acc { None, Cap, Headband, Glasses, Crown, BowTie, Bow, Flower };

// Rows fill this by position: six colours, the hair style, the accessory, then the dress. The
// colours share one type, so swapping two fields would still compile and quietly recolour every
// skin.
struct Look {
  Color skin, hair, shirt, trim, pants, shoes;
  Hair style;
  Acc acc;
  bool dress = false;
};

constexpr Color kLight = Color::Hex(0xffd9b8), kTan = Color::Hex(0xe8b48a), kBrown = Color::Hex(0xb97a4f),
                kDark = Color::Hex(0x7f4f33);

// Eight men and four women, each readable by colour and by silhouette (hair and hats).
const std::vector<Look>& MaleLooks() {
  // The row number becomes part of the picture names, so new looks go at the end: a row put in the
  // middle would shift the art behind every later name.
  static const std::vector<Look> looks = {
      {kLight, Color::Hex(0x6b4226), Color::Hex(0x3d8bfd), Color::Hex(0xffffff), Color::Hex(0x2f3e6e),
       Color::Hex(0x5a3a22), Hair::Short, Acc::None},
      {kTan, Color::Hex(0x262626), Color::Hex(0xf04e45), Color::Hex(0xffffff), Color::Hex(0x30303a),
       Color::Hex(0xffffff), Hair::Spiky, Acc::Headband},
      {kBrown, Color::Hex(0x3b2a1e), Color::Hex(0x3fbf6f), Color::Hex(0xe9f7ee), Color::Hex(0xc9a26b),
       Color::Hex(0x6d4c33), Hair::Short, Acc::Cap},
      {kLight, Color::Hex(0xf2c94c), Color::Hex(0x8e5bd9), Color::Hex(0x2a2340), Color::Hex(0x3b3b4f),
       Color::Hex(0x1f1f2a), Hair::Quiff, Acc::Glasses},
      {kDark, Color::Hex(0x1c1410), Color::Hex(0xffffff), Color::Hex(0xe23d5b), Color::Hex(0x6e7582),
       Color::Hex(0x2a2a2a), Hair::Curly, Acc::BowTie},
      {kTan, Color::Hex(0xa0522d), Color::Hex(0xffb72b), Color::Hex(0xd6336c), Color::Hex(0x6a3fb0),
       Color::Hex(0x4a2a7a), Hair::Short, Acc::Crown},
      // Past the first-start six: the skins a player wins or unlocks.
      {kDark, Color::Hex(0xe8692c), Color::Hex(0x17b3a3), Color::Hex(0xffe66d), Color::Hex(0x264653),
       Color::Hex(0xf4a261), Hair::Curly, Acc::Headband},
      {kLight, Color::Hex(0xf5d76e), Color::Hex(0xff6fa8), Color::Hex(0x3a2b45), Color::Hex(0x2b2d42),
       Color::Hex(0xef476f), Hair::Spiky, Acc::Glasses},
  };
  return looks;
}

// These rows all wear a dress, which hides the trousers colour from the drawing; that field
// repeats the skin colour, and CharacterPalettes reports it as "pants".
const std::vector<Look>& FemaleLooks() {
  static const std::vector<Look> looks = {
      {kLight, Color::Hex(0x8a4b2a), Color::Hex(0xff7eb6), Color::Hex(0xffffff), kLight, Color::Hex(0xd6336c),
       Hair::Ponytail, Acc::Bow, true},
      {kTan, Color::Hex(0x1f1a24), Color::Hex(0x22b8b0), Color::Hex(0xfff3b0), kTan, Color::Hex(0x136f6a),
       Hair::Bob, Acc::Flower, true},
      {kDark, Color::Hex(0xd9622b), Color::Hex(0xffa53d), Color::Hex(0xfff1de), kDark, Color::Hex(0x8a3b12),
       Hair::Buns, Acc::None, true},
      {kLight, Color::Hex(0xf6d365), Color::Hex(0x9b5de5), Color::Hex(0xffd6ff), kLight, Color::Hex(0x5a189a),
       Hair::Ponytail, Acc::Crown, true},
  };
  return looks;
}

void Register(const std::string& name, Picture p) {
  PictureRegistry::Register(name, std::move(p));
}

// Leg: from the hip joint down, shoe at the bottom, toe forward (+x).
Picture Leg(const Look& l, bool back) {
  Picture p;
  // The far limb is darkened so that it stays apart from the near one when the two cross.
  const Color pants = back ? Shade(l.pants, -0.15f) : l.pants;
  const Color shoes = back ? Shade(l.shoes, -0.15f) : l.shoes;
  if (l.dress) {
    // Under a dress the leg is bare and thinner, 0.12 against 0.17 for a trouser leg.
    Inked(p, Capsule({0, 0}, {0, -0.46f}, 0.12f), back ? Shade(l.skin, -0.12f) : l.skin);
  } else {
    Inked(p, Capsule({0, 0}, {0, -0.44f}, 0.17f), pants);
  }
  // Drawn last to cover the end of the leg. It runs from x -0.08 to 0.14, so more of it lies in
  // front of the ankle than behind.
  Inked(p, RoundRect({-0.08f, -0.56f}, {0.22f, 0.11f}, 0.05f), shoes);
  return p;
}

// Arm: from the shoulder down to the hand. The long one reaches up to the rope.
Picture Arm(const Look& l, bool back, float length) {
  Picture p;
  const Color sleeve = back ? Shade(l.shirt, -0.15f) : l.shirt;
  const Color skin = back ? Shade(l.skin, -0.12f) : l.skin;
  // Order matters: the bare arm goes down first, the sleeve then covers its top 0.14, and the hand
  // closes the lower end. With length 0.34 the hand's centre is at y -0.37, with 0.5 at -0.53.
  Inked(p, Capsule({0, 0}, {0, -length}, 0.11f), skin);
  Inked(p, Capsule({0, 0}, {0, -0.14f}, 0.14f), sleeve);
  Inked(p, Circle({0, -length - 0.03f}, 0.07f), skin);
  return p;
}

// Torso: from the hip up to the neck (0.42).
Picture Torso(const Look& l) {
  Picture p;
  if (l.dress) {
    // Starts at the neck, flares to the hem at y -0.2, below the hip joint, and comes back up the
    // other side. The hem sags a little in the middle, to about -0.23.
    Path dress;
    dress.MoveTo({-0.15f, 0.42f});
    dress.LineTo({0.15f, 0.42f});
    dress.QuadTo({0.2f, 0.2f}, {0.3f, -0.2f});
    dress.QuadTo({0, -0.26f}, {-0.3f, -0.2f});
    dress.QuadTo({-0.2f, 0.2f}, {-0.15f, 0.42f});
    dress.Close();
    Inked(p, dress, l.shirt);
    // A band at the waist and a trim at the hem.
    p.Fill(RoundRect({-0.17f, 0.12f}, {0.34f, 0.06f}, 0.03f), l.trim);
    p.Stroke(Path().MoveTo({-0.26f, -0.14f}).QuadTo({0, -0.2f}, {0.26f, -0.14f}), Outline(0.04f, l.trim));
    // Returns here so that the trouser strip and the collar below are left to the shirt.
    return p;
  }
  Inked(p, RoundRect({-0.19f, -0.06f}, {0.38f, 0.5f}, 0.13f), l.shirt);
  // A strip of trouser colour over the shirt's lower end, up to y 0.06, where the ink line after
  // it marks the waist.
  p.Fill(RoundRect({-0.17f, -0.04f}, {0.34f, 0.1f}, 0.04f), l.pants);
  p.Stroke(Path().MoveTo({-0.17f, 0.06f}).LineTo({0.17f, 0.06f}), Outline(0.03f));
  // Collar.
  p.Fill(Poly({{-0.08f, 0.42f}, {0.08f, 0.42f}, {0, 0.33f}}), l.trim);
  return p;
}

// Head: skin and ear, drawn from the neck; the face and hair are separate slots.
Picture Head(const Look& l) {
  Picture p;
  // The centre is 0.3 up with radius 0.31, which puts the chin at the origin, the neck joint, and
  // the top of the skull at y 0.61. Hair and accessories are placed against this circle.
  Inked(p, Circle({0.02f, 0.3f}, 0.31f), l.skin);
  Inked(p, Ellipse({-0.1f, 0.27f}, {0.06f, 0.075f}), Shade(l.skin, -0.06f), 0.03f);
  return p;
}

// Holds features only and no skin fill, so one face fits every skin colour. When both flags are
// set, happy decides the shape of the eyes; the mouth depends on happy alone.
Picture Face(bool happy, bool blink) {
  Picture p;
  // Both eyes sit right of the head's centre at x 0.02, which turns the face towards +x.
  const glm::vec2 eyes[2] = {{0.1f, 0.33f}, {0.24f, 0.33f}};
  for (glm::vec2 e : eyes) {
    if (happy || blink) {
      Path arc;
      arc.MoveTo(e + glm::vec2(-0.04f, happy ? -0.01f : 0.0f));
      // The control point sets the bend: above the ends for a smiling eye that arches up, slightly
      // below them for a closed lid.
      arc.QuadTo(e + glm::vec2(0, happy ? 0.05f : -0.02f), e + glm::vec2(0.04f, happy ? -0.01f : 0.0f));
      p.Stroke(arc, Outline(0.03f));
    } else {
      p.Fill(Ellipse(e, {0.032f, 0.045f}), kInk);
      p.Fill(Circle(e + glm::vec2(0.01f, 0.015f), 0.012f), Color::White());
    }
  }
  p.Fill(Ellipse({0.27f, 0.22f}, {0.04f, 0.025f}), Color::Hex(0xff8a8a, 0.6f));
  p.Fill(Ellipse({0.05f, 0.22f}, {0.035f, 0.022f}), Color::Hex(0xff8a8a, 0.6f));
  // The open smile is a closed shape: a nearly flat upper lip, then a deeper curve back to the
  // start.
  if (happy) {
    Path mouth;
    mouth.MoveTo({0.11f, 0.2f});
    mouth.QuadTo({0.18f, 0.19f}, {0.25f, 0.2f});
    mouth.QuadTo({0.18f, 0.08f}, {0.11f, 0.2f});
    mouth.Close();
    Inked(p, mouth, Color::Hex(0xd9455f), 0.025f);
  } else {
    p.Stroke(Path().MoveTo({0.13f, 0.19f}).QuadTo({0.18f, 0.15f}, {0.23f, 0.19f}), Outline(0.028f));
  }
  return p;
}

// The outlines go up over the skull and come back along the hairline. Above the eyes that inner
// edge stays at about y 0.4 or higher, clear of the eyes at 0.33; a lower point there would cover
// them.
Picture HairFront(const Look& l) {
  Picture p;
  const Color c = l.hair;
  switch (l.style) {
    case Hair::Short:
      Inked(p,
            Blob({{-0.27f, 0.35f},
                  {-0.2f, 0.55f},
                  {0.02f, 0.64f},
                  {0.25f, 0.56f},
                  {0.32f, 0.42f},
                  {0.1f, 0.47f},
                  {-0.1f, 0.42f},
                  {-0.2f, 0.25f}}),
            c);
      break;
    case Hair::Spiky:
      Inked(p,
            Poly({{-0.3f, 0.3f},
                  {-0.34f, 0.5f},
                  {-0.2f, 0.52f},
                  {-0.18f, 0.7f},
                  {-0.04f, 0.6f},
                  {0.06f, 0.74f},
                  {0.14f, 0.6f},
                  {0.3f, 0.66f},
                  {0.3f, 0.5f},
                  {0.36f, 0.42f},
                  {0.12f, 0.46f},
                  {-0.08f, 0.4f},
                  {-0.2f, 0.26f}}),
            c);
      break;
    case Hair::Quiff:
      Inked(p,
            Blob({{-0.28f, 0.32f},
                  {-0.24f, 0.56f},
                  {0.02f, 0.64f},
                  {0.22f, 0.72f},
                  {0.4f, 0.66f},
                  {0.3f, 0.5f},
                  {0.1f, 0.47f},
                  {-0.12f, 0.42f},
                  {-0.2f, 0.25f}}),
            c);
      break;
    case Hair::Curly:
      // Each vector packs a circle: x and y are its centre, z its radius. Every circle is inked by
      // itself, so the overlapping outlines read as curls.
      for (glm::vec3 b :
           {glm::vec3(-0.22f, 0.42f, 0.12f), glm::vec3(-0.1f, 0.56f, 0.13f), glm::vec3(0.06f, 0.6f, 0.13f),
            glm::vec3(0.21f, 0.53f, 0.12f), glm::vec3(-0.25f, 0.26f, 0.09f)})
        Inked(p, Circle({b.x, b.y}, b.z), c);
      break;
    case Hair::Ponytail:
    case Hair::Bob:
    case Hair::Buns:
      // One fringe for all three styles; HairBack gives each its own silhouette.
      Inked(p,
            Blob({{-0.28f, 0.3f},
                  {-0.24f, 0.56f},
                  {0.02f, 0.65f},
                  {0.26f, 0.57f},
                  {0.34f, 0.4f},
                  {0.18f, 0.5f},
                  {0.0f, 0.44f},
                  {-0.14f, 0.4f},
                  {-0.2f, 0.2f}}),
            c);
      break;
  }
  return p;
}

// Hair that hangs behind the head and body (women only).
Picture HairBack(const Look& l) {
  // Uses the head's coordinates. The rig has to put this part behind the head, since the shapes
  // cross the face area.
  Picture p;
  switch (l.style) {
    case Hair::Ponytail:
      Inked(p,
            Blob({{-0.2f, 0.5f},
                  {-0.42f, 0.42f},
                  {-0.5f, 0.15f},
                  {-0.4f, -0.05f},
                  {-0.3f, 0.2f},
                  {-0.18f, 0.3f}}),
            l.hair);
      break;
    case Hair::Bob:
      Inked(
          p,
          Blob({{-0.32f, 0.5f}, {0.0f, 0.62f}, {0.3f, 0.45f}, {0.33f, 0.1f}, {0.0f, 0.06f}, {-0.34f, 0.06f}}),
          l.hair);
      break;
    case Hair::Buns:
      // Centred near the top of the skull at 0.61, so about half of each bun shows above the head.
      Inked(p, Circle({-0.2f, 0.62f}, 0.13f), l.hair);
      Inked(p, Circle({0.22f, 0.64f}, 0.13f), l.hair);
      break;
    // Other styles give an empty picture, which is still registered under its name.
    default:
      break;
  }
  return p;
}

// Everything is placed in the head's coordinates except the bow tie, which uses the torso's. Most
// pieces have fixed colours; only the bow tie follows the look's trim.
Picture Accessory(const Look& l) {
  Picture p;
  switch (l.acc) {
    case Acc::None:
      break;
    case Acc::Cap:
      Inked(p, Blob({{-0.28f, 0.42f}, {-0.2f, 0.62f}, {0.05f, 0.68f}, {0.26f, 0.6f}, {0.3f, 0.46f}}),
            Color::Hex(0xff8c1a));
      // The peak reaches x 0.44, past the front of the head at 0.33, and is drawn after the crown
      // of the cap to lie over its edge.
      Inked(p, RoundRect({0.1f, 0.42f}, {0.34f, 0.07f}, 0.035f), Color::Hex(0xe06f00));
      break;
    case Acc::Headband:
      // The band's ends at x -0.29 and 0.33 are exactly the sides of the head circle, 0.02 ± 0.31;
      // a change to the head's radius has to be carried over here.
      Inked(p,
            Path()
                .MoveTo({-0.29f, 0.4f})
                .QuadTo({0.02f, 0.52f}, {0.33f, 0.42f})
                .LineTo({0.33f, 0.34f})
                .QuadTo({0.02f, 0.44f}, {-0.29f, 0.32f})
                .Close(),
            Color::Hex(0xffffff), 0.025f);
      break;
    case Acc::Glasses:
      // The lenses are centred on the eyes that Face draws at x 0.1 and 0.24, so the two have to
      // move together. The strokes after them are the bridge and the arm running back towards the
      // ear.
      p.FillAndStroke(RoundRect({0.04f, 0.28f}, {0.11f, 0.09f}, 0.03f), kInk, Outline(0.02f));
      p.FillAndStroke(RoundRect({0.19f, 0.28f}, {0.11f, 0.09f}, 0.03f), kInk, Outline(0.02f));
      p.Stroke(Path().MoveTo({0.15f, 0.34f}).LineTo({0.19f, 0.34f}), Outline(0.02f));
      p.Stroke(Path().MoveTo({0.04f, 0.34f}).LineTo({-0.08f, 0.36f}), Outline(0.02f));
      p.Fill(Circle({0.08f, 0.345f}, 0.015f), Color(1, 1, 1, 0.8f));
      break;
    case Acc::Crown:
      Inked(p,
            Poly({{-0.17f, 0.58f},
                  {-0.2f, 0.8f},
                  {-0.08f, 0.68f},
                  {0.02f, 0.84f},
                  {0.12f, 0.68f},
                  {0.24f, 0.8f},
                  {0.21f, 0.58f}}),
            Color::Hex(0xffd23f), 0.03f);
      p.Fill(Circle({0.02f, 0.64f}, 0.03f), Color::Hex(0xe23d5b));
      break;
    case Acc::BowTie:
      // Both triangles meet at y 0.36, inside the collar that Torso draws between 0.33 and 0.42.
      Inked(p, Poly({{0, 0.36f}, {-0.1f, 0.41f}, {-0.1f, 0.31f}}), l.trim, 0.025f);
      Inked(p, Poly({{0, 0.36f}, {0.1f, 0.41f}, {0.1f, 0.31f}}), l.trim, 0.025f);
      break;
    case Acc::Bow:
      Inked(p, Poly({{-0.14f, 0.6f}, {-0.3f, 0.7f}, {-0.3f, 0.5f}}), Color::Hex(0xff3d7f), 0.025f);
      Inked(p, Poly({{-0.14f, 0.6f}, {0.02f, 0.7f}, {0.02f, 0.5f}}), Color::Hex(0xff3d7f), 0.025f);
      // The knot comes last to hide the point where the two loops meet.
      Inked(p, Circle({-0.14f, 0.6f}, 0.04f), Color::Hex(0xd6336c), 0.02f);
      break;
    case Acc::Flower:
      for (int i = 0; i < 5; ++i) {
        // Five petals 72 degrees apart on a ring of radius 0.06: petal 1 is centred near (-0.14,
        // 0.64).
        const float a = glm::radians(72.0f * float(i));
        Inked(p, Circle(glm::vec2(-0.16f, 0.58f) + 0.06f * glm::vec2(std::cos(a), std::sin(a)), 0.045f),
              Color::Hex(0xffe066), 0.02f);
      }
      // Drawn after the petals to cover their overlap in the middle.
      p.Fill(Circle({-0.16f, 0.58f}, 0.035f), Color::Hex(0xff8c1a));
      break;
  }
  return p;
}

// Registers the same twelve names for every look, with an empty picture where it has nothing to
// show, so one rig can serve them all. F parts keep the plain colours, B parts are the darker far
// side.
void RegisterLook(const std::string& prefix, const Look& l) {
  Register(prefix + "/LegF", Leg(l, false));
  Register(prefix + "/LegB", Leg(l, true));
  Register(prefix + "/ArmF", Arm(l, false, 0.34f));
  Register(prefix + "/ArmB", Arm(l, true, 0.34f));
  Register(prefix + "/ArmLongF", Arm(l, false, 0.5f));
  Register(prefix + "/ArmLongB", Arm(l, true, 0.5f));
  Register(prefix + "/Torso", Torso(l));
  Register(prefix + "/Head", Head(l));
  Register(prefix + "/Hair", HairFront(l));
  Register(prefix + "/HairBack", HairBack(l));
  // Bow ties sit on the collar, everything else on the head.
  Register(prefix + "/Acc", l.acc == Acc::BowTie ? Picture() : Accessory(l));
  // The counterpart of "Acc": for each look at least one of the two is empty, so an accessory is
  // not drawn in both places.
  Register(prefix + "/Collar", l.acc == Acc::BowTie ? Accessory(l) : Picture());
}

}  // namespace

int MaleSkinCount() {
  return int(MaleLooks().size());
}
int FemaleSkinCount() {
  return int(FemaleLooks().size());
}

// Entries keep the table's order, so entry i holds the colours of "Male/i" or "Female/i". The role
// names are plain strings that whoever reads the palette has to match exactly.
std::vector<RolePalette> CharacterPalettes(bool female) {
  std::vector<RolePalette> out;
  for (const Look& l : female ? FemaleLooks() : MaleLooks())
    out.push_back({{{"skin", l.skin},
                    {"hair", l.hair},
                    {"shirt", l.shirt},
                    {"trim", l.trim},
                    {"pants", l.pants},
                    {"shoes", l.shoes}}});
  return out;
}

void RegisterCharacterArt() {
  // Numbering starts at 0, so the valid names end at MaleSkinCount() - 1.
  for (size_t i = 0; i < MaleLooks().size(); ++i) RegisterLook("Male/" + std::to_string(i), MaleLooks()[i]);
  for (size_t i = 0; i < FemaleLooks().size(); ++i)
    RegisterLook("Female/" + std::to_string(i), FemaleLooks()[i]);
  // The faces go under "Char/" because they belong to no single look.
  Register("Char/Face", Face(false, false));
  Register("Char/FaceBlink", Face(false, true));
  Register("Char/FaceHappy", Face(true, false));
}

}  // namespace hh::game::art
