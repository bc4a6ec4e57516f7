#include "engine/sdk/ad_network.h"
#include "game/shop/shop_menus.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/random.h"
#include "engine/events/event_bus.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_variables.h"
#include "game/shop/catalogue_fixture.h"
#include "game/shop/choose_toilet_menu.h"
#include "game/shop/decor_menu.h"
#include "game/shop/skin_item_ui.h"
#include "game/shop/skin_menu.h"
#include "game/ui/animated_button.h"
#include "game/ui/menu_fixture.h"
#include "game/ui/win_menu.h"

namespace hh::game {
namespace {

class ShopMenusTest : public testing::MenuFixture {
 protected:
  ShopMenusTest() {
    gm->UseCatalogues(&catalogue);
    RegisterShopMenus();
    sdk::AdStandIns::Current().rewarded = [this](const std::string& placement) {
      placements.push_back(placement);
      return grantAdverts;
    };
  }
  ~ShopMenusTest() override {
    // The catalogue is a member of this class, while gm belongs to the base fixture and outlives
    // it, so the pointer has to be taken back here.
    gm->UseCatalogues(nullptr);
  }

  SkinMenu* OpenSkins() {
    ui->ShowSkinMenu();
    engine.Step(kFrame);
    return static_cast<SkinMenu*>(ui->skinMenu.get());
  }
  // Men and women use the same indices, so an item is found only by type and index together. The
  // result is null when the menu has no such item.
  SkinItemUI* Item(SkinMenu* menu, eTypeCharacter type, int id) {
    for (auto& item : menu->itemUIs)
      if (item->eTypeCharacter == type && item->id == id) return item.get();
    return nullptr;
  }
  // "buy", "use" or "used": the one badge an item shows.
  static std::string Badge(SkinItemUI* item) {
    const bool buy = item->buyObj->activeSelf(), use = item->useObj->activeSelf(),
               used = item->usedObj->activeSelf();
    // The three flags add up as 0 or 1 each, so any sum other than 1 means that no badge or
    // several are active.
    if (buy + use + used != 1) return "mixed";
    return buy ? "buy" : use ? "use" : "used";
  }
  DecorMenu* OpenDecor() {
    ui->ShowDecorMenu();
    engine.Step(kFrame);
    return static_cast<DecorMenu*>(ui->decorMenu.get());
  }

