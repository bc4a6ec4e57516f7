/*
 * Checks both ends of a review request: a granted one launches the review flow, a failed one opens
 * the game's web page. Request calls the manager and runs one frame, and Ops reduces the trace to
 * its review and open_url records in order, so each test compares a single list.
 */
#include "game/services/in_app_review_manager.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/sdk/review_service.h"
#include "game/services/zorv_bridge.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

// An empty optional means that the step had no error, so this service lets the flow pass from
// request to launch.
class GrantingReview : public sdk::ReviewService {
 protected:
  std::optional<std::string> DoRequest() override { return std::nullopt; }
  std::optional<std::string> DoLaunch() override { return std::nullopt; }
};

class InAppReviewManagerTest : public ::testing::Test {
 protected:
  std::vector<std::string> Ops() const {
    std::vector<std::string> out;
    for (const auto& r : recorder.records) {
      const std::string type = r.value("type", "");
      if (type == "review") out.push_back("review " + r["op"].get<std::string>());
      if (type == "open_url") out.push_back("open " + r["url"].get<std::string>());
    }
    return out;
  }
  void Request() {
    InAppReviewManager::Instance()->RequestReview();
    engine.Step(1.0f / 60);
  }

  Engine engine;
  testing::TempDataFolder folder;
  testing::TraceRecorder recorder;
};

TEST_F(InAppReviewManagerTest, AFailedReviewOpensTheGamesWebPage) {
  ZorvBridge* bridge = ZorvBridge::Instance();
  Request();
  EXPECT_EQ(Ops(), (std::vector<std::string>{"review request", "review requested",
                                             "open " + ZorvBridge::webPage}));
  EXPECT_EQ(bridge->url, ZorvBridge::webPage);
}

TEST_F(InAppReviewManagerTest, AGrantedReviewLaunchesTheFlowAndOpensNoPage) {
  GrantingReview review;
  sdk::ReviewService::Install(&review);
  Request();
  engine.Step(1.0f / 60);
  // The service is a local of this test, so the installed pointer has to be cleared before it goes
  // out of scope.
  sdk::ReviewService::Install(nullptr);
  EXPECT_EQ(Ops(), (std::vector<std::string>{"review request", "review requested", "review launched"}));
}

}  // namespace
}  // namespace hh::game
