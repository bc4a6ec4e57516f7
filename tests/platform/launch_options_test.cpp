/*
 * Feeds argument lists straight to ParseLaunchOptions and checks the options it returns, or the
 * one-line error it leaves when it refuses them. Accepted lists cover the headless run, the level
 * tools and the analytics report; a table of bad lists covers absent values, unknown words and
 * numbers out of range. The last test holds the help text against option names and the shipped
 * languages.
 */
#include "platform/launch_options.h"

#include <gtest/gtest.h>

#include "engine/ui/string_table.h"

namespace hh::platform {
namespace {

TEST(LaunchOptionsTest, ReadsTheHeadlessContract) {
  std::string error;
  // A pref splits at the first equals sign and then at the first colon, and the rest is the value:
  // name=string:a:b gives the kind string and the value a:b. Values stay text at this stage, so 20
  // is compared as a string.
  auto o = ParseLaunchOptions(
      {"--headless",      "--script", "-",       "--trace",      "t.jsonl", "--seed",      "7",
       "--screen",        "720x1280", "--level", "Level/Level3", "--pref",  "coin=int:20", "--pref",
       "name=string:a:b", "--ads",    "nofill",  "--max-time",   "2.5",     "--data-dir",  "d"},
      error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->mode, LaunchOptions::Mode::Headless);
  EXPECT_EQ(o->script, "-");
  EXPECT_EQ(*o->seed, 7u);
  EXPECT_EQ(o->screenWidth, 720);
  EXPECT_EQ(o->screenHeight, 1280);
  ASSERT_EQ(o->prefs.size(), 2u);
  EXPECT_EQ(o->prefs[0].key, "coin");
  EXPECT_EQ(o->prefs[0].kind, "int");
  EXPECT_EQ(o->prefs[0].value, "20");
  EXPECT_EQ(o->prefs[1].value, "a:b");
  EXPECT_EQ(o->ads, "nofill");
  EXPECT_DOUBLE_EQ(*o->maxTime, 2.5);
}

TEST(LaunchOptionsTest, ReadsTheLevelTools) {
  std::string error;
  // The kind and the count are two plain words after the option, while the seed and the folder are
  // options of their own.
  auto generate = ParseLaunchOptions({"--generate-levels", "rope", "12", "--seed", "3", "--out", "new"}, error);
  ASSERT_TRUE(generate) << error;
  EXPECT_EQ(generate->mode, LaunchOptions::Mode::GenerateLevels);
  EXPECT_EQ(generate->generateKind, "rope");
  EXPECT_EQ(generate->generateCount, 12);
  EXPECT_EQ(generate->outDir, "new");
  auto score = ParseLaunchOptions({"--score-levels", "assets/levels/Level", "--json"}, error);
  ASSERT_TRUE(score) << error;
  EXPECT_EQ(score->mode, LaunchOptions::Mode::ScoreLevels);
  EXPECT_TRUE(score->json);
}

TEST(LaunchOptionsTest, RejectsBadArgumentsWithOneLine) {
  // Some of these look well formed: 1e300 is a finite number but too long a time, 0x10 is a screen
  // with no width, and --png is taken only along with the report. The level generator needs a
  // known kind, a count above zero and an output folder.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},           {"--seed", "x"},         {"--screen", "1080"},    {"--screen", "0x10"},
      {"--pref", "coin=20"}, {"--pref", "c=long:1"},  {"--ads", "maybe"},      {"--max-time", "-1"},
      {"--script"},          {"--render-level", "a"}, {"--max-time", "1e300"}, {"--max-time", "inf"},
      {"--max-time", "nan"}, {"--render-levels"},    {"--png", "f.png"},
      {"--generate-levels", "drawing"}, {"--generate-levels", "maze", "3", "--out", "d"},
      {"--generate-levels", "drawing", "0", "--out", "d"}, {"--generate-levels", "drawing", "3"},
      {"--score-levels"},
  };
  for (auto& args : bad) {
    std::string error;
    EXPECT_FALSE(ParseLaunchOptions(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(LaunchOptionsTest, TheReportReadsEveryDataFolderAndDrawsWhereAsked) {
  std::string error;
  // One folder stands before the report option and one after it, so its place must not matter. The
  // list keeps both in order, while the single dataDir holds the last one given.
  auto o = ParseLaunchOptions({"--data-dir", "a", "--analytics-report", "--data-dir", "b", "--png", "f.png",
                               "--html", "f.html"},
                              error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->dataDirs, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(o->dataDir, "b");
  EXPECT_EQ(o->reportPng, "f.png");
  EXPECT_EQ(o->reportHtml, "f.html");
}

// The manual page is made from --help, so every option the parser takes must be in it.
TEST(LaunchOptionsTest, TheHelpNamesEveryOptionAndEveryShippedLanguage) {
  const std::string help = UsageText();
  // The space after --render-level keeps the longer --render-levels from matching in its place.
  for (const char* option : {"--fullscreen", "--resolution", "--level", "--data-dir", "--seed", "--renderer",
                             "--stats", "--script", "--language", "--remote-config", "--headless", "--trace",
                             "--screen", "--pref", "--ads", "--video-capture", "--max-time", "--check-levels",
                             "--render-level ", "--render-levels", "--analytics-report", "--png", "--html",
                             "--help", "--version"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  // The leading space keeps a short language code from matching inside a longer word.
  for (const std::string& language : StringTable::Shipped())
    EXPECT_NE(help.find(" " + language), std::string::npos) << language;
}

}  // namespace
}  // namespace hh::platform