  // Eight men and four women as the game ships; three rooms of five.
  Catalogues catalogue =
      testing::MakeCatalogues({"skin0", "skin1", "skin2", "skin3", "skin4", "skin5", "skin6", "skin7"},
                              {"skin0", "skin1", "skin2", "skin3"}, 6,
                              {{50, 0, 80, 120, 150}, {150, 0, 200, 250, 300}, {10, 10, 10, 10, 10}});
  bool grantAdverts = true;
  std::vector<std::string> placements;
};

TEST_F(ShopMenusTest, WearingMaleSkinFourOverTwoMovesTheWornMarkerAndLeavesTheWomenAlone) {
  UserConfig& config = UserConfig::Instance();
  // Set before the menu opens, because the items read the worn skin from the profile when they are
  // built.
  config.SetSkinMaleUsing(2);
  SkinMenu* menu = OpenSkins();
  ASSERT_EQ(menu->itemUIs.size(), 12u);
  EXPECT_EQ(Badge(Item(menu, eTypeCharacter::Male, 2)), "used");
  EXPECT_EQ(Badge(Item(menu, eTypeCharacter::Male, 6)), "buy") << "past the first-start grants";
  EXPECT_EQ(Badge(Item(menu, eTypeCharacter::Female, 0)), "used");

  Item(menu, eTypeCharacter::Male, 4)->useBtn->Press();
  EXPECT_EQ(Badge(Item(menu, eTypeCharacter::Male, 4)), "used");
  EXPECT_EQ(Badge(Item(menu, eTypeCharacter::Male, 2)), "use");
  EXPECT_EQ(Badge(Item(menu, eTypeCharacter::Female, 0)), "used");
  EXPECT_EQ(Badge(Item(menu, eTypeCharacter::Female, 1)), "use");
  EXPECT_EQ(config.SkinMaleUsing(), 4);
  EXPECT_EQ(config.SkinFemaleUsing(), 0);
  // The event carries the character type and then the skin index: 0 for male, 4 for the skin just
  // put on.
  EXPECT_EQ(EventBus::GetData(EventVariables::ChangeSkin), (std::vector<int>{0, 4}));
}

TEST_F(ShopMenusTest, AnUnlockNeedsACompletedAdvertAndWearsTheSkinAtOnce) {
  UserConfig& config = UserConfig::Instance();
  SkinMenu* menu = OpenSkins();
  SkinItemUI* item = Item(menu, eTypeCharacter::Female, 3);
  grantAdverts = false;
  item->buyBtn->Press();
  EXPECT_FALSE(config.HasSkin(eTypeCharacter::Female, 3));
  EXPECT_EQ(Badge(item), "buy");
  grantAdverts = true;
  // One press both unlocks the skin and wears it, so the skin worn before has to fall back to
  // "use" as well.
  item->buyBtn->Press();
  EXPECT_EQ(placements, (std::vector<std::string>{"BuyItem", "BuyItem"}));
  EXPECT_TRUE(config.HasSkin(eTypeCharacter::Female, 3));
  EXPECT_EQ(config.SkinFemaleUsing(), 3);
  EXPECT_EQ(Badge(item), "used");
  EXPECT_EQ(Badge(Item(menu, eTypeCharacter::Female, 0)), "use");
  // Opening again rebuilds the same look from the profile.
  menu->Hide();
  menu = OpenSkins();
  EXPECT_EQ(Badge(Item(menu, eTypeCharacter::Female, 3)), "used");
}

TEST_F(ShopMenusTest, LeavingAShopOverTheWinScreenGoesBackToItNotHome) {
  RegisterWinMenu();
  Object* home = Object::Create("MainMenu", ui->parentUI1.get());
  home->AddComponent<RectTransform>()->Stretch();
  // A stub is enough for the home menu, since the test only needs to see whether it was shown.
  ui->mainMenu = home->AddComponent<testing::StubMenu>();
  // The home case has to come first: the win screen opened in the second pass is not closed again,
  // and it would change where the back buttons lead.
  for (bool overWin : {false, true}) {
    SCOPED_TRACE(overWin ? "over the win screen" : "from home");
    if (overWin) {
      ui->ShowWinMenu();
      engine.Step(kFrame);
    }
    // Called only to discard what has been recorded so far, so the list below starts with the two
    // shops.
    Happened();
    SkinMenu* skins = OpenSkins();
    skins->PressedBackBtn();
    DecorMenu* decor = OpenDecor();
    decor->PressedBackBtn();
    engine.Step(kFrame);
    std::vector<std::string> shown;
    for (auto& m : Happened())
      if (m != "menu:SkinMenu" && m != "menu:DecorMenu") shown.push_back(m);
    // Two shops are left in each pass, so from home the main menu is shown twice; over the win
    // screen it must not be shown at all.
    const std::vector<std::string> expected =
        overWin ? std::vector<std::string>{} : std::vector<std::string>{"menu:MainMenu", "menu:MainMenu"};
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(skins->gameObject()->activeSelf());
    EXPECT_FALSE(decor->gameObject()->activeSelf());
  }
}

TEST_F(ShopMenusTest, TheToiletOfferShowsBothOfTwoUnownedInRandomOrderAndGrantsTheSecond) {
  UserConfig& config = UserConfig::Instance();
  // The catalogue has six toilets and the first is owned from the start, so these three leave
  // exactly one pair to offer.
  for (int i = 1; i <= 3; ++i) config.UnLockToilet(i);  // 4 and 5 stay unowned
  std::set<std::vector<int>> orders;
  // Fixed seeds keep the test repeatable, and twelve of them are enough for both orders to turn
  // up. The set drops repeats, so an equal result also proves that no owned toilet and no doubled
  // one was offered.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Random::Seed(seed);
    ui->ShowChooseToiletMenu();
    engine.Step(kFrame);
    auto* menu = static_cast<ChooseToiletMenu*>(ui->chooseToiletMenu.get());
    orders.insert({menu->id1, menu->id2});
    EXPECT_EQ(menu->toilet1->skeleton().skinName(), "toilet" + std::to_string(menu->id1));
    EXPECT_EQ(menu->toilet2->skeleton().skinName(), "toilet" + std::to_string(menu->id2));
    menu->Hide();
  }
  EXPECT_EQ(orders, (std::set<std::vector<int>>{{4, 5}, {5, 4}}));

