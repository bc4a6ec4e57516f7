#include "game/gameplay/rope/rope_level_generator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/finger_path.h"
#include "game/gameplay/draw/level_generator.h"
#include "game/gameplay/rope/rope_level_check.h"
#include "game/gameplay/rope/rope_level_file.h"

namespace hh::game {
namespace {

using nlohmann::json;
using Rng = std::mt19937_64;
using Drag = std::vector<glm::vec2>;

float Uniform(Rng& rng, float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(rng);
}
bool Chance(Rng& rng, float p) {
  return Uniform(rng, 0, 1) < p;
}
double Round2(double v) {
  return std::round(v * 100) / 100;
}
json Pt(glm::vec2 p) {
  return json::array({Round2(p.x), Round2(p.y)});
}

// An obstacle as the generator knows it: a box or a circle, for the search's clearances.
struct Block {
  glm::vec2 at;
  glm::vec2 half;  // a circle has half.x == half.y == radius
  bool round;
};

bool Clear(const std::vector<Block>& blocks, glm::vec2 p, float room) {
  for (const Block& b : blocks) {
    if (b.round ? glm::distance(p, b.at) < b.half.x + room
                : std::abs(p.x - b.at.x) < b.half.x + room && std::abs(p.y - b.at.y) < b.half.y + room)
      return false;
  }
  return true;
}

bool DragClear(const std::vector<Block>& blocks, const Drag& drag) {
  for (size_t i = 0; i + 1 < drag.size(); ++i) {
    const int n = std::max(1, int(glm::distance(drag[i], drag[i + 1]) / 0.05f));
    for (int k = 0; k <= n; ++k)
      if (!Clear(blocks, glm::mix(drag[i], drag[i + 1], float(k) / float(n)), 0.3f)) return false;
  }
  for (glm::vec2 p : drag)
    if (p.x < -3.6f || p.x > 3.6f || p.y < -6 || p.y > 5.2f) return false;
  return true;
}

bool Save(const std::string& file, const json& doc) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << LevelFileText(doc);
  return bool(out);
}

// Coins now and then along the winning way: what the rope passes over, the character collects.
void AddCoins(Rng& rng, const std::vector<Block>& blocks, const Drag& d, json& doc) {
  if (!Chance(rng, 0.5f)) return;
  const glm::vec2 p = glm::mix(d[d.size() / 2], d[d.size() / 2 - 1], 0.5f) - glm::vec2(0, 1.5f);
  if (Clear(blocks, p, 0.6f)) doc["gold"] = json::array({{{"position", Pt(p)}}});
}

// The level with the shortest of `drags` that the check wins as its hint (coins along it) and the
// straight pull as its wrong drag; nothing when the straight pull wins already (no rope work, not
// worth a level) or no drag does.
std::optional<json> ProveShortestDrag(Rng& rng, const std::vector<Block>& blocks, std::vector<Drag> drags,
                                      glm::vec2 start, glm::vec2 goal, const std::string& scratch, json doc) {
  std::stable_sort(drags.begin(), drags.end(),
                   [](const Drag& a, const Drag& b) { return PolylineLength(a) < PolylineLength(b); });

  const Drag straight{start, goal};
  doc["hint"] = json::array({Pt(start), Pt(goal)});
  doc["wrong"] = doc["hint"];
  if (!Save(scratch, doc)) return std::nullopt;
  if (RopeLevelCheck::Play(scratch, straight) == "won") return std::nullopt;
  for (const Drag& d : drags) {
    if (!DragClear(blocks, d)) continue;
    json hint = json::array();
    for (glm::vec2 p : d) hint.push_back(Pt(p));
    doc["hint"] = hint;
    if (!Save(scratch, doc)) return std::nullopt;
    if (RopeLevelCheck::Play(scratch, d) != "won") continue;
    AddCoins(rng, blocks, d, doc);
    return doc;
  }
  return std::nullopt;
}

// A climb: the home low on one side, the goal high on the other, and one to three shelves
// between them, each from a side wall with a gap at the other end, in turns, so the rope
// zigzags up through the gaps; now and then spikes on the floor or a beam under a shelf.
std::optional<json> ProposeClimb(Rng& rng, const std::string& scratch) {
  const bool mirrored = Chance(rng, 0.5f);
  const float side = mirrored ? -1.f : 1.f;
  const glm::vec2 home{Uniform(rng, -2.5f, -1.4f) * side, Uniform(rng, -4.2f, -2.6f)};
  const glm::vec2 goal{Uniform(rng, 0.9f, 2.3f) * side, Uniform(rng, 2.2f, 3.6f)};
  const glm::vec2 start = home + glm::vec2(side, 0);

  json doc = json::object();
  doc["name"] = "";
  doc["home"] = mirrored ? json{{"position", Pt(home)}, {"dirLeftCharacter", true}} : json{{"position", Pt(home)}};
  doc["goal"] = {{"position", Pt(goal)}};
  doc["toilet"] = {{"position", Pt({goal.x + side, goal.y})}};
  if (mirrored) doc["dirLeftToilet"] = true;
  if (Chance(rng, 0.4f)) doc["character"] = {{"eTypeCharacter", "Female"}};

  const int shelves = 1 + int(Chance(rng, 0.6f)) + int(Chance(rng, 0.25f));
  const float lo = home.y + 1.6f, hi = goal.y - 1.8f;
  std::vector<Block> blocks;
  json obstacles = json::array();
  // Each shelf's gap: its side (-side is the home's) and its middle.
  std::vector<glm::vec2> gaps;
  const char* look = Chance(rng, 0.5f) ? "Wall" : "Brick";
  for (int k = 0; k < shelves; ++k) {
    const float gapSide = k % 2 == 0 ? -side : side;
    const float gap = Uniform(rng, 1.4f, 2.3f);
    const float y = shelves == 1 ? Uniform(rng, lo, hi)
                                 : glm::mix(lo, hi, float(k) / float(shelves - 1)) + Uniform(rng, -0.3f, 0.3f);
    // From the wall at -gapSide * 3.6 (or a little short of it) to the gap's edge.
    const float wallX = -gapSide * (3.6f - Uniform(rng, 0.0f, 0.7f)), edgeX = gapSide * (3.6f - gap);
    Block b;
    b.round = false;
    b.at = {(wallX + edgeX) * 0.5f, y};
    b.half = {std::abs(edgeX - wallX) * 0.5f, Uniform(rng, 0.2f, 0.35f)};
    blocks.push_back(b);
    obstacles.push_back({{"position", Pt(b.at)}, {"size", Pt(b.half * 2.0f)}, {"look", look}});
    gaps.push_back({gapSide * (3.6f - gap * 0.5f), y});
  }
  if (hi - lo < 0.8f * float(shelves - 1) || !Clear(blocks, home, 0.9f) || !Clear(blocks, goal, 0.9f) ||
      !Clear(blocks, start, 0.6f))
    return std::nullopt;
  doc["obstacles"] = obstacles;

  json traps = json::array(), lasers = json::array();
  if (Chance(rng, 0.4f)) {
    // Spikes on the floor, clear of the house, for a rope that sags low.
    const float w = Uniform(rng, 1.6f, 3.0f), x = Uniform(rng, -1.0f, 1.0f);
    if (std::abs(x - home.x) > w * 0.5f + 1.2f)
      traps.push_back({{"position", Pt({x, -5.6f})}, {"size", Pt({w, 0.5f})}});
  }
  if (Chance(rng, 0.35f)) {
    // A beam from the home's wall just under a shelf: a rope that runs low there drops the
    // character into it. Its emitter stands clear of every shelf.
    const Block& b = blocks[size_t(Uniform(rng, 0, float(blocks.size()) - 0.01f))];
    const glm::vec2 at{-3.5f * side, b.at.y - Uniform(rng, 0.9f, 1.3f)};
    if (Clear(blocks, at, 0.4f) && at.y > home.y + 0.8f)
      lasers.push_back({{"position", Pt(at)}, {"rotation", mirrored ? 180 : 0}});
  }
  if (!traps.empty()) doc["traps"] = traps;
  if (!lasers.empty()) doc["lasers"] = lasers;

  // The search: up through each gap, rounding each shelf's end close or wide, shortest first.
  std::vector<Drag> drags;
  for (float reach : {0.55f, 0.8f, 1.1f})
    for (float inset : {0.0f, 0.3f}) {
      Drag d{start};
      for (glm::vec2 g : gaps) {
        const float x = g.x + (g.x > 0 ? -inset : inset);  // nearer the shelf's end
        d.push_back({x, g.y - reach});
        d.push_back({x, g.y + reach});
      }
      d.push_back(goal);
      drags.push_back(d);
    }
  return ProveShortestDrag(rng, blocks, std::move(drags), start, goal, scratch, std::move(doc));
}

}  // namespace

