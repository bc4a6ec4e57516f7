/*
 * Checks the path of remote values from a fetch into the stored settings. A scripted service is
 * installed in place of the real one; a test hands it an answer, starts a fetch and runs the
 * main-thread queue, after which the store can be read. Good values are copied key by key, while a
 * failed fetch or a bad value leaves what was stored. The level table is kept as text and becomes
 * levels in a separate loading step, which can fall back to the shipped table.
 */
#include "game/services/remote_config.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/sdk/main_thread.h"
#include "engine/storage/player_prefs.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

using nlohmann::json;
using Service = sdk::RemoteConfigService;

// A service that answers every fetch the way the test says.
class ScriptedService : public Service {
 public:
  // Set before the fetch starts, as DoFetch reads it at once.
  Answer next;

 protected:
  // Finishes inside the call, so no thread or wait is involved.
  void DoFetch(std::chrono::seconds, std::function<void(Answer)> finish) override { finish(next); }
};

Service::Answer Success(const json& values) {
  Service::Answer a;
  a.state = Service::TaskState::Completed;
  a.info.lastFetchStatus = Service::FetchStatus::Success;
  // The optional must hold a map before values can be added; with no values given it ends up as an
  // empty map, which is not the same as no values.
  a.values.emplace();
  for (auto& [k, v] : values.items()) a.values->emplace(k, v);
  return a;
}

// The levels entry is a string that itself contains JSON, the form in which the table is fetched
// and stored.
const json kGood = {{"level_show_ads", 5},
                    {"time_show_ads", 30},
                    {"check_internet", false},
                    {"levels", R"({"levels":[{"level":1,"prefab":3}]})"}};

class RemoteConfigTest : public ::testing::Test {
 protected:
  // The service is installed by address; the destructor removes it before the member is gone.
  RemoteConfigTest() { Service::Install(&service); }
  ~RemoteConfigTest() override { Service::Install(nullptr); }

  void Fetch(Service::Answer answer) {
    service.next = std::move(answer);
    RemoteConfig::Instance()->FetchDataAsync();
    // The answer is applied on the main thread's queue, and no engine frame runs here, so the
    // queue is emptied by hand. Without this the store would still hold the old values.
    sdk::MainThread::RunPending();
  }
  // The four stored values as one record, for before-and-after comparisons.
  json Stored() const {
    return {{"LevelShowAds", RemoteConfig::LevelShowAds()},
            {"TimeShowAds", RemoteConfig::TimeShowAds()},
            {"CheckInternet", RemoteConfig::CheckInternet()},
            {"LevelDatas", RemoteConfig::Instance()->LevelDatas()}};
  }

  Engine engine;
  testing::TempDataFolder folder;
  testing::TraceRecorder recorder;
  ScriptedService service;
};

TEST_F(RemoteConfigTest, WithoutAFetchTheDefaultsHold) {
  // With nothing stored, the getters give 3, 15 and true, and the level text is the component's
  // own levelDatas.
  EXPECT_EQ(Stored(), json({{"LevelShowAds", 3},
                            {"TimeShowAds", 15.0},
                            {"CheckInternet", true},
                            {"LevelDatas", RemoteConfig::Instance()->levelDatas}}));
}

TEST_F(RemoteConfigTest, ASuccessfulFetchIsCopiedIntoTheStoreInOrder) {
  Fetch(Success(kGood));
  EXPECT_EQ(RemoteConfig::LevelShowAds(), 5);
  EXPECT_EQ(RemoteConfig::TimeShowAds(), 30.0f);
  EXPECT_FALSE(RemoteConfig::CheckInternet());
  std::vector<std::string> keys;
  for (const json& r : recorder.OfType("pref")) keys.push_back(r["key"]);
  // The records show the order of writing and the storage keys. The internet setting is stored
  // under check_internet, unlike the other three names.
  EXPECT_EQ(keys, (std::vector<std::string>{"LevelShowAds", "TimeShowAds", "check_internet", "LevelDatas"}));
  EXPECT_EQ(recorder.Logs("log"),
            (std::vector<std::string>{"Fetching data...", "Fetch completed successfully!",
                                      "Last fetch status: Success", "LevelShowAds: 5"}));
  // The fetch has stored the table as text; this call parses it into levelConfig.
  RemoteConfig::Instance()->LoadLevelData();
  ASSERT_EQ(RemoteConfig::Instance()->levelConfig.levels.size(), 1u);
  EXPECT_EQ(RemoteConfig::Instance()->levelConfig.levels[0].prefab, 3);
}

