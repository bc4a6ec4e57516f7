/*
 * Runs the whole game view and checks the in-game menu: its label, its skip, replay, back and hint
 * buttons, and the tutorial hand on level 1. Each test sets the profile, taps the play button by
 * name and lets the screen transition finish before looking at the game manager, the menu and the
 * current level. Adverts are answered with success, so buttons that ask for one go through. Some
 * tests set the mode and load a level directly to reach bonus play.
 */
#include "engine/sdk/ad_network.h"
#include "game/ui/ingame_menu.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/animated_button.h"
#include "game/ui/game_view_fixture.h"
#include "game/ui/ui_manager.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

// The game view as the start-up leaves it, with the main menu showing.
class GameViewTest : public ::testing::Test {
 protected:
  // The run state and data folder are members, so they are in place before the view is opened
  // here.
  void SetUp() override {
    test::OpenGameView(engine);
    sdk::AdStandIns::Current().rewarded = [](const std::string&) { return true; };
  }

  // Searches the root objects in turn and takes the first match. The button is pressed directly,
  // without pointer input, so the check that it is active stands in for being visible. A failed
  // assertion leaves this helper but not the calling test.
  void Tap(const std::string& name) {
    Object* o = nullptr;
    for (auto& r : World::Current().roots())
      if (!o) o = r->FindDeep(name);
    ASSERT_TRUE(o) << name;
    ASSERT_TRUE(o->activeInHierarchy()) << name;
    o->GetComponent<AnimatedButton>()->Press();
  }
  std::string Label() { return ingame()->levelTxt->text; }
  // The cast is unchecked and relies on the manager holding an IngameMenu in this slot.
  IngameMenu* ingame() { return static_cast<IngameMenu*>(UIManager::Instance()->ingameMenu.get()); }
  GameManager* gm() { return GameManager::Instance(); }
  // Through the screen transition and out again.
  void Settle() { engine.Run(1.6f); }

  RunState run;  // first: starts the run clean before the folder is set, ends it after the engine
  testing::TempDataFolder data;
  testing::TraceRecorder trace;
  Engine engine;
};

TEST_F(GameViewTest, PlayShowsTheInGameMenuOverLevelOne) {
  Tap("PlayBtn");
  Settle();
  EXPECT_TRUE(ingame()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(UIManager::Instance()->mainMenu->gameObject()->activeSelf());
  EXPECT_EQ(Label(), "Level 1");
  EXPECT_EQ(gm()->currentLevelPath(), "Level/Level1");
}

// The -1 values are resolved against the manager's last level at run time, so the table needs no
// fixed level count.
struct SkipCase {
  const char* name;
  Mode mode;
  int curLevel;  // -1: the last drawing level
  int curLevelBonus;
  int expectedLabel;         // -1: one past the last drawing level
  const char* expectedPath;  // nullptr: nothing new loads
};

// The test framework finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const SkipCase& c, std::ostream* os) {
  *os << c.name;
}

class SkipTest : public GameViewTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipTest, SkipAdvancesTheModeCounterOrOpensTheModeTransition) {
  const SkipCase c = GetParam();
  UserConfig& config = UserConfig::Instance();
  const int max = gm()->MAX_LEVEL;
  // The bonus case returns to drawing level 4, so at least four levels must exist.
  ASSERT_GT(max, 3);
  // Set before the play button is tapped, since the tap loads the level the profile names.
  config.SetCurLevel(c.curLevel < 0 ? max : c.curLevel);
  config.SetCurLevelBonus(c.curLevelBonus);
  Tap("PlayBtn");
  Settle();
  // A bonus level is reached from the win menu; here it is loaded the same way.
  gm()->mode = c.mode;
  gm()->LoadLevel();
  ingame()->Show();
  // Taken after the direct load, so it names the level on screen just before the skip.
  const std::string before = gm()->currentLevelPath();

  Tap("SkipBtn");
  Settle();
  // From level 2 the label becomes "Level 3". From the last level it becomes one past the last,
  // though no new level loads. From a bonus level it shows the unchanged drawing level, 4.
  EXPECT_EQ(Label(), "Level " + std::to_string(c.expectedLabel < 0 ? max + 1 : c.expectedLabel));
  EXPECT_EQ(gm()->currentLevelPath(), c.expectedPath ? std::string(c.expectedPath) : before);
  // Skipping a bonus level returns to drawing; the bonus counter stays as it was in all three
  // cases.
  EXPECT_EQ(gm()->mode, c.mode == Mode::Bonus ? Mode::DrawPee : c.mode);
  EXPECT_EQ(config.CurLevelBonus(), c.curLevelBonus);
}