std::optional<json> ProposeRopeLevel(Rng& rng, const std::string& scratch) {
  // The layout is drawn from a copy of the stream, so a candidate laid out across the room is
  // the one it was before the climbs came.
  Rng pick = rng;
  pick.discard(997);
  if (Chance(pick, 0.4f)) return ProposeClimb(rng, scratch);
  const bool mirrored = Chance(rng, 0.35f);  // home on the right, pulling left
  const float side = mirrored ? -1.f : 1.f;
  const float y = Uniform(rng, -3.0f, 0.6f);
  const glm::vec2 home{-2.4f * side, y}, goal{Uniform(rng, 1.6f, 2.3f) * side, y + Uniform(rng, -0.8f, 0.8f)};
  const glm::vec2 toilet{goal.x + side, goal.y};
  const glm::vec2 start = home + glm::vec2(side, 0);

  json doc = json::object();
  doc["name"] = "";
  doc["home"] = mirrored ? json{{"position", Pt(home)}, {"dirLeftCharacter", true}} : json{{"position", Pt(home)}};
  doc["goal"] = {{"position", Pt(goal)}};
  doc["toilet"] = {{"position", Pt(toilet)}};
  if (mirrored) doc["dirLeftToilet"] = true;
  if (Chance(rng, 0.4f)) doc["character"] = {{"eTypeCharacter", "Female"}};

  // Obstacles between home and goal: a rock or crate to lay the rope over, sometimes a wall in
  // the straight way, sometimes a second block higher up.
  std::vector<Block> blocks;
  json obstacles = json::array();
  static const char* kLooks[] = {"Rock", "Crate", "Brick", "Bush", "Wall"};
  const float mid = (start.x + goal.x) * 0.5f;
  const int count = 1 + int(Chance(rng, 0.55f)) + int(Chance(rng, 0.25f));
  for (int k = 0; k < count; ++k) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      Block b;
      const bool wall = k == 0 && Chance(rng, 0.2f);
      b.round = !wall && Chance(rng, 0.5f);
      if (wall) {
        b.half = {Uniform(rng, 0.2f, 0.35f), Uniform(rng, 0.8f, 1.4f)};
        b.at = {mid + Uniform(rng, -0.6f, 0.6f), y + Uniform(rng, -0.2f, 0.6f)};
      } else if (b.round) {
        const float r = Uniform(rng, 0.35f, 0.7f);
        b.half = {r, r};
        b.at = {mid + Uniform(rng, -1.6f, 1.6f), y + Uniform(rng, 0.6f, 3.0f)};
      } else {
        b.half = {Uniform(rng, 0.3f, 0.8f), Uniform(rng, 0.3f, 0.6f)};
        b.at = {mid + Uniform(rng, -1.6f, 1.6f), y + Uniform(rng, 0.6f, 3.0f)};
      }
      if (b.at.y + b.half.y > 4.6f || std::abs(b.at.x) + b.half.x > 3.4f) continue;
      if (!Clear(blocks, b.at, std::max(b.half.x, b.half.y) + 0.5f)) continue;
      if (!Clear({b}, home, 0.8f) || !Clear({b}, goal, 0.8f) || !Clear({b}, start, 0.5f)) continue;
      blocks.push_back(b);
      json o = {{"position", Pt(b.at)}};
      if (b.round)
        o["radius"] = Round2(b.half.x);
      else
        o["size"] = Pt(b.half * 2.0f);
      o["look"] = wall ? "Wall" : b.round ? (Chance(rng, 0.6f) ? "Rock" : "Bush") : kLooks[1 + int(Uniform(rng, 0, 2.99f))];
      obstacles.push_back(o);
      break;
    }
  }
  if (obstacles.empty()) return std::nullopt;
  doc["obstacles"] = obstacles;

  // What the straight pull meets: spikes under it, or a beam across the character's way.
  json traps = json::array(), lasers = json::array();
  const float low = std::min(start.y, goal.y) - 1.5f;  // where a hanging character passes
  if (Chance(rng, 0.75f)) {
    const float w = Uniform(rng, 1.6f, 3.2f);
    const glm::vec2 at{mid + Uniform(rng, -0.4f, 0.4f), low - Uniform(rng, 0.4f, 0.8f)};
    if (at.y > -5.8f) traps.push_back({{"position", Pt(at)}, {"size", Pt({w, 0.6f})}});
    // Now and then a second row of spikes nearer the goal, under a rope that sags there.
    const glm::vec2 near{glm::mix(mid, goal.x, 0.7f), low - Uniform(rng, 0.2f, 0.6f)};
    if (Chance(rng, 0.25f) && near.y > -5.8f && std::abs(near.x - at.x) > w * 0.5f + 0.6f)
      traps.push_back({{"position", Pt(near)}, {"size", Pt({0.9f, 0.5f})}});
  }
  if (traps.empty() || Chance(rng, 0.35f)) {
    if (Chance(rng, 0.5f)) {
      // A beam from the far wall at the hanging character's height.
      lasers.push_back({{"position", Pt({-3.4f * side, low + Uniform(rng, -0.3f, 0.3f)})}, {"rotation", mirrored ? 180 : 0}});
    } else {
      // A beam from above, stopped by the block the rope goes over only if it stands there.
      lasers.push_back({{"position", Pt({mid + Uniform(rng, -0.5f, 0.5f), 4.8f})}, {"rotation", -90}});
    }
  }
  if (!traps.empty()) doc["traps"] = traps;
  if (!lasers.empty()) doc["lasers"] = lasers;

  // The search: over each block, over two, or through a random point above the way, shortest
  // first; the first drag that wins is the solution.
  std::vector<Drag> drags;
  for (const Block& b : blocks) {
    const float top = b.at.y + b.half.y + 0.5f;
    drags.push_back({start, {b.at.x - (b.half.x + 0.5f) * side, top}, {b.at.x + (b.half.x + 0.5f) * side, top}, goal});
    drags.push_back({start, {b.at.x, top + 0.2f}, goal});
  }
  if (blocks.size() >= 2) {
    Drag d{start};
    std::vector<Block> sorted = blocks;
    std::sort(sorted.begin(), sorted.end(), [&](const Block& a, const Block& b) { return a.at.x * side < b.at.x * side; });
    for (const Block& b : sorted) d.push_back({b.at.x, b.at.y + b.half.y + 0.5f});
    d.push_back(goal);
    drags.push_back(d);
  }
  for (int k = 0; k < 4; ++k)
    drags.push_back({start, {mid + Uniform(rng, -2.0f, 2.0f), y + Uniform(rng, 1.0f, 4.0f)}, goal});
  return ProveShortestDrag(rng, blocks, std::move(drags), start, goal, scratch, std::move(doc));
}

}  // namespace hh::game
