/*
 * Checks how DataReader and DataNode turn bad JSON into faults, each with a place and a reason.
 * Text that does not parse is placed by line and column; a typed read is placed by its JSON
 * pointer and returns the caller's fallback. Nodes report to the reader they were made with, which
 * ends the read at the first fault unless it is in EveryFault mode.
 */
#include "engine/data/data_reader.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

using nlohmann::json;

TEST(DataReaderTest, TextThatIsNotJsonNamesItsLineAndColumn) {
  struct Case {
    const char* text;
    const char* where;
    const char* what;
  };
  // The first case points at the second comma, the eleventh character of its line. The number that
  // overflows is reported at its last digit, column 15.
  const Case cases[] = {
      {"{\n  \"a\": [1,,\n", "line 2, column 11", "not valid JSON"},
      // Too large for a double: the library only throws this one, and it must not stop the game.
      {"{\"x\": [1, 1e400]}", "line 1, column 15", "number overflow"},
      {"", "line 1, column 1", "not valid JSON"},
  };
  for (const Case& c : cases) {
    DataReader reader("Level", "a.json");
    EXPECT_FALSE(reader.Parse(c.text)) << c.text;
    ASSERT_EQ(reader.faults().size(), 1u) << c.text;
    EXPECT_EQ(reader.faults()[0].where, c.where) << c.text;
    EXPECT_NE(reader.faults()[0].what.find(c.what), std::string::npos) << reader.faults()[0].what;
  }
}

TEST(DataReaderTest, TypedReadsReportTheirPlaceAndGiveTheFallback) {
  const json doc = json::parse(R"({"n": 7, "far": 1000, "s": "x", "i": 2.5, "big": 18446744073709551615,
                                   "b": 1, "e": "Blue", "list": [1, "two"], "a/b~c": {"deep": null}})");
  DataReader reader("Audio", "m.json", DataReader::Mode::EveryFault);
  const DataNode root(reader, doc);
  EXPECT_EQ(root["n"].Float({0, 10}, 1), 7);
  // Out of range is reported and the fallback used: never a clamped value nobody wrote.
  EXPECT_EQ(root["far"].Float({0, 10}, 1), 1);
  EXPECT_EQ(root["s"].Number({0, 10}, 2), 2);
  EXPECT_EQ(root["i"].Int(0, 9, 3), 3);
  // 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit integer, and must be reported
  // like any other number out of range.
  EXPECT_EQ(root["big"].Int(0, 9, 4), 4);
  // The value and the fallback would both be true here, so only the /b entry in the list below
  // shows that 1 is not accepted as a bool.
  EXPECT_TRUE(root["b"].Bool(true));
  EXPECT_EQ(root["e"].Enum({"Red", "Green"}, 1), 1);
  EXPECT_EQ(root["list"][1].Float({0, 10}, 5), 5);
  EXPECT_EQ(root["missing"].Float({0, 10}, 6), 6);
  EXPECT_EQ(root.Float("absent", {0, 10}, 8), 8);  // optional: no fault
  // JSON pointers write ~ as ~0 and / as ~1, so the key a/b~c appears as a~1b~0c and is not taken
  // for two levels.
  EXPECT_EQ(root["a/b~c"]["deep"].String("d"), "d");
  const std::vector<std::pair<std::string, std::string>> want = {
      {"/far", "a number between 0 and 10"},
      {"/s", "expected a number"},
      {"/i", "expected a whole number from 0 to 9"},
      {"/big", "expected a whole number from 0 to 9"},
      {"/b", "expected true or false"},
      {"/e", "expected one of \"Red\", \"Green\""},
      {"/list/1", "expected a number"},
      {"/missing", "missing"},
      {"/a~1b~0c/deep", "expected a string"},
  };
  // Faults are kept in the order of the reads; n and the optional absent add none.
  ASSERT_EQ(reader.faults().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(reader.faults()[i].where, want[i].first) << i;
    EXPECT_EQ(reader.faults()[i].what, want[i].second) << i;
  }
}

TEST(DataReaderTest, FirstFaultModeEndsTheReadAndMessagesStayOneLine) {
  const json doc = json::parse(R"({"na\nme": 1, "x": "y"})");
  DataReader reader("Rig", "r.json");
  const DataNode root(reader, doc);
  bool reachedTheEnd = false;
  EXPECT_FALSE(reader.Run([&] {
    // Only x is allowed, so the other key is a fault, and that leaves the lambda before the next
    // line.
    root.Keys({"x"});
    reachedTheEnd = true;
  }));
  EXPECT_FALSE(reachedTheEnd);
  ASSERT_EQ(reader.faults().size(), 1u);
  EXPECT_EQ(reader.FirstMessage(), "Rig: r.json: /na\\nme: unknown field \"na\\nme\"");
  // A library exception inside a read is a fault at the top, not an abort.
  DataReader other("Rig", "r.json");
  // The const at() throws for a missing key; Run catches it and records it with an empty place,
  // the document's root.
  EXPECT_FALSE(other.Run([&] { (void)doc.at("nothing"); }));
  EXPECT_EQ(other.faults().at(0).where, "");
  DataReader missing("Level", "/nonexistent/x.json");
  EXPECT_FALSE(missing.ReadFile("/nonexistent/x.json"));
  EXPECT_EQ(missing.FirstMessage(), "Level: /nonexistent/x.json: cannot be read");
}

}  // namespace
}  // namespace hh
