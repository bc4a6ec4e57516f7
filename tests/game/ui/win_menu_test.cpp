/*
 * Opens the win menu through the results fixture and checks where its buttons lead, what it pays
 * and how it picks and shows the reward skin. Mode, level counts and saved counters are written
 * before Show(), because opening the menu already counts the win and starts the payout. Engine
 * time then runs for the animations, and the outcome is read from the config, the menu's objects
 * and Happened(). Looped cases share one game, so each pass writes the state it depends on.
 */
#include "game/ui/win_menu.h"

#include <utility>

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/shop/catalogue_fixture.h"
#include "game/ui/result_menu_fixture.h"

namespace hh::game {
namespace {

using WinMenuTest = testing::ResultMenuFixture<WinMenu>;

TEST_F(WinMenuTest, NextChoosesTheNextLevelTheBonusOfferOrTheEndOfTheMode) {
  struct Case {
    const char* what;
    Mode mode;
    bool pet;
    // The counters already stand past the level just won. After level 3 curLevel is 4, and the
    // bonus offer comes while curBonus is within the five bonus levels. After level 9 curBonus is
    // 6, so level 10 loads instead. petLevelId differs: it is the pet level just won, so 2 leads
    // to Level3 and 3 ends the mode.
    int curLevel, curBonus, curRope, petLevelId;
    std::vector<std::string> happens;
    // True just for the rows that end a mode: the transition menu opens while the win menu stays
    // active.
    bool menuStaysOpen;
    // A won bonus level returns to the drawing mode, even when no drawing level is left.
    Mode modeAfter;
  };
  // Ten drawing levels, five bonus, five rope, three pet.
  // clang-format off
  const std::vector<Case> cases = {
      {"won level 3", Mode::DrawPee, false, 4, 1, 1, 0, {"menu:BonusMenu"}, false, Mode::DrawPee},
      {"won level 6", Mode::DrawPee, false, 7, 5, 1, 0, {"menu:BonusMenu"}, false, Mode::DrawPee},
      {"won level 4", Mode::DrawPee, false, 5, 1, 1, 0, {"menu:IngameMenu", "level:Level/Level5"}, false,
       Mode::DrawPee},
      {"won level 9, bonus used up", Mode::DrawPee, false, 10, 6, 1, 0,
       {"menu:IngameMenu", "level:Level/Level10"}, false, Mode::DrawPee},
      {"won the last level", Mode::DrawPee, false, 11, 1, 1, 0, {"menu:TransitionModeMenu"}, true, Mode::DrawPee},
      {"won a bonus level", Mode::Bonus, false, 4, 2, 1, 0, {"menu:IngameMenu", "level:Level/Level4"}, false,
       Mode::DrawPee},
      {"won a bonus level after the last", Mode::Bonus, false, 11, 2, 1, 0, {"menu:TransitionModeMenu"}, true,
       Mode::DrawPee},
      {"won rope level 2", Mode::RopeRescue, false, 4, 1, 3, 0, {"menu:IngameMenu", "level:RopeRescue/Level3"},
       false, Mode::RopeRescue},
      {"won the last rope level", Mode::RopeRescue, false, 4, 1, 6, 0, {"menu:TransitionModeMenu"}, true,
       Mode::RopeRescue},
      // The pet load shows the in-game menu itself too.
      {"won pet level 2", Mode::DrawPee, true, 5, 1, 1, 2,
       {"menu:IngameMenu", "menu:IngameMenu", "level:LevelPet/Level3"}, false, Mode::DrawPee},
      {"won the last pet level", Mode::DrawPee, true, 5, 1, 1, 3, {"menu:TransitionModeMenu"}, true,
       Mode::DrawPee},
      // The drawing counter on a bonus offer, or past the last drawing level, is not the pets' business.
      {"won pet level 2, drawing counter at a bonus offer", Mode::DrawPee, true, 4, 1, 1, 2,
       {"menu:IngameMenu", "menu:IngameMenu", "level:LevelPet/Level3"}, false, Mode::DrawPee},
      {"won pet level 2, every drawing level done", Mode::DrawPee, true, 11, 1, 1, 2,
       {"menu:IngameMenu", "menu:IngameMenu", "level:LevelPet/Level3"}, false, Mode::DrawPee},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserConfig& config = UserConfig::Instance();
    gm->MAX_LEVEL = 10;
    gm->MAX_LEVEL_BONUS = 5;
    gm->MAX_LEVEL_ROPE = 5;
    gm->MAX_LEVEL_PET = 3;
    gm->mode = c.mode;
    gm->petModeOn = c.pet;
    gm->petModData.currentLevelId = c.petLevelId;
    config.SetCurLevel(c.curLevel);
    config.SetCurLevelBonus(c.curBonus);
    config.SetCurLevelRopeRescue(c.curRope);
    WinMenu* menu = Show();
    ASSERT_TRUE(menu);
    // Empties the list, so that what Show() opened does not appear in the comparison below.
    Happened();

    menu->PressedNextBtn();
    engine.Run(1.6f);
    EXPECT_EQ(Happened(), c.happens);
    EXPECT_EQ(menu->gameObject()->activeSelf(), c.menuStaysOpen);
    EXPECT_EQ(gm->mode, c.modeAfter);
    EXPECT_EQ(config.CurLevel(), c.curLevel) << "the next button never moves the counters";
    EXPECT_EQ(config.CurLevelBonus(), c.curBonus);
    // These menus are kept between passes, and one left active would still be up in the next case.
    // The null check covers a menu that has not been opened yet.
    for (auto* cached : {&ui->bonusMenu, &ui->transitionModeMenu})
      if (UIMenu* shown = cached->get()) shown->gameObject()->SetActive(false);
  }
}

TEST_F(WinMenuTest, ReplayLoadsTheLevelJustWon) {
  struct Case {
    const char* what;
    Mode mode;
    // Replay steps back from the counter: curLevel 5 loads Level4 and curRope 3 loads Level2. A
    // bonus win has not moved curLevel, so that row loads Level5 itself.
    int curLevel, curRope, amountPlay;
    std::string loads;
    Mode modeAfter;
    // Show() has counted the win before the press: 2 becomes 3, except after a bonus level. From 4
    // the count reaches 5, and Replay then ends the cycle, which gives 0 and -1.
    int amountPlayAfter, idSkinRewardAfter;
  };
  const std::vector<Case> cases = {
      {"drawing", Mode::DrawPee, 5, 1, 2, "Level/Level4", Mode::DrawPee, 3, 7},
      {"rope", Mode::RopeRescue, 5, 3, 2, "RopeRescue/Level2", Mode::RopeRescue, 3, 7},
      // After a bonus level the replay button goes on with the drawing levels.
      {"bonus", Mode::Bonus, 5, 1, 2, "Level/Level5", Mode::DrawPee, 2, 7},
      // A full bar restarts with a new skin.
      {"full bar", Mode::DrawPee, 5, 1, 4, "Level/Level4", Mode::DrawPee, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserConfig& config = UserConfig::Instance();
    gm->MAX_LEVEL = 10;
    gm->mode = c.mode;
    config.SetCurLevel(c.curLevel);
    config.SetCurLevelRopeRescue(c.curRope);
    config.SetAmountPlay(c.amountPlay);
    config.SetIdSkinReward(7);
    WinMenu* menu = Show();
    Happened();
    menu->PressedReplayBtn();
    engine.Run(1.6f);
    // The press comes before the bar has finished filling, so even the full bar's row must not
    // list the try-skin menu.
    EXPECT_EQ(Happened(), (std::vector<std::string>{"menu:IngameMenu", "level:" + c.loads}));
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(gm->mode, c.modeAfter);
    EXPECT_EQ(config.AmountPlay(), c.amountPlayAfter);
    EXPECT_EQ(config.IdSkinReward(), c.idSkinRewardAfter);
    for (auto* cached : {&ui->trySkinMenu})
      if (UIMenu* shown = cached->get()) shown->gameObject()->SetActive(false);
  }
}

TEST_F(WinMenuTest, ShowPaysTenPlusTenPerPickupAndCountsTheWinTowardsTheSkin) {
  struct Case {
    Mode mode;
    int toiletGold;
    // The base of 10 is paid without any pickup; three pickups give 10 + 3 * 10 = 40.
    int reward;
    // A bonus level pays coins but does not count towards the skin, so its row stays at 0.
    int amountPlayAfter;
  };
  const Case cases[] = {{Mode::DrawPee, 0, 10, 1},
                        {Mode::DrawPee, 3, 40, 1},
                        {Mode::RopeRescue, 1, 20, 1},
                        {Mode::Bonus, 2, 30, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("toiletGold " + std::to_string(c.toiletGold));
    UserConfig& config = UserConfig::Instance();
    // Starting from 100 tells a reward that is added from one that overwrites the balance.
    config.SetCoin(100);
    config.SetAmountPlay(0);
    gm->mode = c.mode;
    gm->toiletGold = c.toiletGold;
    WinMenu* menu = Show();
    // The amount and the play count are settled one frame in, while the balance is read only after
    // the coins have had time to land.
    EXPECT_EQ(menu->coinReward, c.reward);
    EXPECT_EQ(menu->toiletTxt->text, std::to_string(c.reward));
    EXPECT_EQ(config.AmountPlay(), c.amountPlayAfter);
    // The panel pops in and its buttons follow; the coins land on the counter.
    EXPECT_EQ(menu->nextBtn->localScale(), glm::vec3(0));
    EXPECT_FALSE(menu->title->activeSelf());
    engine.Run(2.0f);
    EXPECT_TRUE(menu->title->activeSelf());
    EXPECT_EQ(menu->content->localScale(), glm::vec3(1));
    EXPECT_EQ(menu->nextBtn->localScale(), glm::vec3(1));
    EXPECT_EQ(config.Coin(), 100 + c.reward);
    EXPECT_EQ(EconomyMenu::instance->coinText->text, std::to_string(100 + c.reward));
    // Put away so that the next pass opens the menu anew and its entrance starts from the
    // beginning.
    menu->gameObject()->SetActive(false);
  }
}

TEST_F(WinMenuTest, TheFifthCountedWinFillsTheBarAndOffersTheSkin) {
  const Catalogues catalogue = testing::MakeCatalogues({"m0", "m1", "m2"}, {"f0", "f1"});
  // gm is handed the address of a local, so the last line takes it back before the catalogue is
  // destroyed.
  gm->UseCatalogues(&catalogue);
  UserConfig& config = UserConfig::Instance();
  config.SetTypeSkinReward(1);
  // With type 1 for female, id 1 is the second entry of her list, "f1", which the figure must
  // wear.
  config.SetIdSkinReward(1);
  config.SetAmountPlay(4);
  WinMenu* menu = Show();
  Happened();
  engine.Run(0.3f);
  EXPECT_TRUE(menu->rewardObj->activeSelf());
  // The win is already counted, but the bar still stands at the four earlier ones: 4 / 5 = 0.8.
  EXPECT_NEAR(menu->progressImg->fillAmount, 0.8f, 0.02f);
  EXPECT_TRUE(menu->femaleAnim->gameObject()->activeSelf());
  EXPECT_FALSE(menu->maleAnim->gameObject()->activeSelf());
  EXPECT_EQ(menu->femaleAnim->initialSkinName, "f1");
  // The two runs bracket the moment of the offer: nothing yet 1.25 s after the first frame, and
  // the menu by 1.35 s.
  engine.Run(0.95f);
  EXPECT_TRUE(Happened().empty()) << "the try-skin offer waits for the bar";
  engine.Run(0.1f);
  EXPECT_EQ(Happened(), std::vector<std::string>{"menu:TrySkinMenu"});
  EXPECT_FLOAT_EQ(menu->progressImg->fillAmount, 1.0f);
  gm->UseCatalogues(nullptr);
}

TEST_F(WinMenuTest, ANewRewardSkinIsAnUnownedShownOneAndOnlyAMaleDrawFallsBack) {
  struct Case {
    const char* what;
    int drawn;  // the gender the random source draws
    // Each row leaves at most one skin on the side that is searched, so the result needs no second
    // lucky draw. With 0 owned and 1 hidden, only male 2 is left; with all males owned, the search
    // moves to the females and finds 1.
    std::vector<int> maleOwned, femaleOwned, maleHidden;
    // In the last row all three male skins are free, yet a female draw does not turn to them.
    int typeAfter, idAfter;  // -1: nothing chosen
  };
  // Three male skins, two female.
  const std::vector<Case> cases = {
      {"male, one free past the hidden", 0, {0}, {}, {1}, 0, 2},
      {"male draw, every male skin owned", 0, {0, 1, 2}, {0}, {}, 1, 1},
      {"female draw, every female skin owned", 1, {}, {0, 1}, {}, -1, -1},
  };
  int seedFor[2] = {-1, -1};
  // Tries seeds until each gender has one, so no seed is tied to the generator's sequence. This
  // works only while ChooseNewSkin draws the gender first and over the same range. Both 0 and 1
  // must be drawable, or the loop would not end.
  for (int seed = 1; seedFor[0] < 0 || seedFor[1] < 0; ++seed) {
    Random::Seed(uint64_t(seed));
    int& slot = seedFor[Random::Range(0, 1)];
    if (slot < 0) slot = seed;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A profile that owns nothing but what the case says (a first start grants starter skins).
    UserConfig::ResetInstance();
    // Taken after the reset, since a reference from before could belong to the discarded profile.
    UserConfig& config = UserConfig::Instance();
    Catalogues catalogue = testing::MakeCatalogues({"m0", "m1", "m2"}, {"f0", "f1"});
    catalogue.shopSkinAsset.maleHiddenSkins = c.maleHidden;
    gm->UseCatalogues(&catalogue);
    config.UnLockSkin(eTypeCharacter::Male, c.maleOwned);
    config.UnLockSkin(eTypeCharacter::Female, c.femaleOwned);
    WinMenu* menu = Show();
    engine.Run(0.3f);

    // Overwrites whatever reward opening the menu has left, so that the direct call below starts
    // from nothing chosen.
    config.SetTypeSkinReward(0);
    config.SetIdSkinReward(-1);
    menu->rewardObj->SetActive(true);
    // Seeded right before the call, so that no other draw can use up the chosen first value.
    Random::Seed(uint64_t(seedFor[c.drawn]));
    menu->ChooseNewSkin();
    if (c.idAfter < 0) {
      EXPECT_EQ(config.IdSkinReward(), -1);
      // With nothing chosen the reward card must go away, which is why it was switched on
      // beforehand.
      EXPECT_FALSE(menu->rewardObj->activeSelf());
    } else {
      EXPECT_EQ(config.TypeSkinReward(), c.typeAfter);
      EXPECT_EQ(config.IdSkinReward(), c.idAfter);
      EXPECT_TRUE(menu->rewardObj->activeSelf());
    }
    gm->UseCatalogues(nullptr);
    menu->gameObject()->SetActive(false);
  }
}

// The build button opens the decoration menu, so it shows only while that menu exists.
TEST_F(WinMenuTest, TheBuildButtonShowsOnlyWithADecorationMenuToOpen) {
  for (bool built : {true, false}) {
    // The pass with the template has to come first, since nothing here registers it again.
    if (!built) Resources::Unregister(UIManager::pathDecorMenu);
    WinMenu* menu = Show();
    Object* build = menu->gameObject()->FindDeep("BuildBtn");
    // The button must exist in both passes: it is switched off, not left out.
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->activeSelf(), built);
    menu->Hide();
  }
}

// With every skin owned there is nothing for the reward's band to show: the card closes up under
// the coins instead of keeping an empty middle, and the buttons stay just under it.
TEST_F(WinMenuTest, WithNoSkinToOfferTheCardClosesUpUnderTheCoins) {
  // World corners let objects with different parents be compared on one scale.
  auto span = [](Object* o) {  // bottom and top, y up
    glm::vec2 corners[4];
    o->GetComponent<RectTransform>()->GetWorldCorners(corners);
    return std::make_pair(corners[0].y, corners[2].y);
  };
  for (bool skinLeft : {true, false}) {
    SCOPED_TRACE(skinLeft ? "a skin to offer" : "every skin owned");
    UserConfig::ResetInstance();
    UserConfig& config = UserConfig::Instance();
    Catalogues catalogue = testing::MakeCatalogues({"m0", "m1"}, {"f0", "f1"});
    gm->UseCatalogues(&catalogue);
    // Both genders get the same treatment, so the random draw can't matter: of two skins, owning 0
    // leaves 1 to offer, and owning both leaves none.
    for (eTypeCharacter type : {eTypeCharacter::Male, eTypeCharacter::Female})
      config.UnLockSkin(type, skinLeft ? std::vector<int>{0} : std::vector<int>{0, 1});
    // No skin is chosen yet, so opening the menu has to look for one.
    config.SetIdSkinReward(-1);
    WinMenu* menu = Show();
    // The panel scales up as it opens, so its corners are measured only once it has settled.
    engine.Run(1.0f);
    EXPECT_EQ(menu->rewardObj->activeSelf(), skinLeft);
    Object* lowest = skinLeft ? menu->rewardObj.get() : menu->gameObject()->FindDeep("Reward");
    const auto [cardBottom, cardTop] = span(menu->content.get());
    const float card = cardTop - cardBottom;
    const float lowestBottom = span(lowest).first;
    const float nextTop = span(menu->nextBtn.get()).second;
    // The limits are shares of the card's own height, so they suit both the tall and the closed-up
    // card.
    EXPECT_LT(lowestBottom - cardBottom, 0.15f * card) << "an empty band";
    EXPECT_LT(nextTop, cardBottom);
    EXPECT_LT(cardBottom - nextTop, 0.25f * card) << "the buttons left behind";
    gm->UseCatalogues(nullptr);
    menu->gameObject()->SetActive(false);
  }
}

}  // namespace
}  // namespace hh::game
