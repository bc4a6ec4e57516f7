/*
 * Checks how the shop catalogues answer for indices they do not hold. Skin sets return an empty
 * record and home pictures return empty names, while a worn skin or toilet falls back to entry 0
 * with one warning. The last test links a catalogue to the shared user profile, stores indices
 * outside it, and makes sure that reading them never changes what the profile stores.
 */
#include "game/shop/catalogue_assets.h"

#include <gtest/gtest.h>

#include "game/profile/user_config.h"
#include "game/shop/catalogue_fixture.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

TEST(CatalogueAssetsTest, SkinSetLookupsOutsideTheirArraysAreEmptyRecords) {
  SkinSetAsset asset;
  // Two pets make 0 and 1 the valid indices, so -1 and 2 test just outside each end.
  asset.petSkinSetDatas = {{{"dog_m", "dog_f"}, {}, {}}, {{"cat_m", "cat_f"}, {}, {}}};
  // The Id is 7 but the record sits at position 0, which shows that the lookup goes by position.
  // It also lets an empty record, whose Id is 0, be told apart from this one.
  asset.skinSetDatas = {{7, {}, {"H"}, {}, true}};
  for (int id : {-1, 2}) EXPECT_TRUE(asset.GetPetSkinData(id).skinNames.empty()) << id;
  EXPECT_EQ(asset.GetPetSkinData(1).skinNames[0], "cat_m");
  EXPECT_EQ(asset.GetSkinSetData(0).Id, 7);
  for (int id : {-1, 1}) {
    const SkinSetData none = asset.GetSkinSetData(id);
    EXPECT_EQ(none.Id, 0);
    EXPECT_FALSE(none.lookDirection);
    EXPECT_TRUE(none.home1Sprites.empty());
  }
}

TEST(CatalogueAssetsTest, HomePicturesTakeTheSuccessOneOnlyFromAFullSetOfFour) {
  SkinSetData set;
  set.home1Sprites = {"H0", "H1", "H2", "H3"};
  set.homeSuccessSprites = {"S0", "S1", "S2"};
  // Picture S1 exists already, yet it is left out because the success set has three entries
  // instead of four.
  EXPECT_EQ(set.GetHomeSprs(1), (std::array<std::string, 2>{"H1", ""}));
  set.homeSuccessSprites.push_back("S3");
  EXPECT_EQ(set.GetHomeSprs(1), (std::array<std::string, 2>{"H1", "S1"}));
  EXPECT_EQ(set.GetHomeSprs(4), (std::array<std::string, 2>{"", ""})) << "past the pictures";
}

// An older or edited profile can wear or own more than the catalogue holds: entry 0 stands in,
// logged once, and the profile keeps what it stored.
TEST(CatalogueAssetsTest, AWornIndexPastTheCatalogueReadsAsEntryZeroAndKeepsTheProfile) {
  ::hh::testing::TempDataFolder data;
  ::hh::testing::TraceRecorder trace;
  UserConfig& config = UserConfig::Instance();
  config.Init();  // grants male 0..5, female 0..2, toilet 0
  const Catalogues c = testing::MakeCatalogues({"m0", "m1", "m2"}, {"f0"}, 2);
  // The profile keeps using this local catalogue until the pointer is cleared at the end of the
  // test; left in place, it would dangle in the shared instance.
  config.SetCatalogue(&c);
  config.SetSkinMaleUsing(5);
  config.SetSkinFemaleUsing(-3);
  config.SetToiletUsing(9);
  const std::vector<int> ownedBefore = config.skinMaleOwner();

  // Nine lookups in three rounds have to give just three warnings, one for each worn index that
  // does not fit.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(c.shopSkinAsset.WornSkin(eTypeCharacter::Male).id, "m0");
    EXPECT_EQ(c.shopSkinAsset.WornSkin(eTypeCharacter::Female).id, "f0");
    EXPECT_EQ(c.shopToiletAsset.WornToilet().id, "toilet0");
  }
  EXPECT_EQ(c.shopSkinAsset.Skin(eTypeCharacter::Male, 2).id, "m2");
  EXPECT_EQ(
      trace.Logs("warning"),
      (std::vector<std::string>{
          "Catalogue: the profile's male skin 5 is not in the catalogue (3 entries); entry 0 is used, the "
          "profile is kept",
          "Catalogue: the profile's female skin -3 is not in the catalogue (1 entries); entry 0 is used, the "
          "profile is kept",
          "Catalogue: the profile's toilet 9 is not in the catalogue (2 entries); entry 0 is used, the "
          "profile is kept"}));
  EXPECT_EQ(config.SkinMaleUsing(), 5);
  EXPECT_EQ(config.ToiletUsing(), 9);
  EXPECT_EQ(config.skinMaleOwner(), ownedBefore);
  // The profile's own questions stay inside the shorter catalogue.
  EXPECT_FALSE(config.CanRewardSkin());
  // Toilet 0 is granted at the start and the catalogue holds two, so only toilet 1 is left to
  // offer. The skins leave nothing at all, as the granted ones cover all three men and the one
  // woman.
  EXPECT_FALSE(config.CanRewardToilet()) << "one unowned toilet is not two";
  config.SetCatalogue(nullptr);
}

}  // namespace
}  // namespace hh::game
