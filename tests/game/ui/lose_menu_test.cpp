/*
 * Presses the lose menu's replay and skip buttons and checks which menus and levels open, in
 * order, and what becomes of the saved level counters. Each test sets its counters before Show(),
 * reads Happened() once to discard what opening the menu logged, presses a button, then runs the
 * engine for 1.6 seconds so that delayed steps have landed before it compares.
 */
#include "game/ui/lose_menu.h"

#include <gtest/gtest.h>

#include "game/ui/result_menu_fixture.h"

namespace hh::game {
namespace {

using LoseMenuTest = testing::ResultMenuFixture<LoseMenu>;

TEST_F(LoseMenuTest, ReplayLoadsTheSameLevelAndChangesNoCounter) {
  UserConfig::Instance().SetCurLevel(6);
  gm->mode = Mode::DrawPee;
  LoseMenu* menu = Show();
  // Checked before any engine time passes, since the buttons' scales are animated afterwards.
  EXPECT_EQ(menu->nextBtn->localScale(), glm::vec3(0));
  engine.Run(1.0f);
  EXPECT_TRUE(menu->title->activeSelf());
  EXPECT_EQ(menu->backBtn->localScale(), glm::vec3(1));
  Happened();
  menu->PressedReplayBtn();
  engine.Run(1.6f);
  EXPECT_EQ(Happened(), (std::vector<std::string>{"menu:IngameMenu", "level:Level/Level6"}));
  EXPECT_EQ(UserConfig::Instance().CurLevel(), 6);
  EXPECT_FALSE(menu->gameObject()->activeSelf());
}

// The advert pays out only for the placement "SkipLose", so a skip asking under another name would
// fail every case.
TEST_F(LoseMenuTest, SkipMovesOnForARewardedAdvert) {
  struct Case {
    const char* what;
    Mode mode;
    int curLevel, curBonus, curRope;
    std::vector<std::string> happens;
    int curLevelAfter, curRopeAfter;
    Mode modeAfter;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"drawing", Mode::DrawPee, 4, 2, 1, {"menu:IngameMenu", "level:Level/Level5"}, 5, 1, Mode::DrawPee},
      {"last drawing level", Mode::DrawPee, 10, 2, 1, {"menu:TransitionModeMenu"}, 11, 1, Mode::DrawPee},
      {"bonus", Mode::Bonus, 4, 2, 1, {"menu:IngameMenu", "level:Level/Level4"}, 4, 1, Mode::DrawPee},
      {"rope", Mode::RopeRescue, 4, 2, 2, {"menu:IngameMenu", "level:RopeRescue/Level3"}, 4, 3, Mode::RopeRescue},
      {"last rope level", Mode::RopeRescue, 4, 2, 5, {"menu:TransitionModeMenu"}, 4, 6, Mode::RopeRescue},
  };
  // clang-format on
  sdk::AdStandIns::Current().rewarded = [](const std::string& placement) { return placement == "SkipLose"; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserConfig& config = UserConfig::Instance();
    // Small fixed limits put the last level within reach: skipping drawing level 10 stores 11,
    // past the limit, and shows the transition menu instead of loading a level.
    gm->MAX_LEVEL = 10;
    gm->MAX_LEVEL_ROPE = 5;
    gm->mode = c.mode;
    config.SetCurLevel(c.curLevel);
    config.SetCurLevelBonus(c.curBonus);
    config.SetCurLevelRopeRescue(c.curRope);
    LoseMenu* menu = Show();
    Happened();
    menu->PressedSkipBtn();
    engine.Run(1.6f);
    EXPECT_EQ(Happened(), c.happens);
    EXPECT_EQ(config.CurLevel(), c.curLevelAfter);
    EXPECT_EQ(config.CurLevelRopeRescue(), c.curRopeAfter);
    // A skipped bonus level is not counted: the bonus counter stays at 2 and play returns to
    // drawing level 4.
    EXPECT_EQ(config.CurLevelBonus(), c.curBonus);
    EXPECT_EQ(gm->mode, c.modeAfter);
    // The cases share one UI, so a transition menu left open would carry over into the next case.
    if (UIMenu* shown = ui->transitionModeMenu.get()) shown->gameObject()->SetActive(false);
  }
}

// No rewarded handler is installed here, so the press must neither advance the level nor close the
// menu.
TEST_F(LoseMenuTest, WithoutAnAdvertSkipLeavesEverythingAsItWas) {
  UserConfig::Instance().SetCurLevel(4);
  LoseMenu* menu = Show();
  Happened();
  menu->PressedSkipBtn();
  engine.Run(1.6f);
  EXPECT_TRUE(Happened().empty());
  EXPECT_EQ(UserConfig::Instance().CurLevel(), 4);
  EXPECT_TRUE(menu->gameObject()->activeSelf());
}

}  // namespace
}  // namespace hh::game
