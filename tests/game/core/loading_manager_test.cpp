/*
 * Runs the game headless from a script of JSON lines and judges the start-up by the trace records
 * the run leaves: menus shown, prefs written and the time of each. A first start stops at the
 * consent popup until a button is tapped, while a later start gets the stored answer through
 * --pref and goes straight on. The first-start durations are differences between two records of
 * one run.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "support/run_game.h"

namespace hh::test {
namespace {

// Time of the first matching record, or -1 when there is none, so a missing menu or pref record
// fails the comparison instead of calling front() on an empty result.
double TimeOf(const GameRun& run, const nlohmann::json& pattern) {
  auto found = run.Find(pattern);
  return found.empty() ? -1.0 : found.front()["t"].get<double>();
}

const nlohmann::json kMainMenuShown = {{"type", "menu"}, {"name", "MainMenu"}, {"op", "show"}};
// One frame of slack: a step's effects land in the frame after it.
constexpr double kFrame = 1.0 / 60 + 1e-3;

struct ConsentCase {
  const char* button;
  int stored;
};

void PrintTo(const ConsentCase& c, std::ostream* os) {
  *os << c.button;
}

class FirstStartTest : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(FirstStartTest, WaitsForTheAnswerThenRunsSixPlusTwoSeconds) {
  const ConsentCase c = GetParam();
  GameRun run = RunHeadless(std::string(R"({"wait": 3}
{"mark": "answer"}
{"tap": "PopupGDPR/)") + c.button +
                            R"("}
{"until": {"menu": "MainMenu"}, "timeout": 12}
)");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_FALSE(run.Find({{"type", "menu"}, {"name", "PopupGDPR"}, {"op", "show"}}).empty());

  // Three seconds of waiting moved nothing on: the splash only starts counting at the answer.
  const double answer = TimeOf(run, {{"type", "mark"}, {"text", "answer"}});
  // The 8 seconds are 6 up to the first-open pref and 2 more up to the main menu.
  EXPECT_NEAR(TimeOf(run, kMainMenuShown) - answer, 8.0, kFrame);
  EXPECT_NEAR(TimeOf(run, {{"type", "pref"}, {"key", "IsFirstOpen"}, {"value", 1}}) - answer, 6.0, kFrame);

  // A single record means the answer is stored once, at the tap.
  auto consent = run.Find({{"type", "pref"}, {"key", "IronSource_Consent"}});
  ASSERT_EQ(consent.size(), 1u);
  EXPECT_EQ(consent[0]["value"], c.stored);
  EXPECT_NEAR(consent[0]["t"].get<double>(), answer, kFrame);
}

INSTANTIATE_TEST_SUITE_P(Answers, FirstStartTest,
                         ::testing::Values(ConsentCase{"btnAgree", 1}, ConsentCase{"btnNoAgree", 2}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST(LoadingManagerTest, ALaterStartGoesStraightFromTheSplashToTheGame) {
  GameRun run = RunHeadless(R"({"until": {"menu": "MainMenu"}, "timeout": 12}
)",
                            {"--pref", "IronSource_Consent=int:2", "--pref", "IsFirstOpen=int:1"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(run.Find({{"type", "menu"}, {"name", "PopupGDPR"}}).empty());
  EXPECT_NEAR(TimeOf(run, kMainMenuShown), 8.0, 3 * kFrame);
  // The first-open report is made once per install, never again; the stored answer stands.
  for (const char* key : {"IsFirstOpen", "IronSource_Consent"})
    for (auto& r : run.Find({{"type", "pref"}, {"key", key}})) EXPECT_EQ(r["frame"], 0) << r;
}

TEST(LoadingManagerTest, NothingCanBeTappedOnTheSplashButTheConsent) {
  GameRun run = RunHeadless(R"({"wait": 1}
{"tap": "MainMenu/PlayBtn"}
)");
  // One second in, the main menu has not shown yet, so the tap fails and the script with it: exit
  // code 1.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.Find(kMainMenuShown).empty());
}

}  // namespace
}  // namespace hh::test
