/*
 * Feeds level documents to the reader and checks either the level it returns or the one message it
 * gives. Parse takes JSON already in memory, ParseText takes raw text and Read takes a path; all
 * three return nothing on failure and fill the caller's message. The tests start from a minimal
 * document that reads and then add to it or spoil one place, so a refusal has a single cause. A
 * message starts with "Level: " and the file's name, followed by the place and the fault.
 */
#include "game/gameplay/draw/level_file.h"

#include <gtest/gtest.h>

namespace hh::game {
namespace {

// The smallest level that reads: one man, one toilet, a straight hint.
nlohmann::json Minimal() {
  // Its hint starts exactly at the character's position, and the fields left out here, such as
  // sizes and traps, are optional.
  return nlohmann::json::parse(R"({
    "eTypeGoal": "Toilet",
    "characters": [{"ID": 0, "eTypeCharacter": "Male", "position": [0, -3], "hint": [[0, -3], [0, 3]]}],
    "toilets": [{"eTypeToilet": "Male", "position": [0, 3]}]
  })");
}

TEST(LevelFileTest, ReadsEveryPieceAFileCanPlace) {
  auto doc = Minimal();
  doc["eTypeGoal"] = "Door";
  doc["hintVisible"] = true;
  doc["characters"].push_back(
      {{"ID", 7}, {"eTypeCharacter", "Female"}, {"position", {2, -3}}, {"hint", {{2, -3}, {2, 0}, {3, 3}}}});
  doc["toilets"].push_back({{"eTypeToilet", "Both"}, {"position", {3, 3}}, {"size", {1, 2}}});
  // The fields present choose the kind of shape: points make a polygon and a radius makes a
  // circle. A shape with none of the choices is refused, as the "/traps" case further down shows.
  doc["blockers"] = {{{"points", {{-1, 0}, {1, 0}, {0, 1}}}}, {{"position", {4, 0}}, {"radius", 0.5}}};
  doc["traps"] = {{{"position", {-4, 0}}, {"size", {1, 1}}, {"rotation", 135}}};
  doc["gold"] = {{{"position", {0, 1}}}};
  doc["cars"] = {{{"position", {-3, 0}}, {"targetPos", {3, 0}}}};
  doc["switches"] = {{{"eTypeSwitch", "Red"},
                      {"position", {1, -1}},
                      {"door", {{"position", {0, 2}}, {"size", {3, 0.3}}}},
                      {"doorTargetPos", {3, 2}}}};
  // The wake field takes either the word "walk" or a number, and each fills a different member.
  // The second monster also leaves out its type and radius, which is allowed.
  doc["monsters"] = {{{"eTypeMonster", "Orange"}, {"position", {-2, 2}}, {"radius", 2}, {"wake", "walk"}},
                     {{"position", {2, 2}}, {"wake", 1.5}}};
  std::string message;
  auto level = LevelFile::Parse(doc, "test.json", message);
  // Stops here with the reader's own message, since the checks below dereference the level.
  ASSERT_TRUE(level) << message;
  EXPECT_EQ(level->goal, eTypeGoal::Door);
  EXPECT_TRUE(level->hintVisible);
  ASSERT_EQ(level->characters.size(), 2u);
  EXPECT_EQ(level->characters[1].ID, 7);
  // Names in the file become numbers in the level: "Female" reads as 1, and below "Both" as 2,
  // "Red" as 1 and "Orange" as 2.
  EXPECT_EQ(level->characters[1].type, 1);
  // The solution holds one line per character, in the order of the file and not by ID: the
  // character with ID 7 is entry 1.
  EXPECT_EQ(level->Solution()[1].size(), 3u);
  EXPECT_EQ(level->toilets[1].type, 2);
  EXPECT_EQ(level->toilets[1].size, glm::vec2(1, 2));
  EXPECT_EQ(level->blockers[0].kind, LevelShape::Kind::Polygon);
  EXPECT_EQ(level->blockers[1].kind, LevelShape::Kind::Circle);
  EXPECT_EQ(level->traps[0].rotation, 135);
  EXPECT_EQ(level->cars[0].targetPos, glm::vec2(3, 0));
  EXPECT_EQ(level->switches[0].type, 1);
  EXPECT_EQ(level->switches[0].doorTargetPos, glm::vec2(3, 2));
  EXPECT_TRUE(level->monsters[0].wakeOnWalk);
  EXPECT_EQ(level->monsters[0].type, 2);
  EXPECT_FLOAT_EQ(level->monsters[1].wakeAfter, 1.5f);
  EXPECT_FALSE(level->monsters[1].wakeOnWalk);
}

nlohmann::json Many(int n, const nlohmann::json& item) {
  // Starting from array() keeps the result an array even when n is 0; a default json would stay
  // null.
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < n; ++i) list.push_back(item);
  return list;
}

