#include "game/gameplay/draw/walk_margin_check.h"

#include <gtest/gtest.h>

namespace hh::game {
namespace {

constexpr int kFrames = 181;  // a 3 s walk, both ends included

// A walk at even speed from `from` to `to`, setting off `delay` frames late.
std::vector<glm::vec2> Walk(glm::vec2 from, glm::vec2 to, int delay = 0) {
  std::vector<glm::vec2> walk;
  for (int f = 0; f < kFrames; ++f)
    walk.push_back(glm::mix(from, to, std::clamp(float(f - delay) / float(kFrames - 1 - delay), 0.0f, 1.0f)));
  return walk;
}

// Stands at `before` until `frame`, then at `after`.
std::vector<glm::vec2> Jump(glm::vec2 before, glm::vec2 after, int frame) {
  std::vector<glm::vec2> walk(kFrames, before);
  for (int f = frame; f < kFrames; ++f) walk[size_t(f)] = after;
  return walk;
}

LevelData People(int count) {
  LevelData level;
  for (int i = 0; i < count; ++i) level.characters.push_back({i, 0, {}, {}, {}});
  return level;
}

LevelShape Box(glm::vec2 position, glm::vec2 size) {
  LevelShape s;
  s.position = position;
  s.size = size;
  return s;
}

TEST(WalkMarginCheckTest, FindsTheWinsThatASlightlyDifferentFingerWouldLose) {
  // A walks across y 0 at an even speed and is at x 0 on frame 90; while A's box spans x 0 (24
  // frames either side), B must stay 1.4 away in y. B walks up and reaches y 0 `late` frames
  // after A: B is within 1.4 of y 0 for 42 frames either side, so they meet at 66 frames or less.
  auto crossing = [](int late) {
    return Walks{Walk({-3, 0}, {3, 0}), Walk({0, -3 - late / 30.0f}, {0, 3 - late / 30.0f})};
  };
  LevelData::Switch sw;
  sw.position = {0, -2};
  sw.door = Box({2.5f, 0}, {2, 0.4f});
  auto withSwitch = [&] {
    LevelData level = People(2);
    level.switches.push_back(sw);
    return level;
  };
  auto withTrap = [] {
    LevelData level = People(1);
    level.traps.push_back(Box({1, 0}, {1, 1}));
    return level;
  };
  auto withMonster = [](float wakeAfter) {
    LevelData level = People(1);
    LevelData::Monster m;
    m.position = {2, 0};
    m.radius = 1;
    m.wakeAfter = wakeAfter;
    level.monsters.push_back(m);
    return level;
  };
  auto withCar = [] {
    LevelData level = People(1);
    level.cars.push_back({{-2, 0}, {2, 0}, {1.6f, 0.9f}});
    return level;
  };
  struct Case {
    const char* what;
    LevelData level;
    Walks walks;
    const char* problem;  // "" when the win has room to spare
  } cases[] = {
      {"crossing 14 frames apart", People(2), crossing(80), ""},
      {"crossing 4 frames apart", People(2), crossing(70),
       "/characters/0 (ID 0) and /characters/1 (ID 1) miss each other by 4 frames"},
      {"side by side in two lanes", People(2), {Walk({-1, -3}, {-1, 3}), Walk({0, -3}, {0, 3})}, ""},
      {"one lane, one behind the other by 2 units",
       People(2),
       {Walk({0, -3}, {0, 3}), Walk({0, -5}, {0, 1})},
       ""},
      {"one lane, a step behind",
       People(2),
       {Walk({0, -3}, {0, 3}), Walk({0, -4.5f}, {0, 1.5f})},
       "/characters/0 (ID 0) and /characters/1 (ID 1) miss each other by "},
      {"a door reached 20 frames after its switch",
       withSwitch(),
       {Jump({-3, -4}, {0, -2}, 30), Jump({2.5f, -3}, {2.5f, 0}, 50)},
       ""},
      {"a door reached 3 frames after its switch",
       withSwitch(),
       {Jump({-3, -4}, {0, -2}, 30), Jump({2.5f, -3}, {2.5f, 0}, 33)},
       "/characters/1 (ID 1) reaches the door of /switches/0 only 3 frames after its switch opens it"},
      {"a trap passed 0.3 away", withTrap(), {Walk({-0.2f, -3}, {-0.2f, 3})}, ""},
      {"a trap grazed 0.05 away",
       withTrap(),
       {Walk({0.05f, -3}, {0.05f, 3})},
       "/characters/0 (ID 0) passes within 0.1 of the trap /traps/0"},
      {"a sleeping monster's reach grazed",
       withMonster(0.5f),
       {Walk({0.55f, -3}, {0.55f, 3})},
       "/characters/0 (ID 0) passes within 0.1 of the reach of /monsters/0"},
      {"a monster that stays hidden", withMonster(-1), {Walk({0.55f, -3}, {0.55f, 3})}, ""},
      {"a monster woken on purpose", withMonster(0.5f), {Walk({1, -3}, {1, 3})}, ""},
      {"a car's road crossed",
       withCar(),
       {Walk({0, -3}, {0, 3})},
       "/characters/0 (ID 0) comes within 0.2 of the road of /cars/0"},
      {"a car's road grazed 0.1 away",
       withCar(),
       {Walk({-3.3f, -3}, {-3.3f, 3})},
       "/characters/0 (ID 0) comes within 0.2 of the road of /cars/0"},
      {"a car's road kept clear", withCar(), {Walk({-3.5f, -3}, {-3.5f, 3})}, ""},
  };
  for (const Case& c : cases) {
    const auto problems = MarginProblems(c.level, c.walks);
    if (!*c.problem) {
      EXPECT_TRUE(problems.empty()) << c.what << ": " << problems.front();
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << c.what << ": " << problems[0];
  }
}

}  // namespace
}  // namespace hh::game
