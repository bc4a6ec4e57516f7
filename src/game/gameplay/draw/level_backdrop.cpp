/*
 * Chooses and hangs the picture behind a level, working from the level's resource path and the
 * places of its pieces. The folder part of the path picks the theme, and for bathrooms the level
 * number picks the variant. Add creates the backdrop, then asks OrnamentSpot for a place that no
 * piece covers. That test compares plain upright rectangles: Pieces turns everything the level
 * holds into Areas, rounded up where a shape is turned or moves.
 */
#include "game/gameplay/draw/level_backdrop.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/picture_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "game/gameplay/draw/draw_order.h"
#include "game/gameplay/draw/level_data.h"

namespace hh::game {
namespace {

// The part before the first slash: "LevelPet/Level3" gives "LevelPet". A path without a slash
// gives an empty string, which ThemeFor treats as a bathroom.
std::string Folder(const std::string& resourcePath) {
  const size_t slash = resourcePath.find('/');
  return slash == std::string::npos ? "" : resourcePath.substr(0, slash);
}

// Level number of "Folder/Level<N>", 0 when the path is not one.
int Number(const std::string& resourcePath) {
  const size_t at = resourcePath.rfind("/Level");
  // The last "/Level" must also be the first slash, so deeper paths such as "A/B/Level3" count as
  // having no number.
  if (at == std::string::npos || resourcePath.find('/') != at) return 0;
  const std::string digits = resourcePath.substr(at + 6);
  // At most six digits, which keeps the atoi below within the range of an int.
  if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return std::atoi(digits.c_str());
}

// An upright rectangle in level units. The comparisons are strict, so two areas that merely share
// an edge do not overlap.
struct Area {
  glm::vec2 min, max;
  bool Overlaps(const Area& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  bool Contains(glm::vec2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
};

Area Around(glm::vec2 c, glm::vec2 size) {
  return {c - size * 0.5f, c + size * 0.5f};
}

// Loose bounds: a turned box counts as wide as its diagonal.
Area Around(const LevelShape& s) {
  switch (s.kind) {
    case LevelShape::Kind::Circle:
      return Around(s.position, glm::vec2(2 * s.radius));
    case LevelShape::Kind::Box:
      return Around(s.position, s.rotation == 0 ? s.size : glm::vec2(glm::length(s.size)));
    case LevelShape::Kind::Polygon: {
      float r = 0;
      // The farthest point from the shape's position sets the radius, so the square holds the
      // polygon however it is turned.
      for (glm::vec2 p : s.points) r = std::max(r, glm::length(p));
      return Around(s.position, glm::vec2(2 * r));
    }
  }
  return {};
}

// The smallest area holding both, including the space between them. Pieces uses it for things that
// travel, so their whole way is kept clear.
Area Joined(const Area& a, const Area& b) {
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

std::vector<Area> Pieces(const LevelData& level) {
  std::vector<Area> out;
  // The same size as LevelBuilder's kCharacterWidth and kCharacterHeight; change them together.
  for (const auto& c : level.characters) out.push_back(Around(c.position, {0.8f, 1.4f}));
  for (const auto& t : level.toilets) {
    Area a = Around(t.position, t.size);
    a.max.y += 0.8f;  // the sign above it
    out.push_back(a);
  }
  for (const LevelShape& s : level.blockers) out.push_back(Around(s));
  for (const LevelShape& s : level.traps) out.push_back(Around(s));
  for (const auto& g : level.gold) out.push_back(Around(g.position, glm::vec2(2 * g.radius)));
  // A square on the longer side at both ends of the drive: a 1 by 2 car takes 2 by 2 at its start
  // and at its target.
  for (const auto& c : level.cars)
    out.push_back(Joined(Around(c.position, glm::vec2(std::max(c.size.x, c.size.y))),
                         Around(c.targetPos, glm::vec2(std::max(c.size.x, c.size.y)))));
  for (const auto& s : level.switches) {
    out.push_back(Around(s.position, s.size));
    // A copy of the door moved to its open place, so both positions and the way between them count
    // as taken.
    LevelShape open = s.door;
    open.position = s.doorTargetPos;
    out.push_back(Joined(Around(s.door), Around(open)));
  }
  for (const auto& m : level.monsters) out.push_back(Around(m.position, glm::vec2(2 * m.radius)));
  return out;
}

}  // namespace

art::BackdropTheme LevelBackdrop::ThemeFor(const std::string& resourcePath) {
  const std::string folder = Folder(resourcePath);
  if (folder == "LevelBonus") return art::BackdropTheme::Party;
  if (folder == "LevelPet") return art::BackdropTheme::Garden;
  return art::BackdropTheme::Bathroom;
}

int LevelBackdrop::VariantFor(const std::string& resourcePath) {
  if (ThemeFor(resourcePath) != art::BackdropTheme::Bathroom) return 0;
  const int n = Number(resourcePath);
  // Five levels share a variant: levels 1 to 5 give 0, levels 6 to 10 give 1, and the remainder
  // wraps round after the last variant. A path without a usable number gets variant 0.
  return n > 0 ? ((n - 1) / 5) % art::kBathroomVariants : 0;
}

// Tries the spots in order and takes the first free one. `spot` is written only on success, so a
// caller must check the result before using it.
bool LevelBackdrop::OrnamentSpot(const LevelData& level, glm::vec2& spot) {
  // Middle of the wall first, then the sides, then lower: between the tiles and the goals' row.
  static constexpr glm::vec2 kSpots[] = {{0, 1.2f}, {-1.3f, 1.2f}, {1.3f, 1.2f}, {-2.6f, 1.2f}, {2.6f, 1.2f},
                                         {0, 0.2f}, {-1.3f, 0.2f}, {1.3f, 0.2f}, {-2.6f, 0.2f}, {2.6f, 0.2f}};
  const std::vector<Area> pieces = Pieces(level);
  for (glm::vec2 c : kSpots) {
    // The extra 0.5 leaves a margin of 0.25 on each side of the ornament.
    const Area here = Around(c, art::kBackdropOrnamentSize + glm::vec2(0.5f));
    if (std::none_of(pieces.begin(), pieces.end(), [&](const Area& a) { return a.Overlaps(here); })) {
      spot = c;
      return true;
    }
  }
  return false;
}

Object* LevelBackdrop::Add(Object* levelRoot, const LevelData& level, const std::string& resourcePath) {
  // The same test the level's pieces use to choose between art and plain shapes.
  if (!levelRoot || !PictureRegistry::Has("Pickup/Gold")) return nullptr;
  const art::BackdropTheme theme = ThemeFor(resourcePath);
  const int variant = VariantFor(resourcePath);
  Object* o = levelRoot->CreateChild("Backdrop");
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = PictureRegistry::Find(art::BackdropPictureName(theme, variant));
  r->sortingOrder = DrawOrder::kBackdrop;
  glm::vec2 spot;
  const std::string ornamentName = art::BackdropOrnamentName(theme, variant);
  auto ornament = ornamentName.empty() ? nullptr : PictureRegistry::Find(ornamentName);
  // A theme without an ornament name, or a name without a picture, leaves the pointer null, and no
  // spot is searched for.
  if (ornament && OrnamentSpot(level, spot)) {
    Object* hung = o->CreateChild("Ornament");
    hung->SetLocalPosition({spot, 0});
    auto* h = hung->AddComponent<SpriteRenderer>();
    h->sprite = std::move(ornament);
    h->sortingOrder = DrawOrder::kOrnament;
  }
  return o;
}

}  // namespace hh::game
