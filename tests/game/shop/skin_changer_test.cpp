/*
 * Checks that win rigs, pooled arrival effects and toilets wear the skin the player's settings
 * name. The fixture starts a fresh profile and gives its own catalogue to the game manager; tests
 * write win names into that catalogue and worn numbers into the profile, then read the skin name
 * off the skeleton. Dressing at start needs an engine step, while later toilet changes come
 * through the event bus and are checked straight after the emit.
 */
#include "game/shop/skin_changer.h"

#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/event_variables.h"
#include "game/core/game_manager.h"
#include "game/core/object_pool.h"
#include "game/gameplay/draw/arrival_effects.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/shop/catalogue_fixture.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

class SkinChangerTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the catalogue exists when its address is passed
  // on. Tests edit that same object afterwards.
  SkinChangerTest() {
    UserConfig::Instance().Init();
    ZorvBridge::Instance();
    GameManager::Instance()->UseCatalogues(&catalogue);
    engine.Step(1.0f / 60);
  }

  // The asset and starting skin are set before any step, so the skeleton is first used with both
  // in place.
  SkeletonAnimation* Rig(const std::string& rig, const std::string& skin) {
    auto* anim = Object::Create(rig)->AddComponent<SkeletonAnimation>();
    anim->skeletonDataAsset = SkeletonDataAsset::Get(rig);
    anim->initialSkinName = skin;
    return anim;
  }

  RunState run;  // first: starts the run clean before the folder is set, ends it after the engine
  ::hh::testing::TempDataFolder data;
  ::hh::testing::TraceRecorder trace;
  Engine engine;
  Catalogues catalogue = testing::MakeCatalogues({"skin0", "skin1", "skin2"}, {"skin0", "skin1"}, 4);
};

TEST_F(SkinChangerTest, TheWinRigWearsTheWornSkinsWinName) {
  // Row 0 holds the male skins and row 1 the female ones, indexed by the worn number. Male 2 reads
  // infoItems[2] and gives "win4"; a name built from the number itself would be "win2" and fail.
  catalogue.shopSkinAsset.dataItems[0].infoItems[2].idWin = "win4";
  catalogue.shopSkinAsset.dataItems[1].infoItems[1].idWin = "win2";
  UserConfig::Instance().SetSkinMaleUsing(2);
  UserConfig::Instance().SetSkinFemaleUsing(1);
  const struct {
    eTypeCharacter type;
    const char *rig, *skin;
  } cases[] = {{eTypeCharacter::Male, "male_win", "win4"}, {eTypeCharacter::Female, "female_win", "win2"}};
  for (const auto& c : cases) {
    SkeletonAnimation* rig = Rig(c.rig, "win0");
    auto* changer = rig->gameObject()->AddComponent<SkinChanger>();
    changer->eTypeCharacter = c.type;
    changer->skeletonAnimation.skeletonAnimation = rig;
    // The changer's type and rig must be set before this step, in which it replaces the starting
    // "win0".
    engine.Step(1.0f / 60);
    EXPECT_EQ(rig->skeleton().skinName(), c.skin);
  }
}

// The arrival effects cheer in the worn skin, also when the pool hands out one shown before.
TEST_F(SkinChangerTest, TheArrivalEffectsCheerInTheWornSkinEachTimeTheyAreShown) {
  // These loaders return a bare object without a "Win" child, so the rig looked up below has to
  // come from what RegisterArrivalEffects sets up.
  for (const char* path : {"VFX/VFX_Male_Win", "VFX/VFX_Female_Win"})
    Resources::Register(path, [] { return Object::NewDetached("Stars"); });
  RegisterArrivalEffects();
  catalogue.shopSkinAsset.dataItems[0].infoItems[1].idWin = "win3";
  catalogue.shopSkinAsset.dataItems[0].infoItems[2].idWin = "win5";
  catalogue.shopSkinAsset.dataItems[1].infoItems[1].idWin = "win2";
  UserConfig::Instance().SetSkinMaleUsing(1);
  UserConfig::Instance().SetSkinFemaleUsing(1);
  ObjectPool* pool = ObjectPool::instance();
  auto show = [&](const char* path) {
    const Template* t = Resources::Load(path);
    // A pool is made on the first showing of a template only; the second male showing finds it and
    // can get the earlier object back.
    if (!pool->IsPooled(t)) pool->CreatePool(t, 0);
    Object* o = pool->Spawn(t);
    engine.Step(1.0f / 60);
    auto* rig = o->FindDeep("Win")->GetComponent<SkeletonAnimation>();
    return std::pair{o, rig->skeleton().skinName()};
  };
  auto [male, maleSkin] = show("VFX/VFX_Male_Win");
  EXPECT_EQ(maleSkin, "win3");
  EXPECT_EQ(show("VFX/VFX_Female_Win").second, "win2");

  male->SetActive(false);  // the effect switched itself off
  // The setting changes while the effect is inactive, so the reused object must look the skin up
  // again: infoItems[2] gives "win5", where a skin kept from the first showing would still be
  // "win3".
  UserConfig::Instance().SetSkinMaleUsing(2);
  auto [again, againSkin] = show("VFX/VFX_Male_Win");
  EXPECT_EQ(again, male) << "the pool hands the same effect out";
  EXPECT_EQ(againSkin, "win5");
}

TEST_F(SkinChangerTest, ChangeToiletRedressesEveryLiveToilet) {
  std::vector<SkeletonAnimation*> toilets;
  for (int i = 0; i < 2; ++i) {
    // The rigs start in "toilet3", so finding "toilet0" after the step proves that the component
    // dressed them from the profile.
    SkeletonAnimation* rig = Rig("toilet", "toilet3");
    rig->gameObject()->AddComponent<ToiletChangeEvent>()->skeletonAnimation.skeletonAnimation = rig;
    toilets.push_back(rig);
  }
  engine.Step(1.0f / 60);
  for (auto* t : toilets) EXPECT_EQ(t->skeleton().skinName(), "toilet0") << "the worn toilet at start";
  UserConfig::Instance().SetToiletUsing(2);
  EXPECT_EQ(toilets[0]->skeleton().skinName(), "toilet0") << "only the event redresses";
  // No step follows, so both toilets must change within the emit itself.
  EventBus::Emit(EventVariables::ChangeToilet);
  for (auto* t : toilets) EXPECT_EQ(t->skeleton().skinName(), "toilet2");
}

TEST_F(SkinChangerTest, OnlyAFemaleSkinChangeResetsTheToiletsSlots) {
  SkeletonAnimation* rig = Rig("toilet", "toilet1");
  rig->gameObject()->AddComponent<ToiletChanger>()->anim.skeletonAnimation = rig;
  engine.Step(1.0f / 60);
  Slot* slot = &rig->skeleton().slots().front();
  // A copy is kept because the loop overwrites the slot's own name before each emit.
  const std::string setup = slot->attachmentName;
  for (int type : {0, 1}) {
    slot->attachmentName = "";
    // The first number is the character type and the second is the same in both passes, so the
    // type alone decides: 0 leaves the slot cleared, 1 brings its setup attachment back.
    EventBus::Emit(EventVariables::ChangeSkin, std::vector<int>{type, 1});
    EXPECT_EQ(slot->attachmentName, type == 1 ? setup : "") << "type " << type;
  }
}

}  // namespace
}  // namespace hh::game
