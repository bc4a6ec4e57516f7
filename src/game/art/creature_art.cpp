/*
 * Builds the pets, monsters and toilets out of simple shapes and files each part in
 * PictureRegistry under a path-like name. RegisterCreatureArt runs the builders: one call per row
 * of a look table or per monster colour, plus one call for the pictures that a whole group shares.
 * Within a picture the shapes are painted in the order they are added, so that order decides what
 * covers what. The builders pass nothing to one another and can run in any order. ToiletPalettes
 * reads the same table as the toilet builder, so exported colours and drawn colours stay in step.
 */
#include "game/art/creature_art.h"

#include <cmath>
#include <string>

#include "engine/render/picture_registry.h"
#include "game/art/art_kit.h"
#include "game/art/character_art.h"

namespace hh::game::art {
namespace {

// Takes the picture by value so that callers can move theirs in; the moved-from local must not be
// used afterwards.
void Register(const std::string& name, Picture p) {
  PictureRegistry::Register(name, std::move(p));
}

// --- pets: five species, a boy and a girl of each; they face left -----------------------------------

struct PetLook {
  // Serves as part of the picture name and as the key PetParts compares to pick ears and tail. A
  // species with no branch there gets the dog's tail and the bear's round ears.
  const char* species;
  // The belly colour also paints the muzzle, the bunny's tail and the tip of the fox's tail. The
  // ear colour fills the inside of an ear, except on the dog, whose whole ear has it.
  Color fur, belly, ear;
};

const PetLook kPets[] = {
    {"Dog", Color::Hex(0xc98a4b), Color::Hex(0xf6e2c6), Color::Hex(0x7a4a25)},
    {"Cat", Color::Hex(0x9aa3b5), Color::Hex(0xeef0f5), Color::Hex(0xf4a6b8)},
    {"Bunny", Color::Hex(0xf4f1ec), Color::Hex(0xffffff), Color::Hex(0xf7a8c0)},
    {"Bear", Color::Hex(0x8b5a3c), Color::Hex(0xd9a77a), Color::Hex(0x5e3a24)},
    {"Fox", Color::Hex(0xef7a2a), Color::Hex(0xfff4e6), Color::Hex(0x3a2b45)},
};

// Every species registers the same five part names, and only the shapes behind them differ. For
// the Dog row with girl set the prefix is "Pet/DogF", giving "Pet/DogF/Body" and so on.
void PetParts(const PetLook& l, bool girl) {
  const std::string prefix = std::string("Pet/") + l.species + (girl ? "F" : "M");
  // Only the fur differs between boy and girl; belly and ear colours come straight from the row
  // for both.
  const Color fur = girl ? Shade(l.fur, 0.18f) : l.fur;
  const std::string sp = l.species;
  {
    Picture body;
    Inked(body, Ellipse({0, 0}, {0.4f, 0.24f}), fur);
    body.Fill(Ellipse({-0.06f, -0.08f}, {0.24f, 0.12f}), l.belly);
    Register(prefix + "/Body", std::move(body));
  }
  for (bool back : {false, true}) {
    Picture leg;
    // The leg hangs from the origin down to y -0.2, so its top end is the point it is placed by. A
    // girl's back leg is shaded twice, first by 0.18 as fur and then by -0.18.
    Inked(leg, Capsule({0, 0}, {0, -0.2f}, 0.11f), back ? Shade(fur, -0.18f) : fur);
    Register(prefix + (back ? "/LegB" : "/Leg"), std::move(leg));
  }
  {
    Picture tail;
    if (sp == "Bunny" || sp == "Bear") {
      Inked(tail, Circle({0.04f, 0.02f}, sp == "Bunny" ? 0.1f : 0.07f), sp == "Bunny" ? l.belly : fur);
    } else if (sp == "Fox") {
      // A bushy brush with a white tip.
      Inked(tail, Ellipse({0.16f, 0.12f}, {0.2f, 0.11f}), fur);
      tail.Fill(Ellipse({0.3f, 0.17f}, {0.07f, 0.06f}), l.belly);
    } else if (sp == "Cat") {
      // The same curve is stroked twice, wide and then narrow in fur colour. The 0.04 difference
      // in width stays visible as the tail's rim, so the wide stroke has to come first and both
      // paths must stay identical.
      tail.Stroke(Path().MoveTo({0, 0}).QuadTo({0.25f, 0.05f}, {0.22f, 0.35f}), Outline(0.11f));
      tail.Stroke(Path().MoveTo({0, 0}).QuadTo({0.25f, 0.05f}, {0.22f, 0.35f}), Outline(0.07f, fur));
    } else {
      // The dog's tail, and the fallback for a species not named above.
      Inked(tail, Capsule({0, 0}, {0.16f, 0.22f}, 0.1f), fur);
    }
    Register(prefix + "/Tail", std::move(tail));
  }
  {
    Picture head;
    // Ears behind the head.
    if (sp == "Dog") {
      // A single ear at the back of the head. Its inner points, such as (0.14, 0.02), lie within
      // the head's radius of 0.24 and vanish once the head is painted.
      Inked(head, Blob({{0.12f, 0.24f}, {0.26f, 0.2f}, {0.24f, -0.06f}, {0.14f, 0.02f}}), l.ear);
    } else if (sp == "Fox") {
      Inked(head, Poly({{-0.22f, 0.12f}, {-0.2f, 0.46f}, {-0.02f, 0.22f}}), fur);
      Inked(head, Poly({{0.04f, 0.22f}, {0.18f, 0.46f}, {0.22f, 0.1f}}), fur);
      // Only the front ear gets the inner colour; the rear one stays plain fur. The cat, bunny and
      // bear follow the same rule.
      head.Fill(Poly({{-0.185f, 0.2f}, {-0.18f, 0.38f}, {-0.07f, 0.23f}}), l.ear);
    } else if (sp == "Cat") {
      Inked(head, Poly({{-0.2f, 0.16f}, {-0.18f, 0.42f}, {-0.02f, 0.24f}}), fur);
      Inked(head, Poly({{0.04f, 0.24f}, {0.16f, 0.42f}, {0.2f, 0.14f}}), fur);
      head.Fill(Poly({{-0.16f, 0.22f}, {-0.155f, 0.35f}, {-0.07f, 0.25f}}), l.ear);
    } else if (sp == "Bunny") {
      Inked(head, Ellipse({-0.08f, 0.42f}, {0.07f, 0.22f}), fur);
      Inked(head, Ellipse({0.08f, 0.4f}, {0.07f, 0.21f}), fur);
      head.Fill(Ellipse({-0.08f, 0.42f}, {0.035f, 0.15f}), l.ear);
    } else {
      Inked(head, Circle({-0.16f, 0.2f}, 0.08f), fur);
      Inked(head, Circle({0.14f, 0.2f}, 0.08f), fur);
      head.Fill(Circle({-0.16f, 0.2f}, 0.04f), l.ear);
    }
    // Has to come after the ears, whose lower ends it hides, and before the muzzle. The circle is
    // the same for all species, centred on the origin.
    Inked(head, Circle({0, 0}, 0.24f), fur);
    // Muzzle towards the front (-x).
    head.Fill(Ellipse({-0.1f, -0.08f}, {0.12f, 0.08f}), l.belly);
    // The nose overlaps the muzzle's upper front edge, so it is painted after it.
    head.Fill(Ellipse({-0.17f, -0.04f}, {0.04f, 0.03f}), kInk);
    // Whiskers run from x -0.12 to -0.3, beyond the head's radius of 0.24, so their tips stick out
    // past the face.
    if (sp == "Cat")
      for (float dy : {-0.06f, -0.1f})
        head.Stroke(Path().MoveTo({-0.12f, dy}).LineTo({-0.3f, dy - 0.01f}), Outline(0.012f));
    Register(prefix + "/Head", std::move(head));
  }
}

// Pictures with no species in their names. One set of faces can serve every pet because PetParts
// gives all heads the same circle; changing that circle means checking the eyes and mouths here.
void PetShared() {
  {
    Picture face;
    face.Fill(Ellipse({-0.1f, 0.05f}, {0.03f, 0.04f}), kInk);
    face.Fill(Ellipse({0.04f, 0.05f}, {0.03f, 0.04f}), kInk);
    // Each glint sits 0.01 right of and 0.015 above its eye's centre, and must follow the eyes to
    // stay visible.
    face.Fill(Circle({-0.09f, 0.065f}, 0.01f), Color::White());
    face.Fill(Circle({0.05f, 0.065f}, 0.01f), Color::White());
    face.Stroke(Path().MoveTo({-0.14f, -0.12f}).QuadTo({-0.1f, -0.15f}, {-0.06f, -0.12f}), Outline(0.018f));
    Register("Pet/Face", std::move(face));
  }
  {
    Picture face;
    // Happy eyes are arches: the ends lie at y 0.04 and the control point at 0.09, so the curve
    // peaks halfway, at 0.065.
    for (float x : {-0.1f, 0.04f})
      face.Stroke(Path().MoveTo({x - 0.035f, 0.04f}).QuadTo({x, 0.09f}, {x + 0.035f, 0.04f}),
                  Outline(0.022f));
    Inked(face, Path().MoveTo({-0.15f, -0.11f}).QuadTo({-0.1f, -0.2f}, {-0.05f, -0.11f}).Close(),
          Color::Hex(0xf06292), 0.015f);
    Register("Pet/FaceHappy", std::move(face));
  }
  {
    Picture face;
    for (float x : {-0.1f, 0.04f})
      face.Stroke(Path().MoveTo({x - 0.03f, 0.05f}).LineTo({x + 0.03f, 0.05f}), Outline(0.02f));
    // The same mouth as in "Pet/Face", so a blink changes only the eyes. Edit both curves
    // together.
    face.Stroke(Path().MoveTo({-0.14f, -0.12f}).QuadTo({-0.1f, -0.15f}, {-0.06f, -0.12f}), Outline(0.018f));
    Register("Pet/FaceBlink", std::move(face));
  }
  {
    // "m": the urgent drop over the head, gone once the pet is home.
    Picture drop;
    Path d;
    // Four curves trace the drop clockwise from its tip, the left half mirroring the right. The
    // last one ends on the starting point, so Close adds no visible edge.
    d.MoveTo({0, 0.14f});
    d.CubicTo({0.04f, 0.06f}, {0.09f, 0.02f}, {0.09f, -0.03f});
    d.CubicTo({0.09f, -0.09f}, {0.04f, -0.12f}, {0, -0.12f});
    d.CubicTo({-0.04f, -0.12f}, {-0.09f, -0.09f}, {-0.09f, -0.03f});
    d.CubicTo({-0.09f, 0.02f}, {-0.04f, 0.06f}, {0, 0.14f});
    d.Close();
    Inked(drop, d, Color::Hex(0x5cc8ff), 0.025f);
    drop.Fill(Ellipse({-0.03f, -0.03f}, {0.018f, 0.03f}), Color(1, 1, 1, 0.8f));
    Register("Pet/Drop", std::move(drop));
  }
  {
    Picture bubble;
    Inked(bubble, Circle({0, 0}, 0.13f), Color::White(), 0.025f);
    bubble.Text("!", {0, -0.01f}, TextStyle{0.2f, kInk, TextAlign::Center, TextBaseline::Middle, true});
    Register("Pet/Bubble", std::move(bubble));
  }
  {
    Picture heart;
    Inked(heart, Heart({0, 0}, 0.34f), Color::Hex(0xff4d79), 0.03f);
    heart.Fill(Ellipse({-0.07f, 0.05f}, {0.03f, 0.02f}), Color(1, 1, 1, 0.7f));
    Register("Pet/Heart", std::move(heart));
  }
  {
    Picture collar;
    collar.Stroke(Path().MoveTo({-0.06f, -0.2f}).QuadTo({0.06f, -0.26f}, {0.18f, -0.16f}), Outline(0.06f));
    // Laid over the wider stroke of the same curve, leaving a rim on both sides as on the cat's
    // tail.
    collar.Stroke(Path().MoveTo({-0.06f, -0.2f}).QuadTo({0.06f, -0.26f}, {0.18f, -0.16f}),
                  Outline(0.035f, Color::Hex(0x3d8bfd)));
    Inked(collar, Circle({0.05f, -0.27f}, 0.04f), Color::Hex(0xffd23f), 0.02f);
    Register("Pet/Collar", std::move(collar));
  }
  {
    Picture bow;
    // The knot: both loops have a corner here, and the circle painted last covers the place where
    // they meet.
    const glm::vec2 c{0.12f, 0.2f};
    Inked(bow, Poly({c, c + glm::vec2(-0.1f, 0.07f), c + glm::vec2(-0.1f, -0.07f)}), Color::Hex(0xff3d7f),
          0.02f);
    Inked(bow, Poly({c, c + glm::vec2(0.1f, 0.07f), c + glm::vec2(0.1f, -0.07f)}), Color::Hex(0xff3d7f),
          0.02f);
    Inked(bow, Circle(c, 0.03f), Color::Hex(0xd6336c), 0.015f);
    Register("Pet/Bow", std::move(bow));
  }
  // What each pet set shows over its head on arriving home (the "heart" slot's other pictures).
  {
    Picture star;
    Inked(star, Star({0, 0}, 0.2f, 0.09f), Color::Hex(0xffd23f), 0.025f);
    Register("Pet/Star", std::move(star));
  }
  {
    Picture note;
    Inked(note, Ellipse({-0.06f, -0.1f}, {0.07f, 0.05f}), Color::Hex(0x7c5cff), 0.02f);
    // Stem and flag are one path. It starts at x 0, just inside the note head, whose right edge is
    // at 0.01, so no gap shows.
    note.Stroke(Path().MoveTo({0.0f, -0.1f}).LineTo({0.0f, 0.16f}).LineTo({0.11f, 0.1f}), Outline(0.035f));
    Register("Pet/Note", std::move(note));
  }
  {
    Picture flower;
    for (int i = 0; i < 5; ++i) {
      // Petals stand 72 degrees apart. Neighbouring centres are about 0.106 apart, less than two
      // radii of 0.07, so each petal overlaps the one before; the yellow centre goes on last.
      const float a = float(i) * 2 * 3.14159265f / 5;
      Inked(flower, Circle({0.09f * std::cos(a), 0.09f * std::sin(a)}, 0.07f), Color::Hex(0xff8fb1), 0.018f);
    }
    Inked(flower, Circle({0, 0}, 0.055f), Color::Hex(0xffd23f), 0.018f);
    Register("Pet/Flower", std::move(flower));
  }
  {
    Picture bone;
    for (float x : {-0.13f, 0.13f})
      for (float y : {-0.045f, 0.045f}) Inked(bone, Circle({x, y}, 0.055f), Color::Hex(0xfff8ea), 0.018f);
    // The bar spans x -0.13 to 0.13, ending at the knobs' centres, and is painted last to cover
    // their inner outlines.
    Inked(bone, RoundRect({-0.13f, -0.04f}, {0.26f, 0.08f}, 0.03f), Color::Hex(0xfff8ea), 0.018f);
    Register("Pet/Bone", std::move(bone));
  }
  // Registered without shapes, so this name finds a picture that draws nothing.
  Register("Pet/None", Picture());
}

// --- monsters: round, one big eye, little horns ------------------------------------------------------

void MonsterParts(const char* name, Color body) {
  // "Blue" gives "Monster/Blue/Body", "/Foot" and "/FootB". Horns, belly and feet are shades of
  // the one body colour.
  const std::string prefix = std::string("Monster/") + name;
  Picture b;
  // The horns start at y 0.74, below the body's top points at 0.84, so painting the body
  // afterwards hides their roots.
  Inked(b, Poly({{-0.2f, 0.74f}, {-0.28f, 0.98f}, {-0.08f, 0.8f}}), Shade(body, 0.5f));
  Inked(b, Poly({{0.2f, 0.74f}, {0.28f, 0.98f}, {0.08f, 0.8f}}), Shade(body, 0.5f));
  Inked(b,
        Blob({{-0.42f, 0.1f},
              {-0.44f, 0.5f},
              {-0.2f, 0.84f},
              {0.2f, 0.84f},
              {0.44f, 0.5f},
              {0.42f, 0.1f},
              {0.0f, 0.0f}}),
        body);
  // The belly reaches up to y 0.35 and the mouth lies between 0.22 and 0.3, so the belly must be
  // painted first.
  b.Fill(Ellipse({0, 0.22f}, {0.24f, 0.13f}), Shade(body, 0.35f));
  // Teeth in a wide grin.
  Path mouth;
  mouth.MoveTo({-0.2f, 0.3f});
  mouth.QuadTo({0, 0.14f}, {0.2f, 0.3f});
  // Closing draws the straight upper lip at y 0.3; the lower lip sags to 0.22 in the middle.
  mouth.Close();
  Inked(b, mouth, Color::Hex(0x5a1f3a), 0.025f);
  b.Fill(Poly({{-0.12f, 0.285f}, {-0.07f, 0.285f}, {-0.095f, 0.23f}}), Color::White());
  b.Fill(Poly({{0.07f, 0.285f}, {0.12f, 0.285f}, {0.095f, 0.23f}}), Color::White());
  Register(prefix + "/Body", std::move(b));
  for (bool back : {false, true}) {
    Picture f;
    Inked(f, Ellipse({0, 0.05f}, {0.13f, 0.07f}), back ? Shade(body, -0.3f) : Shade(body, -0.15f));
    Register(prefix + (back ? "/FootB" : "/Foot"), std::move(f));
  }
}

// The eye is kept out of the body picture, so the open and closed versions can be exchanged.
// Neither uses the body colour, which lets one pair serve all the monsters.
void MonsterShared() {
  Picture eye;
  Inked(eye, Circle({0, 0}, 0.17f), Color::White(), 0.03f);
  eye.Fill(Circle({-0.03f, -0.01f}, 0.085f), kInk);
  // Lies wholly inside the pupil: the centres are 0.05 apart, and with its radius of 0.03 that
  // makes 0.08, under the pupil's 0.085.
  eye.Fill(Circle({-0.0f, 0.03f}, 0.03f), Color::White());
  Register("Monster/Eye", std::move(eye));
  Picture blink;
  blink.Stroke(Path().MoveTo({-0.15f, 0}).QuadTo({0, -0.06f}, {0.15f, 0}), Outline(0.035f));
  Register("Monster/EyeBlink", std::move(blink));
}

// --- toilets: six models on one rig -----------------------------------------------------------------

struct ToiletLook {
  // The accent paints only the flush lever; the seat colour also paints the lid and the strip on
  // the tank.
  Color body, seat, accent;
  int deco;  // 0 none, 1 stars, 2 heart, 3 crown, 4 leaf, 5 flower
};

// A row's position is the toilet's number in picture names and in ToiletPalettes, so reordering
// rows gives existing numbers another look.
const ToiletLook kToilets[] = {
    {Color::Hex(0xfdfdfd), Color::Hex(0xe6eef5), Color::Hex(0x9fb3c8), 0},
    {Color::Hex(0x8fd3ff), Color::Hex(0x5cb8f2), Color::Hex(0x2c7fc4), 1},
    {Color::Hex(0xffc2dd), Color::Hex(0xff94c2), Color::Hex(0xd6336c), 2},
    {Color::Hex(0xffd95a), Color::Hex(0xf2b705), Color::Hex(0xb7791f), 3},
    {Color::Hex(0xd9a066), Color::Hex(0xa8693a), Color::Hex(0x6b4226), 4},
    {Color::Hex(0xb8f0c8), Color::Hex(0x6fd08c), Color::Hex(0x2f9e5b), 5},
};

void ToiletParts(int i, const ToiletLook& l) {
  const std::string prefix = "Toilet/" + std::to_string(i);
  {
    // Tank: bone at (0.18, 0.1); drawn around its origin.
    Picture tank;
    Inked(tank, RoundRect({-0.3f, -0.1f}, {0.5f, 0.72f}, 0.1f), l.body);
    tank.Fill(RoundRect({-0.22f, 0.44f}, {0.34f, 0.08f}, 0.04f), l.seat);
    // Spans x -0.42 to -0.2, so it sticks out 0.12 beyond the tank's left edge at -0.3.
    Inked(tank, RoundRect({-0.42f, 0.52f}, {0.22f, 0.07f}, 0.035f), l.accent, 0.025f);  // flush lever
    Register(prefix + "/Tank", std::move(tank));
  }
  {
    // Lid leaning on the tank.
    Picture lid;
    Inked(lid, RoundRect({-0.16f, -0.34f}, {0.14f, 0.62f}, 0.07f), l.seat);
    Register(prefix + "/Lid", std::move(lid));
  }
  {
    // Bowl: its bone sits on the floor (y -0.8 of the toilet).
    Picture bowl;
    // The foot rises to y 0.34, a little above the bowl's underside at 0.3, so the bowl painted
    // next hides the joint.
    Inked(bowl, Poly({{-0.18f, 0}, {0.2f, 0}, {0.16f, 0.34f}, {-0.1f, 0.34f}}), Shade(l.body, -0.06f));
    Path b;
    b.MoveTo({-0.55f, 0.72f});
    b.LineTo({0.32f, 0.72f});
    b.QuadTo({0.3f, 0.3f}, {0.0f, 0.3f});
    b.QuadTo({-0.45f, 0.3f}, {-0.55f, 0.72f});
    b.Close();
    Inked(bowl, b, l.body);
    // Covers y 0.7 to 0.79, hiding the bowl's straight top edge at 0.72.
    Inked(bowl, RoundRect({-0.6f, 0.7f}, {0.96f, 0.09f}, 0.045f), l.seat);
    bowl.Fill(Ellipse({-0.12f, 0.5f}, {0.12f, 0.05f}), Color(1, 1, 1, 0.55f));
    Register(prefix + "/Bowl", std::move(bowl));
  }
  {
    Picture deco;
    // Close to the middle of the tank's rectangle, which is (-0.05, 0.26) in the tank's own
    // coordinates.
    const glm::vec2 c{-0.05f, 0.24f};
    switch (l.deco) {
      case 1:
        Inked(deco, Star(c, 0.1f, 0.045f), Color::Hex(0xffffff), 0.02f);
        break;
      case 2:
        Inked(deco, Heart(c, 0.2f), Color::Hex(0xff4d79), 0.02f);
        break;
      case 3:
        Inked(deco,
              Poly({c + glm::vec2(-0.11f, -0.06f), c + glm::vec2(-0.13f, 0.08f), c + glm::vec2(-0.05f, 0.01f),
                    c + glm::vec2(0, 0.1f), c + glm::vec2(0.05f, 0.01f), c + glm::vec2(0.13f, 0.08f),
                    c + glm::vec2(0.11f, -0.06f)}),
              Color::Hex(0xfff3b0), 0.02f);
        break;
      case 4:
        Inked(deco, Blob({c + glm::vec2(-0.1f, -0.06f), c + glm::vec2(0, 0.1f), c + glm::vec2(0.1f, -0.06f)}),
              Color::Hex(0x7cc36a), 0.02f);
        break;
      case 5:
        for (int k = 0; k < 5; ++k) {
          // The added 90 degrees points the first petal straight up; the next stands at 162.
          const float a = glm::radians(72.0f * float(k) + 90);
          Inked(deco, Circle(c + 0.055f * glm::vec2(std::cos(a), std::sin(a)), 0.04f), Color::Hex(0xffffff),
                0.015f);
        }
        deco.Fill(Circle(c, 0.035f), Color::Hex(0xffd23f));
        break;
      default:
        break;
    }
    // Registered even when the model has no decoration, so every toilet offers the same four parts
    // to the shared rig.
    Register(prefix + "/Deco", std::move(deco));
  }
}

}  // namespace

// Entries follow the order of kToilets, so entry 3 holds the colours of "Toilet/3". It needs no
// registration beforehand, as it reads only the table.
std::vector<RolePalette> ToiletPalettes() {
  std::vector<RolePalette> out;
  for (const ToiletLook& l : kToilets) out.push_back({{{"body", l.body}, {"seat", l.seat}, {"accent", l.accent}}});
  return out;
}

void RegisterCreatureArt() {
  for (const PetLook& l : kPets) {
    PetParts(l, false);
    PetParts(l, true);
  }
  PetShared();
  MonsterParts("Blue", Color::Hex(0x4c8dff));
  MonsterParts("Green", Color::Hex(0x52c468));
  MonsterParts("Orange", Color::Hex(0xff9a3c));
  MonsterShared();
  // The index goes along with the row because it becomes the toilet's number in the names.
  for (int i = 0; i < int(std::size(kToilets)); ++i) ToiletParts(i, kToilets[i]);
}

}  // namespace hh::game::art
