/*
 * Checks the rate menu inside a small built-up interface: which stars light, when a review is
 * requested, what the player sees afterwards and when level loading brings the question up. Tests
 * show the menu, let it open, tap its controls by name through the event system, and read the
 * outcome from the menu object, the profile and the recorded trace. The menu object outlives its
 * hiding, and several tests rely on that.
 */
#include "game/ui/rate_menu.h"

#include "game/ui/popup_fixture.h"

namespace hh::game {
namespace {

// Here lit is the number of stars expected on after the last tap, and review tells whether the
// rate button must request one.
struct RateCase {
  std::vector<int> taps;  // stars tapped, in order
  int lit;
  bool review;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << "stars"; for (int t : c.taps) *os << " " << t; }

// The popup fixture is already a GoogleTest Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class RateMenuTest : public testing::PopupFixture, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateMenuTest, TheLastChoiceLightsItsStarsAndDecidesTheReview) {
  ui->ShowRateMenu();
  engine.Run(0.6f);
  for (int star : GetParam().taps) Tap("StarBtn" + std::to_string(star));
  auto* menu = static_cast<RateMenu*>(ui->rateMenu.get());
  // Stars light from the left: taps on 5 and then 2 give lit = 2, so indices 0 and 1 are on and 2
  // to 4 are off.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(menu->stars[i]->activeSelf(), i < GetParam().lit) << "star " << i;
  Tap("RateBtn");
  EXPECT_TRUE(UserConfig::Instance().Rate());
  size_t requests = 0;
  for (const auto& r : recorder.OfType("review")) requests += r["op"] == "request";
  EXPECT_EQ(requests, GetParam().review ? 1u : 0u);
  engine.Run(0.3f);
  EXPECT_FALSE(Shown("RateMenu"));
}

// Untouched stands at five stars. The two-tap rows go down and up, so neither the first nor the
// highest tap can pass for the last, and 2 against 3 marks where reviews begin.
INSTANTIATE_TEST_SUITE_P(Stars, RateMenuTest,
                         ::testing::Values(RateCase{{}, 5, true}, RateCase{{2}, 2, false},
                                           RateCase{{3}, 3, true}, RateCase{{1}, 1, false},
                                           RateCase{{5, 2}, 2, false}, RateCase{{1, 4}, 4, true}),
                         [](const auto& info) {
                           std::string name = "Stars";
                           for (int t : info.param.taps) name += std::to_string(t);
                           return info.param.taps.empty() ? std::string("Untouched") : name;
                         });

using RateMenuCacheTest = testing::PopupFixture;

TEST_F(RateMenuCacheTest, TheChoiceIsKeptForTheNextShow) {
  ui->ShowRateMenu();
  engine.Run(0.6f);
  Tap("StarBtn2");
  Tap("RateBtn");
  engine.Run(0.3f);
  ui->ShowRateMenu();
  auto* menu = static_cast<RateMenu*>(ui->rateMenu.get());
  EXPECT_EQ(menu->scoreRate, 2);
  EXPECT_TRUE(menu->stars[1]->activeSelf());
  EXPECT_FALSE(menu->stars[2]->activeSelf());
}

TEST_F(RateMenuCacheTest, AGoodRatingOpensTheGamesPageOrThanksThePlayerWhenThereIsNone) {
  struct Case {
    const char* what;
    std::string page;
  };
  // The page is a static that later tests in this process share, so it is put back at the end.
  const std::string shipped = ZorvBridge::webPage;
  for (const Case& c : {Case{"a page", "https://hurryhome.io/"}, Case{"no page", ""}}) {
    SCOPED_TRACE(c.what);
    ZorvBridge::webPage = c.page;
    // Drops the records of the previous round, whose opened page would otherwise be counted in
    // this one.
    recorder.records.clear();
    ui->ShowRateMenu();
    engine.Run(0.6f);
    Tap("RateBtn");
    engine.Run(0.6f);
    const auto opened = recorder.OfType("open_url");
    EXPECT_EQ(opened.size(), c.page.empty() ? 0u : 1u);
    if (!opened.empty()) {
      EXPECT_EQ(opened[0]["url"], c.page);
    }
    EXPECT_EQ(Shown("ThanksPopUp"), c.page.empty());
  }
  ZorvBridge::webPage = shipped;
}

// Level loading opens the rate menu, over the level it loads, on a fifth counted play: the first
// of the session only, so neither a second load at five nor the tenth play asks again.
TEST_F(RateMenuCacheTest, OpensOnTheFirstFifthCountedPlayOfTheSession) {
  // Zero is a multiple of five too but must not ask. The first 5 does, and the second 5, the 6 and
  // the 10 stay quiet.
  for (int amount : {0, 1, 4, 5, 5, 6, 10}) {
    SCOPED_TRACE(amount);
    // The menu pointer is empty until the question first opens and stays set after hiding, so it
    // marks whether the session has asked. It must be read before the load, which may set it.
    const bool askedBefore = bool(ui->rateMenu);
    // Each load starts with no question up: the toilet offer of a toilet level is put away too.
    for (UIMenu* m : {ui->rateMenu.get(), ui->chooseToiletMenu.get()})
      if (m) m->gameObject()->SetActive(false);
    UserConfig::Instance().SetAmountPlay(amount);
    gm->LoadLevel();
    EXPECT_EQ(Shown("RateMenu"), amount == 5 && !askedBefore);
    EXPECT_TRUE(gm->currentLevel);
  }
}

}  // namespace
}  // namespace hh::game
