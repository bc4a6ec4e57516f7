/*
 * Checks single-value preferences, the change marker for an ordered list and the wipe of the
 * store. Wrappers are built with a key and a default or a version source, then read and set.
 * PlayerPrefs is read directly or closed in between, which proves that values live in the store
 * and not in the wrapper.
 */
#include "game/profile/game_preference.h"

#include <gtest/gtest.h>

#include "game/profile/clear_player_pref.h"
#include "game/profile/order_preference.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

class GamePreferenceTest : public ::testing::Test {
 protected:
  testing::TempDataFolder folder;
  testing::TraceRecorder recorder;
};

TEST_F(GamePreferenceTest, BooleanIsTrueOnlyForAStoredOne) {
  GameBooleanPreference on("ShowHandTut", true), off("Other", false);
  EXPECT_TRUE(on.value());
  EXPECT_FALSE(off.getValue());
  // The wrapper was built before these writes and still sees each one, so its reads go to the
  // store. Of these values only 1 is true: 2 and -1 read as false, though C++ would convert them
  // to true.
  for (auto [stored, read] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
    PlayerPrefs::SetInt("ShowHandTut", stored);
    EXPECT_EQ(on.value(), read) << stored;
    EXPECT_EQ(on.getValue(), read) << stored;
  }
  off.setValue(true);
  EXPECT_EQ(PlayerPrefs::GetInt("Other"), 1);
}

TEST_F(GamePreferenceTest, WrappersReadTheirDefaultAndKeepWhatIsSet) {
  GameIntegerPreference count("count", 7);
  GameFloatPreference volume("volume", 0.5f);
  GameStringPreference name("name", "none");
  EXPECT_EQ(count.value(), 7);
  EXPECT_EQ(volume.value(), 0.5f);
  EXPECT_EQ(name.value(), "none");
  count.setValue(-3);
  volume.setValue(0.25f);
  name.setValue("pip");
  PlayerPrefs::Close();
  EXPECT_EQ(count.getValue(), -3);
  EXPECT_EQ(volume.getValue(), 0.25f);
  EXPECT_EQ(name.getValue(), "pip");
}

TEST_F(GamePreferenceTest, OrderPreferenceTellsOfAChangeSinceTheLastRenew) {
  std::string version = "1,2,3";
  // The lambda captures by reference, so each hasNew call compares the stored text with what
  // version holds at that moment.
  OrderPreference order([&] { return version; }, "ShopOrder");
  EXPECT_TRUE(order.hasNew());
  order.Renew();
  EXPECT_FALSE(order.hasNew());
  version = "1,3,2";
  EXPECT_TRUE(order.hasNew());
  order.Renew();
  PlayerPrefs::Close();
  EXPECT_FALSE(order.hasNew());
  version = "";  // an empty version differs from a stored one, and an absent key is always new
  EXPECT_TRUE(order.hasNew());
  PlayerPrefs::DeleteKey("ShopOrder");
  EXPECT_TRUE(order.hasNew());
}

TEST_F(GamePreferenceTest, ClearPlayerPrefWipesThenQuits) {
  PlayerPrefs::SetInt("coin", 9);
  PlayerPrefs::SetString("name", "x");
  ClearPlayerPref clear;
  // Starts true so that the test also fails when quit is never called.
  bool hadKeysAtQuit = true;
  clear.quit = [&] { hadKeysAtQuit = PlayerPrefs::HasKey("coin") || PlayerPrefs::HasKey("name"); };
  clear.clearAllPlayerPref();
  EXPECT_FALSE(hadKeysAtQuit);
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
}

}  // namespace
}  // namespace hh::game
