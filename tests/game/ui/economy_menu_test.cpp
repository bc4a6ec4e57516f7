/*
 * The coin counter is tested against a real profile, event bus and object pool. AddGold changes
 * the balance and raises SpendCoin; a visible counter then walks its label to the new number, and
 * with an origin object it first sends out pooled coins and pays when the first one lands. The
 * fixture sets the profile to 200 coins before it creates the counter, and a listener component
 * counts the events.
 */
#include "game/ui/economy_menu.h"

#include <climits>

#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_variables.h"
#include "game/core/object_pool.h"
#include "game/profile/user_config.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

constexpr float kFrame = 1.0f / 60;

// Counts "SpendCoin" as the menus hear it.
struct SpendCoinEar : Component {
  int heard = 0;
  void Awake() override {
    EventBus::AddListener(this, EventVariables::SpendCoin, [this] { ++heard; });
  }
};

class EconomyMenuTest : public ::testing::Test {
 protected:
  // The profile is filled before the counter is instantiated, so the label starts from 200. The
  // step at the end lets the new objects start before a test uses them.
  EconomyMenuTest() {
    UserConfig::Instance().Init();
    UserConfig::Instance().SetCoin(200);
    RegisterEconomyMenu();
    Object* canvasObj = Object::Create("Canvas");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<CanvasScaler>();
    canvasObj->AddComponent<Canvas>();
    canvas = canvasObj;
    counter = Instantiate(Resources::Load("UI/EconomyMenu"), canvasObj)->GetComponent<EconomyMenu>();
    ear = Object::Create("Ear")->AddComponent<SpendCoinEar>();
    engine.Step(kFrame);
  }

  std::string label() const { return counter->coinText->text; }

  // Runs until the label has been quiet for a while; returns each change of the shown number.
  std::vector<int> LabelSteps() {
    // Records differences, not values, so a case can list its steps whatever the balance was
    // before.
    std::vector<int> steps;
    int shown = std::stoi(label());
    // Each change restarts the count, so the loop ends after about half a second without one. A
    // counter that paused longer than that between steps would be cut short.
    for (int quiet = 0; quiet < 30; ++quiet) {
      engine.Step(kFrame);
      const int now = std::stoi(label());
      if (now != shown) {
        steps.push_back(now - shown);
        shown = now;
        quiet = 0;
      }
    }
    return steps;
  }

  RunState run;  // first: starts the run clean before the folder is set, ends it after the engine
  testing::TempDataFolder data;
  testing::TraceRecorder quiet;
  Engine engine;
  Object* canvas = nullptr;
  EconomyMenu* counter = nullptr;
  SpendCoinEar* ear = nullptr;
};

TEST_F(EconomyMenuTest, TheLabelCountsToTheNewBalanceInSmallSteps) {
  struct Case {
    int add;
    std::vector<int> steps;
    int spendDelta, earnDelta;
  };
  // A change is spread over ten steps of a tenth each, rounded toward zero, and the last step
  // takes the rest: 25 gives nine steps of 2 and one of 7. Amounts below ten move by one, so 5
  // takes five steps.
  const std::vector<Case> cases = {
      {25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}, 25, 0},
      {-150, std::vector<int>(10, -15), 0, -150},
      {5, {1, 1, 1, 1, 1}, 5, 0},
      {-3, {-1, -1, -1}, 0, -3},
      {10, std::vector<int>(10, 1), 10, 0},
      {0, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("AddGold(" + std::to_string(c.add) + ")");
    UserConfig& config = UserConfig::Instance();
    // Balance and totals carry over from case to case (200, 225, 75, 80 and so on), so each case
    // compares with the values it started from.
    const int coin = config.Coin(), spend = config.TotalSpend(), earn = config.TotalEarn();
    const int heard = ear->heard;
    counter->AddGold(c.add, nullptr, nullptr);
    // The profile holds the new balance at once; the label catches up.
    EXPECT_EQ(config.Coin(), coin + c.add);
    // The event is raised once per call, even when the amount is 0.
    EXPECT_EQ(ear->heard, heard + 1);
    EXPECT_EQ(config.TotalSpend(), spend + c.spendDelta);
    EXPECT_EQ(config.TotalEarn(), earn + c.earnDelta);
    EXPECT_EQ(LabelSteps(), c.steps);
    EXPECT_EQ(label(), std::to_string(coin + c.add));
  }
}

