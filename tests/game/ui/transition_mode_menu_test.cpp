/*
 * Opens the menu that ends a mode and checks what it offers and where its buttons lead. A table
 * covers the offer: level counts, mode, pet flag and saved counters are all written before the
 * menu opens, then each icon and button is compared. Two further tests start with the in-game menu
 * up, give the panel 0.6 s to open, tap, and run 0.3 s more, because a tap takes effect only once
 * the panel has closed.
 */
#include "game/ui/transition_mode_menu.h"

#include "game/ui/popup_fixture.h"

namespace hh::game {
namespace {

struct OfferCase {
  const char* what;
  Mode mode;
  bool petModeOn;
  // A counter names the next level to play, so a mode is finished when its counter is one past its
  // count: drawing at 11, rope at 5. Rope at 4 still has its last level left.
  int curLevel, curLevelRope;  // against 10 drawing and 4 rope levels
  bool iconDraw, iconRope, btnDraw, btnRope;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.what; }

class TransitionOffer : public testing::PopupFixture, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(TransitionOffer, ShowsTheFinishedModeAndTheOtherWhileItHasLevels) {
  const OfferCase& c = GetParam();
  gm->MAX_LEVEL = 10;
  gm->MAX_LEVEL_ROPE = 4;
  gm->mode = c.mode;
  gm->ActivePetMode(c.petModeOn);
  UserConfig::Instance().SetCurLevel(c.curLevel);
  UserConfig::Instance().SetCurLevelRopeRescue(c.curLevelRope);
  ui->ShowTransitionModeMenu();
  // For the row that starts in pet mode, this shows that opening the menu ends it.
  EXPECT_FALSE(gm->petModeOn);
  EXPECT_EQ(Shown("iconDrawMode"), c.iconDraw);
  EXPECT_EQ(Shown("iconRopeMode"), c.iconRope);
  EXPECT_EQ(Shown("btnDrawMode"), c.btnDraw);
  EXPECT_EQ(Shown("btnRopeMode"), c.btnRope);
  EXPECT_TRUE(Shown("HomeBtn"));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TransitionOffer,
    ::testing::Values(
        OfferCase{"drawing done, rope left", Mode::DrawPee, false, 11, 4, true, false, false, true},
        OfferCase{"both done", Mode::DrawPee, false, 11, 5, true, false, false, false},
        OfferCase{"rope done, drawing left", Mode::RopeRescue, false, 10, 5, false, true, true, false},
        OfferCase{"rope and drawing done", Mode::RopeRescue, false, 11, 5, false, true, false, false},
        OfferCase{"after a bonus level", Mode::Bonus, false, 3, 1, false, true, true, false},
        OfferCase{"last pet level in drawing", Mode::DrawPee, true, 3, 1, true, false, false, true}),
    [](const auto& info) {
      // A test name may hold only letters, digits and underscores, so "both done" becomes
      // "both_done". Two texts that differ only in punctuation would clash.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

class TransitionModeMenuTest : public testing::PopupFixture {
 protected:
  TransitionModeMenuTest() {
    // Gives the drawing button a level to load that is not the first: Level2.
    UserConfig::Instance().SetCurLevel(2);
    ui->ShowWinMenu();  // no such template here: the manager says so and goes on
    ui->ingameMenu->Show();
  }
};

TEST_F(TransitionModeMenuTest, PlayStartsTheOtherModeOnceThePanelHasClosed) {
  gm->mode = Mode::RopeRescue;
  gm->MAX_LEVEL = 10;
  ui->ShowTransitionModeMenu();
  engine.Run(0.6f);
  Tap("btnDrawMode");
  Tap("btnDrawMode");  // a second press while closing changes nothing
  // The tap has only started the close: the panel is still up and no level has been requested.
  EXPECT_TRUE(Shown("TransitionModeMenu"));
  EXPECT_TRUE(LoadedLevels().empty());
  engine.Run(0.3f);
  EXPECT_FALSE(Shown("TransitionModeMenu"));
  EXPECT_EQ(gm->mode, Mode::DrawPee);
  EXPECT_EQ(LoadedLevels(), std::vector<std::string>{"Level/Level2"});
  EXPECT_TRUE(Shown("IngameMenu"));
}

TEST_F(TransitionModeMenuTest, HomeGoesBackToTheMainMenuWithoutALevel) {
  gm->mode = Mode::DrawPee;
  // A level must be in play first, or the later check that Home drops it would prove nothing.
  gm->LoadLevel();
  ASSERT_TRUE(gm->currentLevel);
  ui->ShowTransitionModeMenu();
  engine.Run(0.6f);
  Tap("HomeBtn");
  engine.Run(0.3f);
  EXPECT_FALSE(Shown("TransitionModeMenu"));
  EXPECT_FALSE(Shown("IngameMenu"));
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_FALSE(gm->currentLevel);
  EXPECT_EQ(gm->mode, Mode::DrawPee);
}

}  // namespace
}  // namespace hh::game