INSTANTIATE_TEST_SUITE_P(Modes, SkipTest,
                         ::testing::Values(SkipCase{"Drawing", Mode::DrawPee, 2, 1, 3, "Level/Level3"},
                                           SkipCase{"LastDrawing", Mode::DrawPee, -1, 1, -1, nullptr},
                                           SkipCase{"Bonus", Mode::Bonus, 4, 1, 4, "Level/Level4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameViewTest, TheLabelNamesABonusLevelAsOne) {
  UserConfig& config = UserConfig::Instance();
  config.SetCurLevel(4);
  config.SetCurLevelBonus(2);
  Tap("PlayBtn");
  Settle();
  EXPECT_EQ(Label(), "Level 4");
  gm()->mode = Mode::Bonus;
  gm()->LoadLevel();
  // Showing the menu again refreshes the label, which now follows the new mode and reads the bonus
  // counter, 2, instead of the level, 4.
  ingame()->Show();
  EXPECT_EQ(Label(), "Bonus 2");
}

// A first-time player sees a hand trace level 1's hint until they first touch the screen; later
// plays of level 1, and other levels, show none.
TEST_F(GameViewTest, AHandTracesLevelOnesHintForANewPlayerUntilTheFirstTouch) {
  Tap("PlayBtn");
  Settle();
  // Looks the hand up afresh on each call, because the current level is replaced when another one
  // loads.
  auto hand = [&] { return gm()->currentLevel->gameObject()->FindDeep("HandTut"); };
  ASSERT_TRUE(hand());
  const float start = hand()->position().y;
  engine.Run(0.8f);
  EXPECT_GT(hand()->position().y, start + 1) << "up the line towards the toilet";
  // The press and the release each get some frames of their own, so the touch is seen before it
  // ends.
  Input::FeedPointer({0, TouchPhase::Began, {540, 960}});
  engine.Run(0.1f);
  Input::FeedPointer({0, TouchPhase::Ended, {540, 960}});
  engine.Run(0.1f);
  EXPECT_FALSE(hand());

  UserConfig& config = UserConfig::Instance();
  struct Case {
    const char* what;
    int best;
    Mode mode;
  };
  // Each case breaks one condition: the first has a best level past 1, the second keeps it at 1
  // but plays in bonus mode. The current level is 1 in both.
  for (const Case& c : {Case{"level 1 won before", 2, Mode::DrawPee}, Case{"a bonus level", 1, Mode::Bonus}}) {
    SCOPED_TRACE(c.what);
    config.SetBestLevel(c.best);
    config.SetCurLevel(1);
    gm()->mode = c.mode;
    gm()->LoadLevel();
    engine.Run(0.1f);
    EXPECT_FALSE(hand());
  }
}

TEST_F(GameViewTest, OnlyTheHintWorksWhileTheCharactersWalk) {
  Tap("PlayBtn");
  Settle();
  LevelController* level = gm()->currentLevel.get();
  ASSERT_TRUE(level);
  ASSERT_TRUE(level->hintObj);
  // The hint is hidden first, so that seeing it active at the end proves the hint button still
  // worked.
  level->hintObj->SetActive(false);
  gm()->canControlUI = false;

  // Settling afterwards gives a wrongly accepted tap time to finish its transition and change the
  // level or close the menu.
  for (const char* button : {"BackBtn", "SkipBtn", "ReplayBtn"}) Tap(button);
  Settle();
  // The same object, not just the same level number, shows that replay did not reload it.
  EXPECT_EQ(gm()->currentLevel.get(), level);
  EXPECT_EQ(UserConfig::Instance().CurLevel(), 1);
  EXPECT_TRUE(ingame()->gameObject()->activeSelf());

  Tap("HintBtn");
  EXPECT_TRUE(level->hintObj->activeSelf());
}

TEST_F(GameViewTest, ReplayReloadsTheSameLevelAndHomeLeavesIt) {
  UserConfig::Instance().SetCurLevel(2);
  Tap("PlayBtn");
  Settle();
  LevelController* first = gm()->currentLevel.get();
  Tap("ReplayBtn");
  Settle();
  // A different object with the same path and counter: replay builds the level again without
  // advancing.
  EXPECT_NE(gm()->currentLevel.get(), first);
  EXPECT_EQ(gm()->currentLevelPath(), "Level/Level2");
  EXPECT_EQ(UserConfig::Instance().CurLevel(), 2);

  Tap("BackBtn");
  Settle();
  // Going home drops the level as well as swapping the menus.
  EXPECT_FALSE(gm()->currentLevel);
  EXPECT_FALSE(ingame()->gameObject()->activeSelf());
  EXPECT_TRUE(UIManager::Instance()->mainMenu->gameObject()->activeSelf());
}

}  // namespace
}  // namespace hh::game