// A balance at the edge of an int stays there: no wrap to a debt, no undefined overflow.
TEST_F(EconomyMenuTest, ABalanceAtTheTopOfTheRangeStaysThere) {
  UserConfig& config = UserConfig::Instance();
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "counter shown" : "counter hidden");
    counter->gameObject()->SetActive(shown);
    // Adding 10 to INT_MAX - 3 does not fit in an int, so the balance has to stop at INT_MAX. The
    // total below is placed just as close to its limit.
    config.SetCoin(INT_MAX - 3);
    config.SetTotalSpend(INT_MAX - 1);
    counter->AddGold(10, nullptr, nullptr);
    engine.Run(2.0f);
    EXPECT_EQ(config.Coin(), INT_MAX);
    // A hidden counter changes neither the totals nor the label, so the remaining checks belong to
    // the visible pass.
    if (!shown) continue;
    EXPECT_EQ(config.TotalSpend(), INT_MAX);
    EXPECT_EQ(label(), std::to_string(INT_MAX));
    // The same at the other end: INT_MIN + 2 less 10 must stop at INT_MIN.
    config.SetCoin(INT_MIN + 2);
    config.SetTotalEarn(INT_MIN + 1);
    counter->AddGold(-10, nullptr, nullptr);
    engine.Run(2.0f);
    EXPECT_EQ(config.Coin(), INT_MIN);
    EXPECT_EQ(config.TotalEarn(), INT_MIN);
    EXPECT_EQ(label(), std::to_string(INT_MIN));
  }
}

TEST_F(EconomyMenuTest, AnInactiveCounterChangesOnlyTheBalance) {
  counter->coinText->text = "untouched";
  counter->gameObject()->SetActive(false);
  counter->AddGold(40, nullptr, nullptr);
  engine.Run(1.0f);
  EXPECT_EQ(UserConfig::Instance().Coin(), 240);
  // Listeners still hear of the change while the counter itself is inactive.
  EXPECT_EQ(ear->heard, 1);
  EXPECT_EQ(UserConfig::Instance().TotalSpend(), 0);
  EXPECT_EQ(counter->coinText->text, "untouched");
}

TEST_F(EconomyMenuTest, FlyingCoinsPayOnTheFirstLandingAndCallBackAfterTheLast) {
  Object* origin = Object::Create("Origin", canvas);
  origin->SetPosition({300, 900, 0});
  // Stays negative until the callback runs, which lets the test check that it has not come too
  // early.
  float callbackAt = -1;
  int coinWhenCalled = 0;
  const float start = Time::time();
  counter->AddGold(40, origin, [&] {
    callbackAt = Time::time() - start;
    coinWhenCalled = UserConfig::Instance().Coin();
  });

  // Ten coins spread around the origin, named 1 to 10, not yet grown.
  const Template* coinTemplate = counter->coinUITemplate;
  std::vector<Object*> coins;
  for (int i = 0; i < counter->gameObject()->childCount(); ++i) {
    Object* child = counter->gameObject()->GetChild(i);
    // Takes a child only if it bears the next number in turn, which passes over the counter's own
    // children and also checks the order of the coins.
    if (child->name() == std::to_string(coins.size() + 1)) coins.push_back(child);
  }
  ASSERT_EQ(coins.size(), 10u);
  for (Object* c : coins) {
    EXPECT_LE(std::abs(c->position().x - 300), 100.75f);
    EXPECT_LE(std::abs(c->position().y - 900), 110.0f);
    EXPECT_EQ(c->localScale(), glm::vec3(0));
  }

  // The three runs end at 0.55, 0.65 and 1.15 seconds: before the first landing, after it, and
  // after the last.
  engine.Run(0.55f);
  EXPECT_EQ(UserConfig::Instance().Coin(), 200) << "paid before the first coin landed";
  engine.Run(0.1f);
  EXPECT_EQ(UserConfig::Instance().Coin(), 240);
  EXPECT_LT(callbackAt, 0);
  engine.Run(0.5f);
  // Time moves in whole frames, so the callback may be seen up to two frames off.
  EXPECT_NEAR(callbackAt, 1.05f, 2 * kFrame);
  EXPECT_EQ(coinWhenCalled, 240);
  EXPECT_EQ(label(), "240");
  // Every coin is back in the pool once the reward is over.
  EXPECT_EQ(ObjectPool::instance()->CountPooled(coinTemplate), 10);

  // A second reward reuses the same ten coins.
  std::vector<Handle<Object>> first(coins.begin(), coins.end());
  counter->AddGold(10, origin, nullptr);
  // Checked right after the call: the old coins are alive and active again, so they were taken
  // from the pool.
  for (auto& h : first) EXPECT_TRUE(h && h->activeSelf());
  engine.Run(1.2f);
  // Still 10; a second set of coins would have made it 20.
  EXPECT_EQ(ObjectPool::instance()->CountPooled(coinTemplate), 10);
  EXPECT_EQ(UserConfig::Instance().Coin(), 250);
}

}  // namespace
}  // namespace hh::game
