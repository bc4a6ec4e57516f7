/*
 * Calls the static logging functions of ZorvBridge and checks the records they leave in a trace
 * recorder. Events() reduces the "analytics" records to small name and params objects, and Names()
 * reduces those to bare names, so a test can compare a whole sequence in one expectation. Records
 * pile up for the length of a test, so the loops clear them before each case. Level starts also
 * write a marker into PlayerPrefs, which makes the order of calls for one level matter.
 */
#include "game/services/zorv_bridge.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/storage/player_prefs.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

using nlohmann::json;

class ZorvBridgeTest : public ::testing::Test {
 protected:
  // Each analytics record as {"name": ..., "params": ...}, in the order sent.
  std::vector<json> Events() const {
    std::vector<json> out;
    for (const json& r : recorder.OfType("analytics")) {
      json e = {{"name", r["name"]}};
      // The key is left out when the record has none, so an event without parameters stays
      // different from one with an empty object.
      if (r.contains("params")) e["params"] = r["params"];
      out.push_back(e);
    }
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const json& e : Events()) out.push_back(e["name"]);
    return out;
  }

  // Built in this order and destroyed in reverse, so the recorder goes first and the engine last.
  Engine engine;
  testing::TempDataFolder folder;
  testing::TraceRecorder recorder;
};

// Each start sends two events: a shared "level_start" that carries the parameters, then one whose
// name holds the level number.
TEST_F(ZorvBridgeTest, ALevelStartIsNamedByItsPaddedNumberAndWhetherItWasPlayedBefore) {
  struct Case {
    int level;
    std::vector<std::string> first, second;
  };
  // The number is filled with zeros to three digits: 7 gives 007, 45 gives 045 and 123 stays as it
  // is.
  const Case cases[] = {
      {7, {"level_start", "level_start_007"}, {"level_start", "level_retry_007"}},
      {45, {"level_start", "level_start_045"}, {"level_start", "level_retry_045"}},
      {123, {"level_start", "level_start_123"}, {"level_start", "level_retry_123"}},
  };
  for (const Case& c : cases) {
    recorder.records.clear();
    // No marker exists for this level yet, so the call sends the "start" name and sets the marker,
    // for example playlevel_7 = 1. The second call below finds it and sends "retry" instead.
    ZorvBridge::LogLevelStartWithParameter(c.level, 0);
    EXPECT_EQ(Names(), c.first) << c.level;
    EXPECT_EQ(Events()[0]["params"], json({{"level", c.level}, {"current_gold", 0}}));
    EXPECT_EQ(PlayerPrefs::GetInt("playlevel_" + std::to_string(c.level)), 1);
    recorder.records.clear();
    ZorvBridge::LogLevelStartWithParameter(c.level, 20);
    EXPECT_EQ(Names(), c.second) << c.level;
  }
}

TEST_F(ZorvBridgeTest, RopeLevelsKeepMarkersAndNamesOfTheirOwn) {
  // Sets the ordinary marker of level 9 first. If rope levels shared it, the first rope start
  // below would already be named a retry.
  ZorvBridge::LogLevelStartWithParameter(9, 0);
  recorder.records.clear();
  ZorvBridge::LogLevelRopeStartWithParameter(9, 5);
  ZorvBridge::LogLevelRopeStartWithParameter(9, 5);
  EXPECT_EQ(Names(), (std::vector<std::string>{"level_rope_start", "level_start_rope_009", "level_rope_start",
                                               "level_retry_rope_009"}));
  EXPECT_EQ(PlayerPrefs::GetInt("playlevel_rope_9"), 1);
}

TEST_F(ZorvBridgeTest, AdvertEventsCarryOnlyThePlacementAndMessageTheyHave) {
  struct Case {
    const char* placement;
    std::string error;
    json params;  // null: no parameters at all
  };
  // A null placement and an empty one are treated alike, and neither may appear as an empty
  // "placement" value. The error text is judged separately: "WinLevel" with no error gives the
  // placement alone, while "HintLevel" with error_code_nofill gives both.
  const Case cases[] = {
      {nullptr, "error_code_x", nullptr},
      {"", "", nullptr},
      {"", "error_code_timeout", {{"errormsg", "error_code_timeout"}}},
      {"WinLevel", "", {{"placement", "WinLevel"}}},
      {"HintLevel", "error_code_nofill", {{"placement", "HintLevel"}, {"errormsg", "error_code_nofill"}}},
  };
  for (const Case& c : cases) {
    recorder.records.clear();
    ZorvBridge::LogAdsEvent(AdsEvent::RewardFail, c.placement, c.error);
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0]["name"], "ads_reward_fail");
    // value() answers with a null json when the event has no "params", which is what the null rows
    // of the table expect. The conditional in the message keeps a null pointer from being streamed
    // as text.
    EXPECT_EQ(Events()[0].value("params", json()), c.params) << (c.placement ? c.placement : "null");
  }
  recorder.records.clear();
  // 42 has no event name, so nothing is sent and the number goes to the log instead.
  ZorvBridge::LogAdsEvent(AdsEvent(42), "WinLevel", "");
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(recorder.Logs("log").back(), "gg No such event type 42");
}

