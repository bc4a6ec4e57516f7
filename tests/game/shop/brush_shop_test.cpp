#include "engine/sdk/ad_network.h"
#include "game/shop/brush_shop.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "game/profile/save_load_system.h"
#include "game/shop/shop_menus.h"
#include "game/ui/animated_button.h"
#include "game/ui/menu_fixture.h"

namespace hh::game {
namespace {

class BrushShopTest : public testing::MenuFixture {
 protected:
  BrushShopTest() {
    sdk::AdStandIns::Current().rewarded = [this](const std::string& placement) {
      placements.push_back(placement);
      return grantAdverts;
    };
    // The shop makes one item per brush effect, so these five are registered before the panel is
    // built.
    for (int i = 0; i < 5; ++i)
      Resources::Register("VFX/Brush" + std::to_string(i), [] { return Object::NewDetached("Brush"); });
    panel = BuildBrushShop(ui->parentUI1.get());
    shop = panel->GetComponent<BrushShop>();
  }

  BrushShop* Open() {
    panel->SetActive(true);
    engine.Step(kFrame);
    return shop;
  }
  // "use", "reward" or "none": the button an item shows.
  std::string Look(int id) {
    // An item with both buttons active is reported as "both", which no test expects, so a mixed
    // state fails by name. "none" is the look of the brush in use.
    BrusjUI* item = shop->brushUIs[size_t(id)].get();
    const bool use = item->useObj->activeSelf(), reward = item->rewardObj->activeSelf();
    if (use && reward) return "both";
    return use ? "use" : reward ? "reward" : "none";
  }
  size_t Saves() { return trace.OfType("save").size(); }

  Object* panel = nullptr;
  BrushShop* shop = nullptr;
  bool grantAdverts = true;
  std::vector<std::string> placements;
};

TEST_F(BrushShopTest, AFreshInstallWearsBrushZeroAndOffersTheRestForAnAdvert) {
  Open();
  ASSERT_EQ(shop->brushUIs.size(), 5u) << "one item per brush effect";
  EXPECT_EQ(Look(0), "none");
  for (int id = 1; id < 5; ++id) EXPECT_EQ(Look(id), "reward") << id;
  EXPECT_EQ(shop->currentUseBrushUI.get(), shop->brushUIs[0].get());
  EXPECT_EQ(panel->parent()->GetChild(panel->parent()->childCount() - 1), panel) << "drawn over its siblings";
}

TEST_F(BrushShopTest, UnlockingBrushThreeSavesItAndPutsItInUse) {
  Open();
  // A refused advert has to leave the item locked and write no save. The second press then goes
  // through the same button, so both attempts appear in placements.
  grantAdverts = false;
  shop->brushUIs[3]->rewardObj->GetComponent<AnimatedButton>()->Press();
  EXPECT_EQ(Look(3), "reward");
  EXPECT_EQ(Saves(), 0u);
  grantAdverts = true;
  shop->brushUIs[3]->rewardObj->GetComponent<AnimatedButton>()->Press();
  EXPECT_EQ(placements, (std::vector<std::string>{"RewardBrush", "RewardBrush"}));
  EXPECT_EQ(Look(3), "none");
  EXPECT_EQ(Look(0), "use");
  EXPECT_EQ(gm->userData.currentBrushId, 3);
  EXPECT_EQ(gm->userData.boughtBrushes, (std::vector<int>{0, 3}));
  // What was saved is what the next start reads.
  const UserData saved = SaveLoadSystem::LoadOrNew<UserData>("UserData", "");
  EXPECT_EQ(saved.currentBrushId, 3);
  EXPECT_EQ(saved.boughtBrushes, (std::vector<int>{0, 3}));

  // Switched off and on, the panel rebuilds the same look from the record.
  panel->SetActive(false);
  Open();
  EXPECT_EQ(Look(3), "none");
  EXPECT_EQ(Look(0), "use");
  EXPECT_EQ(Look(1), "reward");
}

TEST_F(BrushShopTest, UsingTheBrushInUseChangesNothingAndWritesNoFile) {
  Open();
  // Called directly because the brush in use shows no button to press. It has to stop early, or
  // each such call would write the same data to disk again.
  shop->brushUIs[0]->_use();
  EXPECT_EQ(Saves(), 0u);
  EXPECT_EQ(Look(0), "none");
  EXPECT_EQ(gm->userData.currentBrushId, 0);
  EXPECT_FALSE(std::filesystem::exists(data / "UserData.voP"));
}

}  // namespace
}  // namespace hh::game
