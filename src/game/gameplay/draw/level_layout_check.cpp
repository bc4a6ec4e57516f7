/*
 * Checks a level that has been read for placements that make it unfair or unplayable, and returns
 * the findings as text. It looks first at where characters and goals stand on the screen, then
 * compares each character with the hazards and with the characters after it. Nothing stops at the
 * first finding, so one call can report several problems for the same piece. The small helpers
 * build the wording and the paths into the file.
 */
#include "game/gameplay/draw/level_layout_check.h"

#include <cstdio>

#include "game/gameplay/draw/level_geometry.h"

namespace hh::game {
namespace {

std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}

std::string Point(glm::vec2 p) {
  return "(" + Number(p.x) + ", " + Number(p.y) + ")";
}

// Builds a JSON pointer with an index from zero, so the second trap is "/traps/1".
std::string Place(const char* list, size_t index) {
  return std::string("/") + list + "/" + std::to_string(index);
}

// "" when `p` is somewhere a finger reaches, else what is wrong.
std::string Unreachable(glm::vec2 p) {
  // The tests run in order and only the first reason is returned. Values exactly on a limit pass.
  if (p.x < SafeArea::kLeft || p.x > SafeArea::kRight)
    return "is off the side of a narrow phone at " + Point(p) + " (keep x within " + Number(SafeArea::kLeft) +
           " to " + Number(SafeArea::kRight) + ")";
  if (p.y > SafeArea::kTop)
    return "is under the menu bar at " + Point(p) + " (keep y at most " + Number(SafeArea::kTop) + ")";
  if (p.y < SafeArea::kBottom)
    return "is below the floor at " + Point(p) + " (keep y at least " + Number(SafeArea::kBottom) + ")";
  // Applies only when both conditions hold: (2.5, -5) is refused, while (2, -5) and (2.5, -4.5)
  // are accepted.
  if (std::abs(p.x) > SafeArea::kSideColumn && p.y < SafeArea::kSideColumnFloor)
    return "is beside the hint or skip button at " + Point(p) + " (beyond x " +
           Number(SafeArea::kSideColumn) + " either way keep y at least " +
           Number(SafeArea::kSideColumnFloor) + ")";
  return "";
}

// A touch finds a character whose box lies within this of the finger.
constexpr float kTouchReach = 1;

// Clamping gives the point of the box nearest the finger, which is the finger itself when it is
// inside, so the distance is then 0.
bool Reach(glm::vec2 finger, const LevelBox& box) {
  return glm::distance(glm::clamp(finger, box.center - box.half, box.center + box.half), finger) <=
         kTouchReach;
}

}  // namespace

std::vector<std::string> LayoutProblems(const LevelData& level) {
  std::vector<std::string> problems;
  const auto& cs = level.characters;
  // Gives the file position along with the ID, as in "/characters/0 (ID 7)", so a message can be
  // matched either way.
  auto who = [&](size_t i) { return Place("characters", i) + " (ID " + std::to_string(cs[i].ID) + ")"; };

  for (size_t i = 0; i < cs.size(); ++i)
    if (std::string why = Unreachable(cs[i].position); !why.empty()) problems.push_back(who(i) + " " + why);
  for (size_t i = 0; i < level.toilets.size(); ++i) {
    const auto& t = level.toilets[i];
    // A goal gets one message at most: its top edge is checked only if its position is reachable.
    // A goal at y 4 with height 1 has its top at 4.5 and is reported. The small tolerance keeps
    // rounding from refusing a goal that sits exactly on the limit.
    if (std::string why = Unreachable(t.position); !why.empty())
      problems.push_back("the goal " + Place("toilets", i) + " " + why);
    else if (t.position.y + t.size.y * 0.5f > SafeArea::kGoalTop + 1e-4f)
      problems.push_back("the goal " + Place("toilets", i) +
                         " hangs its sign under the menu bar: its top edge is at " +
                         Number(t.position.y + t.size.y * 0.5f) + ", keep it at " +
                         Number(SafeArea::kGoalTop) + " or lower");
  }

  for (size_t i = 0; i < cs.size(); ++i) {
    // The overlap tests below use no margin, and touching counts, so a character standing edge to
    // edge with a hazard is reported too.
    const LevelBox box = CharacterBox(cs[i].position);
    auto starts = [&](const std::string& what) { problems.push_back(who(i) + " starts inside " + what); };
    for (size_t k = 0; k < level.traps.size(); ++k)
      if (Overlaps(box, level.traps[k])) starts("the trap " + Place("traps", k));
    for (size_t k = 0; k < level.cars.size(); ++k)
      if (Overlaps(box, CarRoad(level.cars[k]))) starts("the road of the car " + Place("cars", k));
    // Tests the door where the file places it; doorTargetPos plays no part.
    for (size_t k = 0; k < level.switches.size(); ++k)
      if (Overlaps(box, level.switches[k].door)) starts("the shut door of " + Place("switches", k));
    for (size_t k = 0; k < level.monsters.size(); ++k) {
      // Wraps the monster's bodyRadius in a circle shape so that the same overlap test serves. Its
      // other radius is not used here.
      LevelShape body;
      body.kind = LevelShape::Kind::Circle;
      body.position = level.monsters[k].position;
      body.radius = level.monsters[k].bodyRadius;
      if (Overlaps(box, body)) starts("the monster " + Place("monsters", k));
    }
    // Starting at i + 1 visits each pair once and never compares a character with itself. Touching
    // is tested first, so a pair gets one message at most.
    for (size_t j = i + 1; j < cs.size(); ++j) {
      const LevelBox other = CharacterBox(cs[j].position);
      if (Overlaps(box, other))
        problems.push_back(who(i) + " touches " + who(j) + " where they stand");
      else if (Reach(cs[i].position, other) || Reach(cs[j].position, box))
        problems.push_back(who(i) + " and " + who(j) +
                           " stand so close that a touch on one may start the other's line (keep " +
                           Number(kTouchReach) + " between either's centre and the other's box)");
    }
  }
  return problems;
}

}  // namespace hh::game
