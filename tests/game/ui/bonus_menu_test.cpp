/*
 * Checks the bonus offer: watching the advert leads to the bonus level, while declining leads to
 * the normal one. The fixture sets both level counters, answers advert requests from a flag and
 * opens the menu, so each test starts with the offer on screen. Tests tap buttons, run the engine
 * through the transition and look at the mode, the loaded levels and the visible menus.
 */
#include "game/ui/bonus_menu.h"

#include "game/ui/popup_fixture.h"

namespace hh::game {
namespace {

class BonusMenuTest : public testing::PopupFixture {
 protected:
  // The counters are set before the menu opens. The advert callback reads advertFills when asked,
  // so a test can still change the answer before its tap.
  BonusMenuTest() {
    UserConfig::Instance().SetCurLevel(4);
    UserConfig::Instance().SetCurLevelBonus(2);
    sdk::AdStandIns::Current().rewarded = [this](const std::string& placement) {
      asked.push_back(placement);
      return advertFills;
    };
    ui->ShowBonusMenu();
    engine.Step(1.0f / 60);
  }
  std::vector<std::string> asked;
  bool advertFills = true;
};

TEST_F(BonusMenuTest, TheWatchedAdvertPlaysTheBonusLevel) {
  engine.Run(0.5f);
  Tap("PlayBonus");
  EXPECT_EQ(asked, std::vector<std::string>{"PlayBonus"});
  engine.Run(0.6f);  // the screen transition acts once the screen is dark
  EXPECT_EQ(gm->mode, Mode::Bonus);
  // The path comes from the bonus counter, 2, not from the normal level, 4.
  EXPECT_EQ(LoadedLevels(), std::vector<std::string>{"LevelBonus/Level2"});
  EXPECT_FALSE(Shown("BonusMenu"));
  EXPECT_TRUE(Shown("IngameMenu"));
}

TEST_F(BonusMenuTest, WithoutAnAdvertTheOfferStaysAndCanStillBeDeclined) {
  // The request now fails, so no level loads and the offer stays open under the notice.
  advertFills = false;
  engine.Run(0.5f);
  Tap("PlayBonus");
  engine.Run(0.6f);
  EXPECT_TRUE(Shown("AdsUnavailablePopUp"));
  EXPECT_TRUE(Shown("BonusMenu"));
  EXPECT_TRUE(LoadedLevels().empty());

  Tap("CloseBtn");
  engine.Run(0.5f);
  EXPECT_FALSE(Shown("AdsUnavailablePopUp"));

  Tap("MissIt");
  engine.Run(0.6f);
  EXPECT_EQ(gm->mode, Mode::DrawPee);
  EXPECT_EQ(LoadedLevels(), std::vector<std::string>{"Level/Level4"});
  EXPECT_FALSE(Shown("BonusMenu"));
  EXPECT_TRUE(Shown("IngameMenu"));
}

TEST_F(BonusMenuTest, TheSkipButtonTakesTheFirstTapAtOnce) {
  // Just one frame has run since the menu opened, so this button must accept taps without waiting
  // for the opening animation.
  Tap("MissIt");
  engine.Run(0.6f);
  EXPECT_EQ(LoadedLevels(), std::vector<std::string>{"Level/Level4"});
  EXPECT_FALSE(Shown("BonusMenu"));
}

TEST_F(BonusMenuTest, ACachedMenuOpensAgainFromNothing) {
  Object* content = Find("content");
  Object* title = Find("title");
  engine.Run(1.0f);
  EXPECT_TRUE(title->activeSelf());
  EXPECT_FLOAT_EQ(content->localScale().x, 1.0f);
  // There is no step between hiding and showing, so the hidden title and zero scale must be set by
  // the showing itself.
  ui->bonusMenu->Hide();
  ui->ShowBonusMenu();
  EXPECT_EQ(Find("content"), content) << "one instance, shown again";
  EXPECT_FALSE(title->activeSelf());
  EXPECT_FLOAT_EQ(content->localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(Find("MissIt")->localScale().x, 1.0f) << "the way out never pops in late";
}

}  // namespace
}  // namespace hh::game