TEST_F(ZorvBridgeTest, TypedParametersKeepTheirOrderAndBecomeTextDoubleOrWholeNumber) {
  // One entry for each kind of value. 1 << 40 does not fit in 32 bits, so it would come out
  // changed if whole numbers were narrowed to int, and the bool is expected as the text "true".
  ZorvBridge::LogEvent("typed", ZorvBridge::Params{{"z_first", std::string("text")},
                                                   {"count", 3},
                                                   {"big", std::int64_t(1) << 40},
                                                   {"ratio", 0.5f},
                                                   {"exact", 0.25},
                                                   {"flag", true}});
  const json params = Events().at(0)["params"];
  EXPECT_EQ(params, json({{"z_first", "text"},
                          {"count", 3},
                          {"big", std::int64_t(1) << 40},
                          {"ratio", 0.5},
                          {"exact", 0.25},
                          {"flag", "true"}}));
  // The json library compares numbers by value, so 3 equals 3.0 in the check above. These two
  // lines pin down the stored type as well.
  EXPECT_TRUE(params["ratio"].is_number_float());
  EXPECT_TRUE(params["count"].is_number_integer());
}

TEST_F(ZorvBridgeTest, UserPropertiesGoOutUnderTheirNamesAndReachTheLog) {
  ZorvBridge::SetPropertyLevel("6");
  ZorvBridge::SetPropertyAppVersion();
  ZorvBridge::SetPropertyDayPlayed(3);
  ZorvBridge::SetPropertyRetendDay(1);
  ZorvBridge::SetPropertyCoinSpend(40);
  ZorvBridge::SetPropertyCoinEarn(120);
  std::vector<std::pair<std::string, std::string>> got;
  // Numbers passed to the setters arrive as text, so name and value can be compared as pairs of
  // strings in the order of the calls.
  for (const json& r : recorder.OfType("user_property")) got.emplace_back(r["name"], r["value"]);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"level_reach", "6"},
                                                                   {"app_version", HH_VERSION},
                                                                   {"days_playing", "3"},
                                                                   {"retent_type", "1"},
                                                                   {"total_spent", "40"},
                                                                   {"total_earn", "120"}}));
  EXPECT_EQ(recorder.Logs("log").front(), "level_reach: 6");
}

TEST_F(ZorvBridgeTest, LevelEndsAdvertShowsAndCurrencyCarryTheirParameters) {
  // 12.5 and 3.0 have exact binary forms, so the float arguments equal the double literals
  // expected below without a tolerance.
  ZorvBridge::LogLevelCompleteWithParameter(4, 12.5f);
  ZorvBridge::LogLevelFailWithParameter(4, 3.0f);
  ZorvBridge::LogRewardShow(4, "HintLevel");
  ZorvBridge::LogInterShow(5, "WinLevel");
  ZorvBridge::LogSpendCurrency("coin", 300, "Chair");
  ZorvBridge::LogEarnCurrency("coin", 20, "WinLevel");
  EXPECT_EQ(Events(),
            (std::vector<json>{
                {{"name", "level_win"}, {"params", {{"level", 4}, {"time", 12.5}}}},
                {{"name", "level_lose"}, {"params", {{"level", 4}, {"time", 3.0}}}},
                {{"name", "rewarded_video_show"}, {"params", {{"level", 4}, {"placement", "HintLevel"}}}},
                {{"name", "Interstitial_show"}, {"params", {{"level", 5}, {"placement", "WinLevel"}}}},
                {{"name", "spend_virtual_currency"},
                 {"params", {{"virtual_currency_name", "coin"}, {"value", 300}, {"item_name", "Chair"}}}},
                {{"name", "earn_virtual_currency"},
                 {"params", {{"virtual_currency_name", "coin"}, {"value", 20}, {"source", "WinLevel"}}}},
            }));
  // Of the six calls above, only the two advert shows also leave an "attribution" record. The
  // level ends and currency events must not.
  std::vector<std::string> attributed;
  for (const json& r : recorder.OfType("attribution")) attributed.push_back(r["name"]);
  EXPECT_EQ(attributed, (std::vector<std::string>{"rewarded_video_show", "Interstitial_show"}));
}

}  // namespace
}  // namespace hh::game