  ui->ShowChooseToiletMenu();
  engine.Step(kFrame);
  auto* menu = static_cast<ChooseToiletMenu*>(ui->chooseToiletMenu.get());
  // Both indices are noted before the press, because the choice closes the menu and changes which
  // toilets are still unowned.
  const int second = menu->id2, first = menu->id1;
  int redressed = 0;
  Object* listener = Object::Create("listener");
  EventBus::AddListener(listener->AddComponent<testing::StubMenu>(), EventVariables::ChangeToilet,
                        [&] { ++redressed; });
  // The argument counts from 0, so 1 picks the toilet held in id2.
  menu->PressedChooseToilet(1);
  EXPECT_EQ(placements.back(), "ChooseToilet");
  EXPECT_TRUE(config.HasToilet(second));
  EXPECT_FALSE(config.HasToilet(first));
  EXPECT_EQ(config.ToiletUsing(), second);
  EXPECT_EQ(redressed, 1);
  EXPECT_FALSE(menu->gameObject()->activeSelf());
}

TEST_F(ShopMenusTest, CoinsBuyAnObjectOnlyWhenTheyCoverItsPriceAndAdvertsUnlockTheFreeOnes) {
  UserConfig& config = UserConfig::Instance();
  // One coin short of the price of 50, to test the boundary from below; exactly 50 is tried
  // further down.
  config.SetCoin(49);
  DecorMenu* menu = OpenDecor();
  Room& room = menu->rooms[0];
  // A lock holds two children: 0 is the advert badge and 1 the price label. Object 0 costs 50 and
  // shows the label, object 1 has price 0 and shows the badge.
  EXPECT_TRUE(room.lockObjs[0]->GetChild(1)->activeSelf()) << "a price label";
  EXPECT_FALSE(room.lockObjs[0]->GetChild(0)->activeSelf());
  EXPECT_TRUE(room.lockObjs[1]->GetChild(0)->activeSelf()) << "an advert badge";
  menu->PressedUnlockObj(0);
  engine.Run(1.0f);
  EXPECT_FALSE(config.HasUnlockObjRoom(0, 0));
  EXPECT_EQ(config.Coin(), 49);
  EXPECT_TRUE(placements.empty());

  config.SetCoin(50);
  menu->PressedUnlockObj(0);
  // No frame is run between the press and these checks, so the unlock and the payment have to be
  // done inside the call and cannot come apart.
  EXPECT_TRUE(config.HasUnlockObjRoom(0, 0));
  EXPECT_EQ(config.Coin(), 0) << "taken in the same step as the unlock";
  EXPECT_FALSE(room.lockObjs[0]->activeSelf());
  EXPECT_TRUE(room.skeletonGraphics[0]->gameObject()->activeSelf());

  grantAdverts = false;
  menu->PressedUnlockObj(1);
  EXPECT_FALSE(config.HasUnlockObjRoom(0, 1));
  grantAdverts = true;
  menu->PressedUnlockObj(1);
  EXPECT_EQ(placements, (std::vector<std::string>{"Decor", "Decor"}));
  EXPECT_TRUE(config.HasUnlockObjRoom(0, 1));

  menu->PressedBonusBtn();
  engine.Run(1.5f);
  EXPECT_EQ(placements.back(), "DecorBonus");
  // The purchase left 0 coins, so all 150 come from the bonus advert.
  EXPECT_EQ(config.Coin(), 150);
}

TEST_F(ShopMenusTest, FinishingRoomZeroSlidesOnAfterASecondAndTheLastRoomStays) {
  UserConfig& config = UserConfig::Instance();
  // More than enough: room 0 costs 50 + 80 + 120 + 150 = 400 and room 2 costs 50, while the object
  // with price 0 is unlocked by an advert.
  config.SetCoin(5000);
  DecorMenu* menu = OpenDecor();
  RectTransform* strip = menu->roomRect.get();
  for (int k = 0; k < 4; ++k) menu->PressedUnlockObj(k);
  // Longer than the one-second delay, so a slide started by an unfinished room would show up here.
  engine.Run(1.5f);
  EXPECT_EQ(menu->index, 0) << "four of five";
  menu->PressedUnlockObj(4);
  // 0.9 seconds is still inside the delay and the next 0.2 brings it to 1.1. The index changes
  // when the slide starts, and the strip needs the 0.3 after that to arrive.
  engine.Run(0.9f);
  EXPECT_EQ(menu->index, 0);
  engine.Run(0.2f);
  EXPECT_EQ(menu->index, 1);
  engine.Run(0.3f);
  // Each room moves the strip by 1500 to the left, so index 1 rests at -1500 and index 2 at -3000.
  EXPECT_FLOAT_EQ(strip->anchoredPosition().x, -1500);
  EXPECT_EQ(menu->titleRoomImg->text, "Room 1");

  // Nothing in room 1 has been bought, so this also shows that the button does not need a finished
  // room.
  menu->PressedNextBtn();
  engine.Run(0.5f);
  ASSERT_EQ(menu->index, 2);
  for (int k = 0; k < 5; ++k) menu->PressedUnlockObj(k);
  engine.Run(2.0f);
  EXPECT_EQ(menu->index, 2) << "the last room never advances";
  EXPECT_FLOAT_EQ(strip->anchoredPosition().x, -3000);
  // Pressing on at the last room has to change neither the index nor the strip, and the inactive
  // look of the button takes over.
  menu->PressedNextBtn();
  engine.Run(0.5f);
  EXPECT_EQ(menu->index, 2);
  EXPECT_TRUE(menu->nextInactiveBtn->activeSelf());
  EXPECT_FALSE(menu->nextActiveBtn->activeSelf());
  EXPECT_FLOAT_EQ(strip->anchoredPosition().x, -3000);
}

TEST_F(ShopMenusTest, TheHandHintShowsOnTheFirstOpeningOnlyAndAKeptMenuShowsTheRoomItWasLeftOn) {
  DecorMenu* menu = OpenDecor();
  EXPECT_TRUE(menu->handTut->activeSelf());
  // The hint is marked as seen in the preferences as soon as it shows, which is what keeps it
  // hidden on the second opening.
  EXPECT_EQ(PlayerPrefs::GetInt("ShowHandTut", 0), 1);
  // Changes the profile behind the open menu, so the object can only become visible if the menu
  // reads the profile again.
  UserConfig::Instance().UnlockObjRoom(1, 2);
  menu->PressedNextBtn();
  engine.Run(0.5f);
  menu->Hide();
  menu = OpenDecor();
  EXPECT_FALSE(menu->handTut->activeSelf());
  // Hiding keeps the menu object alive, and with it the index that the next button had moved to 1.
  EXPECT_EQ(menu->index, 1);
  SkeletonGraphic* owned = menu->rooms[1].skeletonGraphics[2].get();
  EXPECT_TRUE(owned->gameObject()->activeSelf());
  // An object owned before the opening plays the same "appear" animation that introduces it to the
  // player.
  EXPECT_EQ(owned->AnimationState().GetCurrent(0)->animationName(), "appear");
}

}  // namespace
}  // namespace hh::game
