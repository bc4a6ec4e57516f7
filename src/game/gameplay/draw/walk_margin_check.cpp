/*
 * Replays recorded walks against the level's boxes and returns one message per narrow escape. Two
 * walkers are compared by shifting one in time; doors by the frames between the switch press and
 * the arrival; roads, traps and monster reaches by extra room around them. An empty result means
 * none of these checks found a problem. Every check rests on FirstTouch or At, so times are frame
 * indexes into the walks.
 */
#include "game/gameplay/draw/walk_margin_check.h"

#include <algorithm>
#include <cstdio>

#include "game/gameplay/draw/level_geometry.h"

namespace hh::game {
namespace {

std::string Number(float v) {
  char buf[32];
  // %g drops the float's rounding tail: 0.1f prints as 0.1.
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}

std::string Place(const char* list, size_t index) {
  return std::string("/") + list + "/" + std::to_string(index);
}

// Before its walk a character stands at its start; after it, at its goal.
glm::vec2 At(const std::vector<glm::vec2>& walk, long frame) {
  // In a walk of 100 frames, frame -3 gives entry 0 and frame 120 gives entry 99. The walk must
  // not be empty, as there would be no entry to clamp to.
  return walk[size_t(std::clamp(frame, 0L, long(walk.size()) - 1))];
}

// The first frame on which the walker's box meets `hit`, or -1.
template <typename Hit>
long FirstTouch(const std::vector<glm::vec2>& walk, Hit hit) {
  for (size_t f = 0; f < walk.size(); ++f)
    if (hit(CharacterBox(walk[f]))) return long(f);
  return -1;
}

}  // namespace

std::vector<std::string> MarginProblems(const LevelData& level, const Walks& walks) {
  std::vector<std::string> problems;
  // Walks pair with characters by index; whichever list is longer has its extra entries ignored.
  const size_t n = std::min(level.characters.size(), walks.size());
  auto who = [&](size_t i) {
    return Place("characters", i) + " (ID " + std::to_string(level.characters[i].ID) + ")";
  };

  // Two walkers: the smallest shift of one against the other that makes them meet.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      // The longer walk sets the range, so a walker already at its goal is still tested against
      // one on its way.
      const long frames = long(std::max(walks[i].size(), walks[j].size()));
      int closest = 0;
      // Shifts run upward from 1 to kFrames - 1 and stop at the first meeting, so closest is the
      // smallest. Frames start at -shift to include the late walker still waiting at its start:
      // with shift 3, f = -3 pairs one walker's start with the other's frame 0. Both directions
      // are tried, as either may be the late one.
      for (int shift = 1; shift < WalkMargin::kFrames && !closest; ++shift)
        for (long f = -shift; f < frames + shift && !closest; ++f)
          if (Overlaps(CharacterBox(At(walks[i], f)), CharacterBox(At(walks[j], f + shift))) ||
              Overlaps(CharacterBox(At(walks[i], f + shift)), CharacterBox(At(walks[j], f))))
            closest = shift;
      if (closest)
        problems.push_back(who(i) + " and " + who(j) + " miss each other by " + std::to_string(closest) +
                           " frames: a slightly different line makes them meet (leave " +
                           std::to_string(WalkMargin::kFrames) + " or more)");
    }

  for (size_t k = 0; k < level.switches.size(); ++k) {
    const auto& s = level.switches[k];
    // The earliest touch by any walker counts, since one character may open the door for another.
    long pressed = -1;
    for (size_t i = 0; i < n; ++i) {
      const long f = FirstTouch(walks[i], [&](const LevelBox& b) {
        return Overlaps(b, LevelBox{s.position, s.size * 0.5f});
      });
      if (f >= 0 && (pressed < 0 || f < pressed)) pressed = f;
    }
    // A switch nobody touches opens nothing, so there is no opening to time.
    if (pressed < 0) continue;
    for (size_t i = 0; i < n; ++i) {
      const long f = FirstTouch(walks[i], [&](const LevelBox& b) { return Overlaps(b, s.door); });
      // Pressed at frame 40, a door reached at 43 is reported with 3 frames, while one reached at
      // 46 passes. A walker there before the press gives a negative difference, which is reported
      // as 0.
      if (f >= 0 && f - pressed < WalkMargin::kFrames)
        problems.push_back(who(i) + " reaches the door of " + Place("switches", k) + " only " +
                           std::to_string(std::max(0L, f - pressed)) +
                           " frames after its switch opens it (leave " + std::to_string(WalkMargin::kFrames) +
                           " or more)");
    }
  }

  for (size_t i = 0; i < n; ++i) {
    for (size_t k = 0; k < level.cars.size(); ++k)
      if (FirstTouch(walks[i], [&](const LevelBox& b) {
            return Overlaps(b, CarRoad(level.cars[k]), WalkMargin::kRoadRoom);
          }) >= 0)
        problems.push_back(who(i) + " comes within " + Number(WalkMargin::kRoadRoom) + " of the road of " +
                           Place("cars", k) +
                           ": where the car is then depends on how long the lines took to draw");
    for (size_t k = 0; k < level.traps.size(); ++k)
      if (FirstTouch(walks[i],
                     [&](const LevelBox& b) { return Overlaps(b, level.traps[k], WalkMargin::kRoom); }) >= 0)
        problems.push_back(who(i) + " passes within " + Number(WalkMargin::kRoom) + " of the trap " +
                           Place("traps", k));
  }

  // Only a monster nobody wakes: once one chases, where it goes is the walk's own business.
  for (size_t k = 0; k < level.monsters.size(); ++k) {
    const auto& m = level.monsters[k];
    // Such a monster is never brought back by its waker, so its reach does not matter.
    if (m.wakeAfter < 0 && !m.wakeOnWalk) continue;
    LevelShape reach;
    reach.kind = LevelShape::Kind::Circle;
    reach.position = m.position;
    reach.radius = m.radius;
    bool woken = false;
    std::vector<size_t> grazing;
    for (size_t i = 0; i < n; ++i) {
      // All walkers must be tried before reporting: if any of them enters the reach, the monster
      // wakes in this solution anyway and grazing it is no longer a risk.
      woken = woken || FirstTouch(walks[i], [&](const LevelBox& b) { return Overlaps(b, reach); }) >= 0;
      if (FirstTouch(walks[i], [&](const LevelBox& b) { return Overlaps(b, reach, WalkMargin::kRoom); }) >= 0)
        grazing.push_back(i);
    }
    if (!woken)
      for (size_t i : grazing)
        problems.push_back(who(i) + " passes within " + Number(WalkMargin::kRoom) + " of the reach of " +
                           Place("monsters", k) + ": a slightly different line wakes it");
  }
  return problems;
}

}  // namespace hh::game