// Each bad file gives one message that names the place and the fault.
TEST(LevelFileTest, ABadFileNamesThePlaceAndTheFault) {
  struct Case {
    const char* pointer;  // where to put the bad value ("" replaces the whole document)
    nlohmann::json value;
    // The trailing ": " pins the exact depth: "/characters/0/hint: " does not match a message
    // about "/characters/0/hint/0: ".
    const char* where;
    const char* what;
  };
  // In these braces a list of pairs that each start with a string becomes an object and other
  // lists become arrays, so {{0, -3}} is a hint of one point. The limits are tested one step past
  // the edge: 65 pieces against 64, 513 points against 512. The hint start (5, 5) is about 9.4
  // units from the character at (0, -3), and the three polygon points lie on one line, so they
  // enclose nothing.
  const Case cases[] = {
      {"", nlohmann::json::array(), ": /: ", "a level is a JSON object"},
      {"/characters", nlohmann::json::array(), "/characters: ", "at least one character"},
      {"/characters/0/position", {1}, "/characters/0/position: ", "[x, y]"},
      {"/characters/0/position/1", "up", "/characters/0/position/1: ", "expected a number"},
      {"/characters/0/eTypeCharacter", "Robot", "/characters/0/eTypeCharacter: ", "\"Male\", \"Female\""},
      {"/characters/0/hint", {{0, -3}}, "/characters/0/hint: ", "at least two points"},
      {"/characters/0/hint/0", {5, 5}, "/characters/0/hint/0: ", "within 1 unit"},
      {"/characters/0/ID", 1.5, "/characters/0/ID: ", "whole number"},
      {"/characters/0/speed", 3, "/characters/0/speed: ", "unknown field"},
      {"/toilets/0/size", {1, 0}, "/toilets/0/size/1: ", "greater than 0"},
      {"/toilets/0/position", {1e9, 0}, "/toilets/0/position/0: ", "between -100 and 100"},
      {"/eTypeGoal", "Window", "/eTypeGoal: ", "\"Door\", \"Toilet\""},
      {"/traps", {{{"position", {0, 0}}}}, "/traps/0: ", "exactly one of"},
      {"/traps", {{{"radius", 1}, {"rotation", 400}}}, "/traps/0/rotation: ", "between -360 and 360"},
      {"/blockers", {{{"points", {{0, 0}, {1, 1}, {2, 2}}}}}, "/blockers/0/points: ", "no area"},
      {"/cars", {{{"position", {0, 0}}}}, "/cars/0: ", "missing \"targetPos\""},
      {"/monsters", {{{"position", {0, 0}}, {"wake", "soon"}}}, "/monsters/0/wake: ", "\"walk\""},
      {"/switches", {{{"position", {0, 0}}, {"doorTargetPos", {1, 1}}}}, "/switches/0: ", "missing \"door\""},
      {"/gold", Many(65, {{"position", {0, 0}}}), "/gold: ", "at most 64"},
      {"/characters/0/hint", Many(513, {0, -3}), "/characters/0/hint: ", "at most 512 points"},
  };
  for (const Case& c : cases) {
    auto doc = Minimal();
    // For the other pointers operator[] overwrites a value that exists and adds a last key that
    // doesn't, which is how "/traps" or an unknown "speed" gets into the minimal document.
    if (std::string(c.pointer).empty())
      doc = c.value;
    else
      doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
    std::string message;
    EXPECT_FALSE(LevelFile::Parse(doc, "levels/Bad.json", message)) << c.pointer;
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix.
    EXPECT_EQ(message.rfind("Level: levels/Bad.json: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.where), std::string::npos) << message;
    EXPECT_NE(message.find(c.what), std::string::npos) << message;
  }
}

TEST(LevelFileTest, TwoCharactersWithOneIdAreRefused) {
  auto doc = Minimal();
  // The copy is the same in every field, yet the clash is reported at the second character, the
  // one that repeats an ID already seen.
  doc["characters"].push_back(doc["characters"][0]);
  std::string message;
  EXPECT_FALSE(LevelFile::Parse(doc, "x.json", message));
  EXPECT_NE(message.find("/characters/1/ID: ID 0 is used twice"), std::string::npos) << message;
}

TEST(LevelFileTest, TextThatIsNotJsonGivesItsLineAndColumn) {
  std::string message;
  // The third line is four spaces, a brace in column 5 and then the comma in column 6, where an
  // object can't go on.
  EXPECT_FALSE(LevelFile::ParseText("{\n  \"characters\": [\n    {,\n", "broken.json", message));
  EXPECT_NE(message.find("Level: broken.json: line 3, column 6: not valid JSON"), std::string::npos)
      << message;
  // Well-formed, but a number no double holds.
  for (const char* text : {R"({"toilets": [{"position": [1e400, 0]}]})", R"({"time": -1e400})"}) {
    // A double ends near 1.8e308, so 1e400 fails while the text is being parsed, before any field
    // is looked at.
    EXPECT_FALSE(LevelFile::ParseText(text, "huge.json", message)) << text;
    EXPECT_EQ(message.rfind("Level: huge.json: line 1, column ", 0), 0u) << message;
    EXPECT_NE(message.find(": not valid JSON (number overflow parsing '"), std::string::npos) << message;
    // The parser's own words are part of this message, and it still has to fit on one line.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
  // A file that can't be opened has no place to name, so the message holds just the path and the
  // fault.
  EXPECT_FALSE(LevelFile::Read("/nonexistent/Level1.json", message));
  EXPECT_EQ(message, "Level: /nonexistent/Level1.json: cannot be read");
}

}  // namespace
}  // namespace hh::game
