/*
 * Checks the warnings about pieces that stand where a player can't use them or where they would
 * lose at once. Each case takes a fresh sound level, changes one thing and expects either no
 * problem or exactly one, recognised by how its text begins. Many cases come in pairs on either
 * side of a limit, so moving a limit in the checker will turn one of the pair around. A last test
 * puts several faults into one level to show that they are all collected.
 */
#include "game/gameplay/draw/level_layout_check.h"

#include <gtest/gtest.h>

namespace hh::game {
namespace {

// A man below his toilet, both where they belong.
LevelData Sound() {
  // The goal is as high as it may be: its top edge is at 3.65 + 0.8 = 4.45.
  LevelData level;
  level.characters.push_back({0, 0, {0, -4.9f}, {{0, -4.9f}, {0, 3.65f}}, {}});
  level.toilets.push_back({0, {0, 3.65f}, {1.2f, 1.6f}});
  return level;
}

LevelShape Box(glm::vec2 position, glm::vec2 size) {
  LevelShape s;
  s.position = position;
  s.size = size;
  return s;
}

TEST(LevelLayoutCheckTest, NamesEachPieceAPlayerCannotUseOrThatLosesBeforeTheWalk) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*change)(LevelData&);
    const char* problem;  // "" when sound
  } cases[] = {
      {"sound", [](LevelData&) {}, ""},
      {"in the corner above the floor, x 3.6 y -4.9",
       [](LevelData& l) {
         // The character's half width of 0.4 puts its edge at 4.0 here, which still passes; the
         // 3.7 of a later case is too far.
         l.characters[0].position = {3.6f, -4.9f};
       },
       ""},
      {"a goal exactly at the sign's limit", [](LevelData& l) { l.toilets[0].position.y = 3.65f; }, ""},
      {"off a narrow phone",
       [](LevelData& l) {
         l.characters[0].position = {3.7f, 0};
       },
       "/characters/0 (ID 0) is off the side of a narrow phone at (3.7, 0)"},
      {"under the menu bar",
       [](LevelData& l) {
         l.characters[0].position = {0, 5.6f};
       },
       "/characters/0 (ID 0) is under the menu bar"},
      {"beside the skip button",
       [](LevelData& l) {
         // Both coordinates matter: x 3.6 passes at y -4.9, and y -5.4 passes in the middle, but
         // this spot is refused.
         l.characters[0].position = {2.5f, -5};
       },
       "/characters/0 (ID 0) is beside the hint or skip button at (2.5, -5)"},
      {"low in the middle is fine",
       [](LevelData& l) {
         l.characters[0].position = {0, -5.4f};
       },
       ""},
      {"below the floor",
       [](LevelData& l) {
         l.characters[0].position = {0, -6.2f};
       },
       "/characters/0 (ID 0) is below the floor"},
      {"a goal off the side", [](LevelData& l) { l.toilets[0].position.x = -3.9f; },
       "the goal /toilets/0 is off the side"},
      {"a tall goal whose sign meets the bar", [](LevelData& l) { l.toilets[0].size.y = 2; },
       "the goal /toilets/0 hangs its sign under the menu bar: its top edge is at 4.65"},
      {"in a trap",
       [](LevelData& l) {
         // The trap begins at x 0.3 and the character ends at 0.4, so an overlap of 0.1 is enough.
         l.traps.push_back(Box({0.5f, -4.5f}, {0.4f, 0.4f}));
       },
       "/characters/0 (ID 0) starts inside the trap /traps/0"},
      {"on a car's road, between its ends",
       [](LevelData& l) {
         // The car stands clear of the character at both ends, at x -3 and 3. Only the box swept
         // between them covers x 0.
         l.cars.push_back({{-3, -4.9f}, {3, -4.9f}, {1.6f, 0.9f}});
       },
       "/characters/0 (ID 0) starts inside the road of the car /cars/0"},
      {"in a shut door",
       [](LevelData& l) {
         // The door counts as a piece of its own, apart from the switch that opens it. It reaches
         // down to y -4.5, and the character's top is at -4.2.
         LevelData::Switch s;
         s.door = Box({0, -4.3f}, {2, 0.4f});
         l.switches.push_back(s);
       },
       "/characters/0 (ID 0) starts inside the shut door of /switches/0"},
      {"in a monster",
       [](LevelData& l) {
         LevelData::Monster m;
         m.position = {0.7f, -4};
         l.monsters.push_back(m);
       },
       "/characters/0 (ID 0) starts inside the monster /monsters/0"},
      {"a monster's reach is not its body",
       [](LevelData& l) {
         LevelData::Monster m;
         m.position = {1.5f, -4.9f};
         // The radius of 3 covers the character 1.5 units away, but only the monster's body is
         // tested.
         m.radius = 3;
         l.monsters.push_back(m);
       },
       ""},
      {"touching another",
       [](LevelData& l) {
         // At 0.8 apart the boxes just touch. The result is the touching message alone, without
         // the one about a finger's reach as well. The new ID of 4 shows that messages give both
         // the place in the list and the ID.
         l.characters.push_back({4, 1, {0.8f, -4.9f}, {{0.8f, -4.9f}, {0, 3.65f}}, {}});
       },
       "/characters/0 (ID 0) touches /characters/1 (ID 4) where they stand"},
      {"apart, but within a finger's reach",
       [](LevelData& l) {
         // The limit for a finger lies between this distance of 1.3 and the 1.45 of the next case.
         l.characters.push_back({4, 1, {1.3f, -4.9f}, {{1.3f, -4.9f}, {0, 3.65f}}, {}});
       },
       "/characters/0 (ID 0) and /characters/1 (ID 4) stand so close that a touch on one may start the "
       "other's line"},
      {"beyond a finger's reach",
       [](LevelData& l) {
         l.characters.push_back({4, 1, {1.45f, -4.9f}, {{1.45f, -4.9f}, {0, 3.65f}}, {}});
       },
       ""},
      {"one above the other, far enough",
       [](LevelData& l) {
         l.characters.push_back({4, 1, {0, -2.4f}, {{0, -2.4f}, {0, 3.65f}}, {}});
       },
       ""},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so one change can't leak into the next.
    LevelData level = Sound();
    c.change(level);
    const auto problems = LayoutProblems(level);
    if (!*c.problem) {
      // The front() in the message is only evaluated when the check fails, that is, when the list
      // has an entry.
      EXPECT_TRUE(problems.empty()) << c.what << ": " << problems.front();
      continue;
    }
    // Exactly one, so a change that sets off a second warning fails too; it also guards the index
    // below.
    ASSERT_EQ(problems.size(), 1u) << c.what;
    // Compares the beginning only, as some messages go on after the part given in the table.
    EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << c.what << ": " << problems[0];
  }
}

TEST(LevelLayoutCheckTest, ReportsEveryFaultOfALevelNotOnlyTheFirst) {
  LevelData level = Sound();
  level.characters[0].position = {4, -4.9f};
  // This character has no line and no toilet of its own kind, and neither adds to the count: only
  // positions are judged here.
  level.characters.push_back({1, 1, {4.2f, -4.9f}, {}, {}});
  level.traps.push_back(Box({4, -4.9f}, {1, 1}));
  // Two off the side, both in the trap, and touching each other.
  EXPECT_EQ(LayoutProblems(level).size(), 5u);
}

}  // namespace
}  // namespace hh::game