TEST_F(RemoteConfigTest, FailedThrottledOrPendingFetchesSayWhyAndChangeNothing) {
  // Storing values that differ from the defaults first means a reset to defaults would be noticed
  // as well.
  Fetch(Success(kGood));
  const json before = Stored();
  struct Case {
    Service::FetchStatus status;
    Service::FailureReason reason;
    std::string says;
  };
  const Case cases[] = {
      {Service::FetchStatus::Failure, Service::FailureReason::Throttled, "Fetch throttled until "},
      {Service::FetchStatus::Failure, Service::FailureReason::Error, "Fetch failed for unknown reason"},
      {Service::FetchStatus::Pending, Service::FailureReason::Invalid, "Latest Fetch call still pending."},
  };
  for (const Case& c : cases) {
    recorder.records.clear();
    Service::Answer a = Success({{"level_show_ads", 99}, {"time_show_ads", 99}});
    a.info.lastFetchStatus = c.status;
    a.info.lastFetchFailureReason = c.reason;
    // A throttled answer carries the time at which fetching may resume. That time changes from run
    // to run, so the check below compares just the start of the line.
    a.info.throttledEndTime = std::chrono::system_clock::now() + std::chrono::hours(1);
    a.values.reset();
    Fetch(a);
    EXPECT_EQ(Stored(), before) << c.says;
    EXPECT_TRUE(recorder.OfType("pref").empty());
    // rfind with position 0 matches at the very start or not at all, which makes this a
    // starts-with test.
    EXPECT_EQ(recorder.Logs("log").back().rfind(c.says, 0), 0u) << recorder.Logs("log").back();
  }
}

TEST_F(RemoteConfigTest, AHostileValueIsRefusedWithOneLineAndTheStoredOneStays) {
  Fetch(Success(kGood));
  struct Case {
    json change;  // merged over the good values; null removes the key
    std::string key, says;
  };
  // Besides wrong types, the numbers probe the range: -1 is below the minimum of 0, 1e12 does not
  // fit a 32-bit int, and 18446744073709551615 is the largest unsigned 64-bit value, which would
  // turn into -1 if it were cast. A prefab of 0 is refused inside an otherwise well-formed level
  // table.
  const Case cases[] = {
      {{{"level_show_ads", "abc"}}, "LevelShowAds", "/level_show_ads: expected a whole number"},
      {{{"level_show_ads", -1}}, "LevelShowAds", "/level_show_ads: expected a whole number from 0"},
      {{{"level_show_ads", 1e12}}, "LevelShowAds", "/level_show_ads: expected a whole number"},
      {{{"level_show_ads", 18446744073709551615ull}}, "LevelShowAds", "/level_show_ads"},
      {{{"level_show_ads", nullptr}}, "LevelShowAds", "missing \"level_show_ads\""},
      {{{"time_show_ads", 30.5}}, "TimeShowAds", "/time_show_ads: expected a whole number"},
      {{{"time_show_ads", json::object()}}, "TimeShowAds", "/time_show_ads"},
      {{{"check_internet", "yes"}}, "CheckInternet", "/check_internet: expected true or false"},
      {{{"levels", "[not json"}}, "the stored level table", "fetched levels: line 1"},
      {{{"levels", R"({"levels":[{"level":1,"prefab":0}]})"}}, "the stored level table", "/levels/0/prefab"},
      {{{"levels", json::object()}}, "the stored level table", "/levels: expected a string"},
  };
  for (const Case& c : cases) {
    const json before = Stored();
    // One key is spoiled and the others stay good, so a single warning shows that the bad value
    // did not drag the rest down.
    json values = kGood;
    for (auto& [k, v] : c.change.items())
      if (v.is_null())
        values.erase(k);
      else
        values[k] = v;
    // Cleared so that the warning counted below belongs to this case alone.
    recorder.records.clear();
    Fetch(Success(values));
    EXPECT_EQ(Stored(), before) << c.change;
    const auto warnings = recorder.Logs("warning");
    ASSERT_EQ(warnings.size(), 1u) << c.change;
    EXPECT_NE(warnings[0].find(c.says), std::string::npos) << warnings[0];
    // The line has to name the setting as well as the reason, so that the log alone tells which
    // value was kept.
    EXPECT_NE(warnings[0].find(c.key), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].rfind("Remote config: ", 0), 0u) << warnings[0];
  }
}

TEST_F(RemoteConfigTest, ABrokenStoredLevelTableFallsBackToTheShippedOne) {
  // This is valid JSON of the wrong shape: levels is a number where an array is expected. The
  // parse succeeds, and it is the shape check that refuses it.
  RemoteConfig::SetLevelDatas("{\"levels\": 7}");
  RemoteConfig::Instance()->levelDatas = R"({"levels":[{"level":2,"prefab":4}]})";
  RemoteConfig::Instance()->LoadLevelData();
  ASSERT_EQ(RemoteConfig::Instance()->levelConfig.levels.size(), 1u);
  // Level 2 occurs just in the text put into levelDatas above, which shows that the fallback was
  // used.
  EXPECT_EQ(RemoteConfig::Instance()->levelConfig.levels[0].level, 2);
  ASSERT_EQ(recorder.Logs("warning").size(), 1u);
  EXPECT_NE(recorder.Logs("warning")[0].find("stored levels: /levels: expected an array"), std::string::npos);
}

}  // namespace
}  // namespace hh::game
