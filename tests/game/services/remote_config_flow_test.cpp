// The remote values of a whole start, fetched by the headless game from a server this test runs.
#include <atomic>
#include <chrono>

#include <fstream>

#include <gtest/gtest.h>

#include "engine/scene/resources.h"

#include "support/http_fixture.h"
#include "support/run_game.h"

namespace hh::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// One JSON step per line. The run waits for the consent popup, agrees, waits for the main menu and
// then stays for half a second more, so records that follow the menu still reach the trace.
const std::string kStart = R"({"until": {"menu": "PopupGDPR"}, "timeout": 3}
{"tap": "PopupGDPR/btnAgree"}
{"until": {"type": "menu", "name": "MainMenu", "op": "show"}, "timeout": 12}
{"wait": 0.5}
)";

class RemoteConfigFlowTest : public ::testing::Test {
 protected:
  RemoteConfigFlowTest() {
    http.server().Get("/tuning", [](const httplib::Request&, httplib::Response& r) {
      // The levels value is itself JSON packed into a string, hence the escaped quotes inside the
      // raw literal.
      r.set_content(R"({"level_show_ads": 2, "time_show_ads": 30, "check_internet": true,
                        "levels": "{\"levels\":[{\"level\":1,\"prefab\":2}]}"})",
                    "application/json");
    });
    // Holds the request open until the fixture is released. The bound of 20 seconds keeps the
    // handler thread from waiting for ever, and it is well above the 8 seconds allowed to the run.
    http.server().Get("/never", [this](const httplib::Request&, httplib::Response& r) {
      for (auto end = std::chrono::steady_clock::now() + 20s;
           !released && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(10ms);
      r.status = 503;
    });
  }
  // The destructor body runs before the members are destroyed, so a handler still waiting in
  // /never is let go before the server shuts down. The flag is declared ahead of the server and so
  // outlives it, since members are destroyed in reverse order.
  ~RemoteConfigFlowTest() override { released = true; }

  std::atomic<bool> released{false};
  LocalHttpServer http;
};

TEST_F(RemoteConfigFlowTest, AValueServedFromALocalAddressReachesTheStore) {
  GameRun run = RunHeadless(kStart, {"--remote-config", http.Url("/tuning")});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.Find({{"type", "pref"}, {"key", "TimeShowAds"}}).at(0)["value"], 30.0);
  EXPECT_EQ(run.Find({{"type", "pref"}, {"key", "LevelShowAds"}}).at(0)["value"], 2);
  EXPECT_EQ(run.Find({{"type", "remote_config"}, {"op", "fetched"}}).at(0)["status"], "Success");
}

TEST_F(RemoteConfigFlowTest, AServerThatNeverAnswersHoldsNothingUp) {
  const auto start = std::chrono::steady_clock::now();
  GameRun run = RunHeadless(kStart, {"--remote-config", http.Url("/never")});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // The handler can hold its answer for 20 seconds, so finishing within 8 means that neither the
  // start nor the shutdown waited for it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 8s) << "closing waited for the server";
  const json menu = run.Find({{"type", "menu"}, {"name", "MainMenu"}, {"op", "show"}}).at(0);
  EXPECT_LT(menu["t"].get<double>(), 9.0);
  // Without an answer nothing is written to the store, and no fetch is reported, not even a failed
  // one.
  EXPECT_TRUE(run.Find({{"type", "pref"}, {"key", "TimeShowAds"}}).empty());
  EXPECT_TRUE(run.Find({{"type", "remote_config"}, {"op", "fetched"}}).empty());
}

// The services answer from other threads, yet a headless run stays repeatable frame for frame.
TEST_F(RemoteConfigFlowTest, TwoRunsHearTheServicesOnTheSameFrames) {
  // Keeps the record types that the services cause and drops their time field, so the comparison
  // rests on the order of the records and on all their other fields.
  auto heard = [](const GameRun& run) {
    std::vector<json> out;
    for (const json& r : run.trace) {
      const std::string type = r.value("type", "");
      if (type == "analytics" || type == "user_property" || type == "pref" || type == "remote_config") {
        json copy = r;
        copy.erase("t");
        out.push_back(copy);
      }
    }
    return out;
  };
  GameRun first = RunHeadless(kStart, {"--remote-config", http.Url("/tuning")});
  GameRun second = RunHeadless(kStart, {"--remote-config", http.Url("/tuning")});
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  EXPECT_EQ(heard(first), heard(second));
  // Two runs that never fetched anything could also be equal, so the fetch itself has to be in the
  // trace.
  EXPECT_FALSE(first.Find({{"type", "remote_config"}, {"op", "fetched"}}).empty());
}

TEST_F(RemoteConfigFlowTest, TheShippedValuesAreTheDefaultSource) {
  // The expected numbers come from the shipped file itself, so retuning the values does not break
  // this test.
  std::ifstream file(Resources::AssetsDir() + "/settings/remote_config.json");
  const json shipped = json::parse(file);
  GameRun run = RunHeadless(kStart);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.Find({{"type", "pref"}, {"key", "TimeShowAds"}}).at(0)["value"],
            shipped["time_show_ads"].get<double>());
  EXPECT_EQ(run.Find({{"type", "pref"}, {"key", "LevelShowAds"}}).at(0)["value"],
            shipped["level_show_ads"].get<int>());
  EXPECT_TRUE(run.Find({{"type", "log"}, {"level", "warning"}}).empty());
}

}  // namespace
}  // namespace hh::test
