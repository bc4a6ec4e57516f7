/*
 * Checks what a player's profile loads, keeps and writes, using a preference store on disk. Tests
 * either seed keys and then call Restart, so that loading sees them, or change the profile and
 * restart to see what lasted. The recorder collects preference writes and log lines; tests clear
 * it just before the step they measure, because loading and granting can write too.
 */
#include "game/profile/user_config.h"

#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/storage/preference_store.h"
#include "game/profile/int_list_preference.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

using V = std::vector<int>;

class UserConfigTest : public ::testing::Test {
 protected:
  // A new process: the store reopened from disk and a new profile loaded from it.
  UserConfig& Restart() {
    // Closing first makes the new profile read from a reopened store. The assignment below
    // destroys the previous profile, so a reference from an earlier Restart must not be used
    // afterwards.
    PlayerPrefs::Close();
    profile = std::make_unique<UserConfig>();
    profile->Init();
    return *profile;
  }

  // Members are destroyed in reverse order, so the profile goes before the recorder and the
  // folder.
  testing::TempDataFolder folder;
  testing::TraceRecorder recorder;
  std::unique_ptr<UserConfig> profile;
};

TEST_F(UserConfigTest, FreshInstall) {
  UserConfig& p = Restart();
  EXPECT_EQ(p.BestLevel(), 1);
  EXPECT_EQ(p.BestLevelRopeRescue(), 1);
  EXPECT_EQ(p.BestLevelBonus(), 1);
  EXPECT_EQ(p.CurLevel(), 1);
  EXPECT_EQ(p.CurLevelRopeRescue(), 1);
  EXPECT_EQ(p.CurLevelBonus(), 1);
  EXPECT_EQ(p.Coin(), 0);
  EXPECT_TRUE(p.Music());
  EXPECT_TRUE(p.Sound());
  EXPECT_TRUE(p.Vibrate());
  EXPECT_FALSE(p.Rate());
  EXPECT_EQ(p.SkinMaleUsing(), 0);
  EXPECT_EQ(p.SkinFemaleUsing(), 0);
  EXPECT_EQ(p.ToiletUsing(), 0);
  EXPECT_TRUE(p.HasToilet(0));
  EXPECT_EQ(p.IdSkinReward(), -1);
  EXPECT_EQ(p.TypeSkinReward(), -1);
  EXPECT_TRUE(p.HasSkin(eTypeCharacter::Male, 5));
  EXPECT_FALSE(p.HasSkin(eTypeCharacter::Male, 6));
  EXPECT_TRUE(p.HasSkin(eTypeCharacter::Female, 2));
  EXPECT_FALSE(p.HasSkin(eTypeCharacter::Female, 3));

  // Both grant steps ran; only the flags and the lists were written.
  EXPECT_EQ(GetIntList("SkinMaleOwner"), (V{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(GetIntList("SkinFemaleOwner"), (V{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(GetIntList("ToiletOwner"), (V{0}));
  for (const char* flag : {"IsFirstPlay", "IsFirstUpdate1", "UpdateHideSkins"})
    EXPECT_EQ(PlayerPrefs::GetInt(flag), 1);
  // The values read above are defaults held in memory; loading them must not store them.
  for (const char* key : {"bestLevel", "coin", "music", "idSkinReward"})
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

// A power cut keeps what reached the disk: the database file without the log's unsynced tail.
// A finished level's progress, the coins and what was unlocked are synced as they are set.
TEST_F(UserConfigTest, ProgressCoinsAndUnlocksAreOnDiskWithoutTheLog) {
  UserConfig& config = Restart();
  config.SetCurLevel(7);
  config.SetCurLevelRopeRescue(3);
  config.SetCoin(120);
  SetIntList("ListSkinMaleUnlocked", {0, 4});
  const std::filesystem::path cut = folder / "after-the-cut.db";
  // Copied while the store is still open. Going through Restart here would close it first, which
  // could write out data the setters had not synced themselves.
  std::filesystem::copy_file(folder / PlayerPrefs::kFileName, cut);
  PreferenceStore disk(cut);
  EXPECT_EQ(disk.GetInt("bestLevel"), 7);
  EXPECT_EQ(disk.GetInt("bestLevelRopeRescue"), 3);
  EXPECT_EQ(disk.GetInt("coin"), 120);
  EXPECT_FALSE(disk.GetString("ListSkinMaleUnlocked").empty());
}

TEST_F(UserConfigTest, EverythingSetSurvivesARestart) {
  {
    // The inner scope ends this reference before the second Restart replaces the profile behind
    // it.
    UserConfig& p = Restart();
    p.SetCoin(130);
    p.SetMusic(false);
    p.SetVibrate(false);
    p.SetRate(true);
    p.SetAmountPlay(4);
    p.SetSkinMaleUsing(3);
    p.SetSkinFemaleUsing(2);
    p.SetToiletUsing(5);
    p.SetTypeSkinReward(1);
    p.SetIdSkinReward(7);
    p.SetDailyLogin(3);
    p.SetTotalSpend(40);
    p.SetTotalEarn(170);
    p.SetCurLevel(9);
    p.SetCurLevelRopeRescue(4);
    p.SetCurLevelBonus(2);
    p.UnLockToilet(5);
    p.UnLockSkin(eTypeCharacter::Female, {7, 8});
    p.UnlockObjRoom(1, 3);
    // Best stays at 9 when current drops to 2, and a new profile takes its current level from the
    // best, so 9 is expected after the restart.
    p.SetCurLevel(2);  // current levels are not kept
  }
  UserConfig& p = Restart();
  EXPECT_EQ(p.Coin(), 130);
  EXPECT_FALSE(p.Music());
  EXPECT_TRUE(p.Sound());
  EXPECT_FALSE(p.Vibrate());
  EXPECT_TRUE(p.Rate());
  EXPECT_EQ(p.AmountPlay(), 4);
  EXPECT_EQ(p.SkinMaleUsing(), 3);
  EXPECT_EQ(p.SkinFemaleUsing(), 2);
  EXPECT_EQ(p.ToiletUsing(), 5);
  EXPECT_EQ(p.TypeSkinReward(), 1);
  EXPECT_EQ(p.IdSkinReward(), 7);
  EXPECT_EQ(p.DailyLogin(), 3);
  EXPECT_EQ(p.TotalSpend(), 40);
  EXPECT_EQ(p.TotalEarn(), 170);
  EXPECT_EQ(p.CurLevel(), 9);
  EXPECT_EQ(p.CurLevelRopeRescue(), 4);
  EXPECT_EQ(p.CurLevelBonus(), 2);
  EXPECT_TRUE(p.HasToilet(5));
  EXPECT_TRUE(p.HasSkin(eTypeCharacter::Female, 8));
  EXPECT_TRUE(p.HasUnlockObjRoom(1, 3));
  // Object 3 was unlocked in room 1 only; each room has its own list.
  EXPECT_FALSE(p.HasUnlockObjRoom(0, 3));
  // The grants ran once per install, not once per start.
  EXPECT_EQ(p.skinMaleOwner(), (V{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
}

TEST_F(UserConfigTest, RaisingACurrentLevelRaisesOnlyItsOwnBest) {
  // Member pointers let the same steps run against all three modes, with the key doubling as the
  // expected name of the write.
  struct Mode {
    const char* key;
    void (UserConfig::*setCur)(int);
    int (UserConfig::*best)() const;
  } modes[] = {
      {"bestLevel", &UserConfig::SetCurLevel, &UserConfig::BestLevel},
      {"bestLevelRopeRescue", &UserConfig::SetCurLevelRopeRescue, &UserConfig::BestLevelRopeRescue},
      {"bestLevelBonus", &UserConfig::SetCurLevelBonus, &UserConfig::BestLevelBonus},
  };
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.key);
    // Without this the bests raised for the previous mode would still be stored, and the check
    // that the others stay at 1 would fail.
    PlayerPrefs::DeleteAll();
    UserConfig& p = Restart();
    (p.*mode.setCur)(5);
    // Drops the grants' writes and the raise to 5. What follows is a raise to 7, which writes
    // once, and a drop to 3, which writes nothing.
    recorder.records.clear();
    (p.*mode.setCur)(7);
    EXPECT_EQ((p.*mode.best)(), 7);
    (p.*mode.setCur)(3);
    EXPECT_EQ((p.*mode.best)(), 7);
    auto writes = recorder.OfType("pref");
    ASSERT_EQ(writes.size(), 1u);  // only the raise wrote, and only its own key
    EXPECT_EQ(writes[0]["key"], mode.key);
    EXPECT_EQ(writes[0]["value"], 7);
    for (const Mode& other : modes)
      if (&other != &mode) {
        EXPECT_EQ((p.*other.best)(), 1);
      }
  }
}

// Progress past the last level there is (a file gone) or below the first (a hand edit) resumes at
// the nearest level, with a line on the log; what is stored stays, so nothing earned is lost.
TEST_F(UserConfigTest, CountersOutsideTheLevelsResumeAtTheNearestLevel) {
  // With last at 10, a stored 11 is kept because one past the end means finished, while 57 falls
  // back to 10 and -3 rises to 1.
  const struct Case {
    int stored, last, expected;
    const char* logged;
  } cases[] = {
      {4, 10, 4, nullptr},
      {10, 10, 10, nullptr},
      {11, 10, 11, nullptr},  // every level done
      {57, 10, 10, "\"bestLevel\" is 57, past the last level; playing level 10"},
      {-3, 10, 1, "\"bestLevel\" is -3, no level; playing level 1"},
      {0, 10, 1, "is 0, no level"},
      {3, 0, 3, nullptr},  // a mode without levels has nothing to land on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetInt("bestLevel", c.stored);
    UserConfig& p = Restart();
    recorder.records.clear();
    // The other two modes stand at their default of 1, inside a limit of 5, so any warning comes
    // from the drawing levels' counter.
    p.KeepLevelsWithin(c.last, 5, 5);
    EXPECT_EQ(p.CurLevel(), c.expected);
    EXPECT_EQ(p.BestLevel(), c.stored);
    EXPECT_EQ(PlayerPrefs::GetInt("bestLevel"), c.stored);
    auto warnings = recorder.Logs("warning");
    // Leaving the pass here also keeps a null text from reaching find below, which needs a real
    // string.
    if (!c.logged) {
      EXPECT_TRUE(warnings.empty());
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.logged), std::string::npos) << warnings[0];
  }
}

// The test is equality with 1, not being nonzero: 2 and -1 both read as false.
TEST_F(UserConfigTest, BooleansAreTrueOnlyForAStoredOne) {
  PlayerPrefs::SetInt("music", 2);
  PlayerPrefs::SetInt("sound", 1);
  PlayerPrefs::SetInt("vibrate", 0);
  PlayerPrefs::SetInt("rate", -1);
  UserConfig& p = Restart();
  EXPECT_FALSE(p.Music());
  EXPECT_TRUE(p.Sound());
  EXPECT_FALSE(p.Vibrate());
  EXPECT_FALSE(p.Rate());
}

// An older install has some flags set; only the missing steps run, in their order.
TEST_F(UserConfigTest, MigrationStepsRunOncePerMissingFlag) {
  // The 9 is a marker no grant adds, so it shows that a step appends behind what was there. A
  // missing IsFirstUpdate1 adds toilet 0; either of the other two flags adds males 0-5 and females
  // 0-2.
  struct Case {
    bool firstPlay, firstUpdate1, hideSkins;
    V male, female, toilets;
  } cases[] = {
      {true, true, true, {9}, {9}, {9}},
      {true, false, true, {9}, {9}, {9, 0}},
      {true, true, false, {9, 0, 1, 2, 3, 4, 5}, {9, 0, 1, 2}, {9}},
      {false, true, true, {9, 0, 1, 2, 3, 4, 5}, {9, 0, 1, 2}, {9}},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    // A false flag is stored as 0, which counts as missing just as an absent key does.
    PlayerPrefs::SetInt("IsFirstPlay", c.firstPlay);
    PlayerPrefs::SetInt("IsFirstUpdate1", c.firstUpdate1);
    PlayerPrefs::SetInt("UpdateHideSkins", c.hideSkins);
    for (const char* key : {"SkinMaleOwner", "SkinFemaleOwner", "ToiletOwner"}) SetIntList(key, {9});
    Restart();
    EXPECT_EQ(GetIntList("SkinMaleOwner"), c.male);
    EXPECT_EQ(GetIntList("SkinFemaleOwner"), c.female);
    EXPECT_EQ(GetIntList("ToiletOwner"), c.toilets);
  }
}

TEST_F(UserConfigTest, DamagedListReadsEmptyAndTheNextUnlockRewritesIt) {
  // This first start uses up the grants. Otherwise the next one would append to the damaged lists
  // and hide how they read.
  Restart();
  PlayerPrefs::SetString("ToiletOwner", "AQAA");
  PlayerPrefs::SetString("DecorKiller", "AgAAAAA=");
  recorder.records.clear();
  UserConfig& p = Restart();
  // The two strings fail different checks, hence two messages, expected in exactly this order.
  EXPECT_EQ(recorder.Logs("error"), (std::vector<std::string>{"Corrupt preference file for ToiletOwner",
                                                              "DecorKiller is not a Int32 array"}));
  EXPECT_FALSE(p.HasToilet(0));
  // The unlock builds on the empty list, so the rewritten one holds 4 alone and toilet 0 does not
  // come back.
  p.UnLockToilet(4);
  EXPECT_EQ(GetIntList("ToiletOwner"), (V{4}));
  p.UnlockObjRoom(0, 2);
  EXPECT_EQ(GetIntList("DecorKiller"), (V{2}));
}

TEST_F(UserConfigTest, RoomsBeyondTheThirdHoldNothing) {
  UserConfig& p = Restart();
  for (int room : {0, 1, 2}) {
    p.UnlockObjRoom(room, room + 10);
    EXPECT_TRUE(p.HasUnlockObjRoom(room, room + 10));
  }
  // Room 2 stores under this key, and 2 + 10 gives the 12.
  EXPECT_EQ(GetIntList("DecorThriller"), (V{12}));
  recorder.records.clear();
  // One index past the last room and one below the first: unlocking writes nothing and asking
  // answers false.
  for (int room : {3, -1}) {
    p.UnlockObjRoom(room, 1);
    EXPECT_FALSE(p.HasUnlockObjRoom(room, 1));
  }
  EXPECT_TRUE(recorder.OfType("pref").empty());
}

TEST_F(UserConfigTest, RewardOffersCountWhatIsNotOwned) {
  UserConfig& p = Restart();        // owns male 0-5, female 0-2, toilet 0
  EXPECT_FALSE(p.CanRewardSkin());  // no catalogue given
  CatalogueSizes sizes;
  // The profile is handed a pointer, and later edits to sizes change its answers, so sizes has to
  // live as long as the questions are asked.
  p.SetCatalogue(&sizes);
  struct Case {
    int male, female, toilets;
    bool skin, toilet;
  } cases[] = {
      {6, 3, 1, false, false},
      {7, 3, 2, true, false},  // one unowned toilet is not enough for a choice of two
      {6, 4, 3, true, true},
      {0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    sizes.maleSkins = c.male;
    sizes.femaleSkins = c.female;
    sizes.toilets = c.toilets;
    EXPECT_EQ(p.CanRewardSkin(), c.skin) << c.male << "/" << c.female;
    EXPECT_EQ(p.CanRewardToilet(), c.toilet) << c.toilets;
  }
  p.UnLockToilet(2);
  EXPECT_FALSE(p.CanRewardToilet());  // 3 toilets, 0 and 2 owned
}

TEST_F(UserConfigTest, RoomObjectsAffordableByPrice) {
  UserConfig& p = Restart();
  CatalogueSizes sizes;
  p.SetCatalogue(&sizes);
  struct Case {
    std::vector<std::vector<int>> prices;
    int coin;
    bool withAdverts, coinsOnly;
  } cases[] = {
      {{{0, 500}, {300}}, 100, true, false},  // the free object needs an advert
      {{{0, 500}, {300}}, 300, true, true},   // price equal to the balance
      {{{-5}}, 0, true, false},
      {{{200}, {}, {150}}, 150, true, true},
      {{}, 1000, false, false},
  };
  for (const Case& c : cases) {
    sizes.roomPrices = c.prices;
    p.SetCoin(c.coin);
    EXPECT_EQ(p.CanBuyRoomObj(false), c.withAdverts) << c.coin;
    EXPECT_EQ(p.CanBuyRoomObj(true), c.coinsOnly) << c.coin;
  }
  // Ownership does not count.
  sizes.roomPrices = {{10}};
  p.SetCoin(10);
  p.UnlockObjRoom(0, 0);
  EXPECT_TRUE(p.CanBuyRoomObj(true));
}

TEST_F(UserConfigTest, DayCountersGoStraightToTheStore) {
  UserConfig& p = Restart();
  // Written behind the profile's back after it loaded, so a value cached at load would fail the
  // checks below.
  PlayerPrefs::SetInt("retendDay", 4);
  PlayerPrefs::SetInt("dayPlayed", 6);
  EXPECT_EQ(p.RetendDay(), 4);
  EXPECT_EQ(p.DayPlayed(), 6);
  p.SetDayPlayed(8);
  EXPECT_EQ(PlayerPrefs::GetInt("dayPlayed"), 8);
}

std::chrono::system_clock::time_point Local(int day, int hour) {
  std::tm t{};
  // The tm fields count years from 1900 and months from 0, so 2 is March. A tm_isdst of -1 lets
  // mktime work out daylight saving for that date instead of shifting the hour.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

TEST_F(UserConfigTest, DailyBonusOncePerCalendarDay) {
  UserConfig& p = Restart();
  std::vector<std::string> reported;
  p.SetDaysPlayedReporter([&](const std::string& days) { reported.push_back(days); });
  // What counts is the time from the last grant to the start of the asked day, not to the asked
  // hour. At 22:00 on the 12th that day's start is the grant itself, so it is refused; the 14th
  // starts 48 hours after it and is granted.
  struct Step {
    int day, hour;
    bool shown;
  } steps[] = {
      {10, 23, true},   // first ever
      {10, 23, false},  // same moment
      {11, 1, false},   // a new date, but it started only an hour after the last grant
      {12, 0, true},    // the 12th starts 25 hours after the last grant
      {12, 22, false}, {14, 9, true},
  };
  // Asking is not a pure query: a true answer records the grant, which is why the same moment is
  // refused the second time. The steps therefore depend on their order.
  for (const Step& s : steps)
    EXPECT_EQ(p.CanShowDailyBonus(Local(s.day, s.hour)), s.shown) << s.day << " " << s.hour;
  // Only the three grants report, each with the running count as text; the same count is what the
  // restart reads back.
  EXPECT_EQ(reported, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Restart().DailyLogin(), 3);
}

}  // namespace
}  // namespace hh::game
