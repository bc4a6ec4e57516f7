/*
 * Plays the pet mode through the real game view: loading and replaying its levels, the panel that
 * offers skin sets for an advert, the invitation popup, and the catalogue of sets behind them.
 * Most of it turns on petModData, which holds the worn set and a level counter that starts from
 * zero, so counter 1 means Level2. Loading a pet level also advances the offer's own count, while
 * a replay does not. Results are read from the panels, from the trace of loaded levels and from
 * the saved data.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/sdk/ad_network.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "game/core/game_manager.h"
#include "game/profile/pet_mod_data.h"
#include "game/profile/save_load_system.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/choose_skin_pet_mod_ui.h"
#include "game/ui/game_view_fixture.h"
#include "game/ui/pet_mod_popup.h"
#include "game/ui/ui_manager.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

class PetModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Best level 6 unlocks the pets; at 5 the invitation is still refused.
    test::OpenGameView(engine, [] { UserConfig::Instance().SetBestLevel(6); });
    gm = GameManager::Instance();
    offer = gm->chooseSkinPetModUI.get();
    ASSERT_TRUE(offer);
  }
  // Loads the pet level of the record, as the main menu's pets button does.
  void LoadPet() {
    // The flag has to be set before the load, because LoadLevel picks the pet folder by it.
    gm->ActivePetMode(true);
    gm->LoadLevel();
    engine.Run(0.1f);
  }
  // Paths of the loads so far, oldest first; replays appear here too, since they load the level
  // again.
  std::vector<std::string> Loads() const {
    std::vector<std::string> out;
    for (auto& r : trace.OfType("level"))
      if (r["op"] == "load") out.push_back(r["path"]);
    return out;
  }

  RunState run;  // first: starts the run clean before the folder is set, ends it after the engine
  testing::TempDataFolder data;
  testing::TraceRecorder trace;
  Engine engine;
  GameManager* gm = nullptr;
  ChooseSkinPetModUI* offer = nullptr;
};

TEST_F(PetModeTest, TheOfferComesOnEveryFifthLoadAndReplaysDoNotCount) {
  std::vector<int> shownAt;
  // Each round is one load and one replay. If replays counted as well, the fifth count would
  // already fall on the third load.
  for (int load = 1; load <= 10; ++load) {
    LoadPet();
    if (offer->gameObject()->activeSelf()) shownAt.push_back(load);
    // Closed in every round, shown or not, so a panel found open after the replay must have been
    // opened by the replay.
    offer->_close();
    gm->ReplayPetMode();  // not a load of the offer's count
    engine.Run(0.1f);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
  }
  EXPECT_EQ(shownAt, (std::vector<int>{5, 10}));
}

TEST_F(PetModeTest, OffersDrawFromTheOtherSetsThenFromWhatIsLeftOfThePreviousOffer) {
  const int sets = int(offer->allOfferSkinSetIds.size());
  ASSERT_GE(sets, 4) << "four other sets than the worn one, for three buttons";
  ASSERT_EQ(offer->offerBtns.size(), 3u);
  // The inner sets ignore which button shows what, so the same three sets in another order do not
  // pass for a different choice.
  std::set<std::set<int>> firstOffers;
  for (int seed = 1; seed <= 12; ++seed) {
    Random::Seed(unsigned(seed));
    // Leftovers of the previous seed would narrow the draw; with none, this is a first offer
    // again.
    offer->selections.clear();
    // One short of the threshold, so the next Check is the one that brings up the offer.
    offer->checkCount = ChooseSkinPetModUI::kLoadsPerOffer - 1;
    ASSERT_TRUE(offer->Check());
    std::set<int> shown;
    for (auto& button : offer->offerBtns) {
      shown.insert(button->skinId);
      EXPECT_NE(button->skinId, gm->petModData.currentSkinId);
      EXPECT_EQ(button->skinData.skinNames, gm->GetPetSkinData(button->skinId).skinNames);
      // The previews wear it, even on the first offer, while the panel was still hidden.
      for (int sex = 0; sex < 2; ++sex)
        EXPECT_EQ(button->skeletons[sex]->skeleton().skinName(), button->skinData.skinNames[sex]);
    }
    EXPECT_EQ(shown.size(), 3u) << "a first offer shows three different sets";
    firstOffers.insert(shown);
    // The next offer starts from those three plus every other set again.
    offer->checkCount = ChooseSkinPetModUI::kLoadsPerOffer - 1;
    ASSERT_TRUE(offer->Check());
    // However many candidates the second draw started from, one entry per button is left
    // afterwards.
    EXPECT_EQ(offer->selections.size(), 3u);
  }
  EXPECT_GT(firstOffers.size(), 1u) << "the three are a random choice";
}

TEST_F(PetModeTest, NoOfferWhileThereAreFewerCandidatesThanButtons) {
  offer->allOfferSkinSetIds = {0, 1};  // with set 0 worn, one candidate for three buttons
  offer->checkCount = ChooseSkinPetModUI::kLoadsPerOffer - 1;
  EXPECT_FALSE(offer->Check());
  EXPECT_FALSE(offer->gameObject()->activeSelf());
  // The count starts over even though no panel came up, so the next attempt waits for a full round
  // of loads.
  EXPECT_EQ(offer->checkCount, 0);
  EXPECT_EQ(offer->selections, std::vector<int>{1});  // kept for the next attempt
}

TEST_F(PetModeTest, AClaimedSetIsWornAtOnceReplaysTheLevelAndOutlivesARestart) {
  // Counter 1 makes LoadPet play Level2, the level the claim has to replay later.
  gm->petModData.currentLevelId = 1;
  for (int i = 0; i < ChooseSkinPetModUI::kLoadsPerOffer; ++i) LoadPet();
  ASSERT_TRUE(offer->gameObject()->activeSelf());
  SkinPetModBtn* button = offer->offerBtns[1].get();
  const int chosen = button->skinId;
  // Without an advert nothing changes and the panel stays.
  button->click();
  engine.Run(0.1f);
  EXPECT_EQ(gm->petModData.currentSkinId, 0);
  EXPECT_TRUE(offer->gameObject()->activeSelf());

  std::vector<std::string> placements;
  // Returning true grants the reward. The recorded placements show that the click asked for
  // exactly one advert, under this offer's name.
  sdk::AdStandIns::Current().rewarded = [&placements](const std::string& placement) {
    placements.push_back(placement);
    return true;
  };
  gm->petModData.currentLevelId = 7;  // the counter moved on; the replay must not follow it
  const size_t loadsBefore = Loads().size();
  button->click();
  engine.Run(0.1f);
  EXPECT_EQ(placements, std::vector<std::string>{"reward_choseskinpetmode"});
  EXPECT_EQ(gm->petModData.currentSkinId, chosen);
  EXPECT_FALSE(offer->gameObject()->activeSelf());
  // Counter 1 gave Level2 when the level was loaded; following the 7 set above would have given
  // Level8.
  ASSERT_EQ(Loads().size(), loadsBefore + 1);
  EXPECT_EQ(Loads().back(), "LevelPet/Level2") << "the level being played, not the counter's";
  EXPECT_EQ(gm->GetPetSkinName(0), gm->GetPetSkinData(chosen).skinNames[0]);
  // Reads the stored data instead of the manager's copy, as a new start would. The 7 was set in
  // memory by this test, so finding it here shows that the claim saves the level counter along
  // with the set.
  const PetModData restarted = SaveLoadSystem::LoadOrNew<PetModData>("PetModData", "");
  EXPECT_EQ(restarted.currentSkinId, chosen);
  EXPECT_EQ(restarted.currentLevelId, 7);
}

TEST_F(PetModeTest, TheInvitationShowsOnceAndOnlyWithThePetsUnlocked) {
  PetModPopup* popup = gm->petModPopup.get();
  ASSERT_TRUE(popup);
  UserConfig::Instance().SetBestLevel(5);
  EXPECT_FALSE(popup->Check());
  // A refused check leaves no mark, so the invitation can still come once the pets are unlocked.
  EXPECT_FALSE(PetModPopup::petModCheck());
  UserConfig::Instance().SetBestLevel(6);
  EXPECT_TRUE(popup->Check());
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(PetModPopup::petModCheck());
  popup->_close();
  engine.Run(0.5f);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // The best level is still 6, so it is the mark alone that refuses now.
  EXPECT_FALSE(popup->Check());
  PetModPopup::SetPetModCheck(false);  // the key goes, and with it the mark
  EXPECT_TRUE(popup->Check());
}

TEST_F(PetModeTest, PlayFromTheInvitationEntersTheModeAndStartsOverWhenEveryLevelIsDone) {
  PetModPopup* popup = gm->petModPopup.get();
  ASSERT_TRUE(popup->Check());
  // The counter starts from zero, so the last level has index MAX_LEVEL_PET - 1 and this value
  // means all of them are won. Loading it as it stands would ask for a level past the end.
  gm->petModData.currentLevelId = gm->MAX_LEVEL_PET;
  popup->_playPetMod();
  engine.Run(1.0f);
  EXPECT_TRUE(gm->petModeOn);
  EXPECT_EQ(Loads(), std::vector<std::string>{"LevelPet/Level1"});
  EXPECT_EQ(gm->petModData.currentLevelId, 0);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_FALSE(UIManager::Instance()->mainMenu->gameObject()->activeSelf());
  EXPECT_TRUE(UIManager::Instance()->ingameMenu->gameObject()->activeSelf());
}

TEST_F(PetModeTest, LookUpsOfASetTheCatalogueLacksGiveTheRigsFirstSkinAndNothingToWear) {
  for (int id : {-1, 99}) {
    SCOPED_TRACE(id);
    // GetPetSkinName and GetPetAttachments take a sex and find the set through the worn id, so
    // that id has to be changed too; the other two look-ups take the set's id directly. The skin
    // name falls back to one the rig has, while the rest come back empty.
    gm->petModData.currentSkinId = id;
    EXPECT_TRUE(gm->GetPetSkinData(id).skinNames.empty());
    EXPECT_EQ(gm->GetPetSkinName(0), "skin1");
    EXPECT_TRUE(gm->GetPetAttachments(1).empty());
    EXPECT_TRUE(gm->GetPetHomeAttachments(id).empty());
  }
  gm->petModData.currentSkinId = 0;
  EXPECT_TRUE(gm->GetPetAttachments(2).empty());  // a sex index past the set's
}

// The shipped sets: every name they use exists on the pet rig, and no two sets look alike, walking
// or arriving.
TEST_F(PetModeTest, EverySetDressesThePetRigAndEachLooksItsOwn) {
  const std::vector<PetSkinData>& sets = gm->skinSetAsset->petSkinSetDatas;
  // One set is worn and an offer needs three others, so four is the fewest with which the panel
  // can appear.
  ASSERT_GE(sets.size(), 4u);
  ASSERT_TRUE(gm->petSDA);
  std::set<std::string> skins;
  std::set<std::string> arrivals;
  for (size_t id = 0; id < sets.size(); ++id) {
    SCOPED_TRACE(id);
    const PetSkinData& set = sets[id];
    ASSERT_EQ(set.skinNames.size(), 2u);
    ASSERT_EQ(set.attachments.size(), 2u);
    // Unlike attachments, which has one entry per sex, this list is read at the set's own id: set
    // 3 needs at least four entries.
    ASSERT_GT(set.homeAttachments.size(), id) << "arriving pets read the set's own index";
    Skeleton pet(gm->petSDA->GetSkeletonData());
    for (int sex = 0; sex < 2; ++sex) {
      EXPECT_TRUE(pet.SetSkin(set.skinNames[sex]));
      skins.insert(set.skinNames[sex]);
      for (const auto& [slot, attachment] : set.attachments[sex].attachments)
        EXPECT_TRUE(pet.SetAttachment(slot, attachment)) << slot << "/" << attachment;
    }
    // Joins the arrival look into one text, so that two sets with the same slots and attachments
    // fall together in the set of arrivals and make its size too small.
    std::string arrival;
    for (const auto& [slot, attachment] : set.homeAttachments[id].attachments) {
      EXPECT_TRUE(pet.SetAttachment(slot, attachment)) << slot << "/" << attachment;
      arrival += slot + "=" + attachment + ";";
    }
    arrivals.insert(arrival);
  }
  // Two names per set, all different: four sets must give eight skins, so a boy and a girl may not
  // share one either.
  EXPECT_EQ(skins.size(), 2 * sets.size());
  EXPECT_EQ(arrivals.size(), sets.size());
}

}  // namespace
}  // namespace hh::game
