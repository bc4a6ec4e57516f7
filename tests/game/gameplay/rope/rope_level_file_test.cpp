/*
 * Checks how a rope level's JSON becomes level data, and what is reported when it cannot. The
 * tests of parsed documents start from one small valid level: one adds optional pieces to it and
 * reads back the result, while the table of bad cases merges a single fault into it. A failure
 * gives an empty result and fills the caller's message, which names the file, the place as a
 * slash-separated path with indices from zero, and the fault. Broken text and an unreadable file
 * are tried separately, as they fail before there is a document to check.
 */
#include "game/gameplay/rope/rope_level_file.h"

#include <gtest/gtest.h>

namespace hh::game {
namespace {

using nlohmann::json;

// The positions depend on one another: the hint starts one unit out of the home, ends on the goal,
// and the toilet stands at the goal's height. Moving one alone can make the level invalid and
// upset every test built on it.
json Good() {
  return json::parse(R"({
    "home": {"position": [-2, 0]},
    "goal": {"position": [2, 0]},
    "toilet": {"position": [3, 0]},
    "hint": [[-1, 0], [2, 0]]
  })");
}

TEST(RopeLevelFile, AGoodFileKeepsEveryPieceAndTheDefaults) {
  json doc = Good();
  doc["character"] = {{"eTypeCharacter", "Female"}, {"hp", 3}};
  doc["rope"] = {{"segmentDistance", 0.2}};
  // One obstacle for each way of giving a shape: a size, a list of paths, a radius and a single
  // outline of points. All of them end up as paths.
  doc["obstacles"] = json::parse(R"([
    {"position": [0, 2], "size": [1, 2], "look": "Crate"},
    {"position": [0, -2], "rotation": 45, "paths": [[[0, 0], [1, 0], [0, 1]], [[2, 2], [3, 2], [3, 3]]]},
    {"position": [-1, 3], "radius": 0.5},
    {"points": [[-3, 3], [-2, 3], [-2, 4], [-2.5, 3.5], [-3, 4]]}
  ])");
  doc["lasers"] = json::parse(R"([{"position": [0, 4], "rotation": -90}])");
  doc["wrong"] = json::parse("[[-1, 0], [0, 0]]");
  std::string message;
  auto level = RopeLevelFile::Parse(doc, "ok.json", message);
  ASSERT_TRUE(level) << message;
  EXPECT_EQ(level->eTypeCharacter, 1);
  EXPECT_EQ(level->hp, 3);
  EXPECT_FLOAT_EQ(level->rope.segmentDistance, 0.2f);
  // Only segmentDistance was given, so the other rope settings must keep their defaults.
  EXPECT_FLOAT_EQ(level->rope.lineWidth2, 0.1f);
  ASSERT_EQ(level->obstacles.size(), 4u);
  EXPECT_EQ(level->obstacles[0].paths[0].size(), 4u) << "a box";
  EXPECT_EQ(level->obstacles[1].paths.size(), 2u);
  EXPECT_EQ(level->obstacles[2].paths[0].size(), 16u) << "a circle as a polygon";
  // The home at (-2, 0) plus one unit to the right.
  EXPECT_EQ(level->NavigatorStart(), glm::vec2(-1, 0));
  EXPECT_EQ(level->wrong.size(), 2u);
  EXPECT_TRUE(RopeLevelFile::IsRopeLevel(doc));
  // The key here is the plural "characters", which does not make a document a rope level.
  EXPECT_FALSE(RopeLevelFile::IsRopeLevel(json::parse(R"({"characters": []})")));
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The message leaves out the "Level: bad.json: " in front, which the test adds.
struct BadCase {
  const char* name;
  const char* patch;  // merged into the good level
  const char* message;
};

class RopeLevelFileBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(RopeLevelFileBadTest, OneMessageNamesTheFileThePlaceAndTheFault) {
  json doc = Good();
  // A merge patch removes a key set to null, merges objects field by field and replaces arrays
  // whole. So {"home": null} drops the home, while the misspelt "positon" is added beside the
  // goal's valid position and is the only fault.
  doc.merge_patch(json::parse(GetParam().patch));
  std::string message;
  EXPECT_FALSE(RopeLevelFile::Parse(doc, "bad.json", message));
  EXPECT_EQ(message, std::string("Level: bad.json: ") + GetParam().message);
}

// The geometric rows work out by hand. In self_crossing, edge 0 from (0, 0) to (2, 2) meets edge 2
// from (2, 0) to (0, 3) at (1.2, 1.2). In hint_short_of_the_goal the drag stops at (1, 0), a full
// unit from the goal where 0.5 is allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RopeLevelFileBadTest,
    testing::Values(
        BadCase{"no_home", R"({"home": null})", "/: missing \"home\""},
        BadCase{"typo", R"({"goal": {"positon": [1, 1]}})", "/goal/positon: unknown field \"positon\""},
        BadCase{"newline_in_a_field_name", "{\"bad\\nfield\": 1}", "/bad\\nfield: unknown field \"bad\\nfield\""},
        BadCase{"huge", R"({"goal": {"position": [1e9, 0]}})",
                "/goal/position/0: a number between -100 and 100"},
        BadCase{"toilet_up_high", R"({"toilet": {"position": [3, 4]}})",
                "/toilet/position/1: the toilet stands at the goal's height (within 1 unit): the character "
                "walks there"},
        BadCase{"goal_in_an_obstacle", R"({"obstacles": [{"position": [2, 0], "size": [1, 1]}]})",
                "/obstacles/0: the goal lies inside this obstacle, so the rope can never reach it"},
        BadCase{"home_in_an_obstacle", R"({"obstacles": [{"position": [-2, 0], "radius": 0.5}]})",
                "/obstacles/0: the home's exit lies inside this obstacle"},
        BadCase{"repeated_point", R"({"obstacles": [{"points": [[0, 1], [1, 1], [1, 1], [1, 2]]}]})",
                "/obstacles/0/points/2: repeats the point before it"},
        BadCase{"no_area", R"({"obstacles": [{"points": [[0, 1], [1, 1], [2, 1]]}]})",
                "/obstacles/0/points: the outline has no area"},
        BadCase{"self_crossing",
                R"({"obstacles": [{"position": [-1, 2], "points": [[0, 0], [2, 2], [2, 0], [0, 3]]}]})",
                "/obstacles/0/points: the outline crosses itself (edges 0 and 2)"},
        BadCase{"two_kinds", R"({"obstacles": [{"size": [1, 1], "radius": 1}]})",
                "/obstacles/0: give exactly one of \"size\", \"radius\", \"points\", \"paths\""},
        BadCase{"tiny_segments", R"({"rope": {"segmentDistance": 0.001}})",
                "/rope/segmentDistance: a number from 0.05 to 1"},
        BadCase{"zero_drag_step", R"({"rope": {"DragDistance": 0}})",
                "/rope/DragDistance: a number from 0.02 to 1"},
        BadCase{"hint_off_the_rope", R"({"hint": [[0, 3], [2, 0]]})",
                "/hint/0: the drag starts on the rope's end, one unit out of the home along initAngle"},
        BadCase{"hint_short_of_the_goal", R"({"hint": [[-1, 0], [1, 0]]})",
                "/hint/1: the solution ends on the goal (within 0.5 units)"},
        BadCase{"one_point_drag", R"({"wrong": [[-1, 0]]})",
                "/wrong: expected a drag of at least two points"},
        BadCase{"no_hit_points", R"({"character": {"hp": 0}})",
                "/character/hp: expected a whole number from 1 to 99"},
        BadCase{"unknown_look", R"({"obstacles": [{"size": [1, 1], "position": [0, 3], "look": "Lava"}]})",
                "/obstacles/0/look: expected one of \"Wall\", \"Brick\", \"Crate\", \"Rock\", \"Bush\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RopeLevelFile, TextThatIsNotJsonIsPlacedByLineAndColumn) {
  std::string message;
  EXPECT_FALSE(RopeLevelFile::ParseText("{\n  \"home\": [1,\n}", "broken.json", message));
  EXPECT_EQ(message.rfind("Level: broken.json: line 3, column 1: not valid JSON", 0), 0u) << message;
  EXPECT_FALSE(RopeLevelFile::Read("/nonexistent/level.json", message));
  EXPECT_EQ(message, "Level: /nonexistent/level.json: cannot be read");
}

}  // namespace
}  // namespace hh::game
