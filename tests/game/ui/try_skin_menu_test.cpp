/*
 * Answers the offer of a trial skin in both ways, with and without an advert to show, and checks
 * what is granted and what is reset. Each case writes the reward and play count, sets the advert's
 * outcome and subscribes to the skin change before the menu opens, then taps once and compares
 * config, event and menu. A separate test taps decline after a single frame.
 */
#include "engine/sdk/ad_network.h"
#include "game/ui/try_skin_menu.h"

#include "engine/events/event_bus.h"
#include "game/core/event_variables.h"
#include "game/ui/popup_fixture.h"

namespace hh::game {
namespace {

struct TryCase {
  const char* what;
  int type, id, amountPlay;
  bool take, advertFills;
  bool unlocked;  // the skin is owned and worn afterwards
  // The cycle restarts only from exactly 5: the count goes to 0 and the id to -1. From 6 the skin
  // is still granted, but 6 and 8 stay as they were.
  int amountAfter, idAfter;
};

void PrintTo(const TryCase& c, std::ostream* os) { *os << c.what; }

class TrySkinMenuTest : public testing::PopupFixture, public ::testing::WithParamInterface<TryCase> {};

TEST_P(TrySkinMenuTest, EitherAnswerEndsTheRewardCycle) {
  const TryCase& c = GetParam();
  UserConfig& config = UserConfig::Instance();
  config.SetTypeSkinReward(c.type);
  config.SetIdSkinReward(c.id);
  config.SetAmountPlay(c.amountPlay);
  // Fills only the "TrySkin" placement, so a request under another name ends like a missing
  // advert.
  sdk::AdStandIns::Current().rewarded = [&](const std::string& placement) {
    return placement == "TrySkin" && c.advertFills;
  };
  std::vector<int> changeSkin;
  auto* listener = Object::Create("listener")->AddComponent<UIMenu>();
  EventBus::AddListener(listener, EventVariables::ChangeSkin,
                        [&] { changeSkin = EventBus::GetData(EventVariables::ChangeSkin); });

  ui->ShowTrySkinMenu();
  EXPECT_EQ(Shown("maleAnim"), c.type == 0);
  EXPECT_EQ(Shown("femaleAnim"), c.type == 1);
  engine.Run(0.3f);
  Tap(c.take ? "TrySkin" : "btnSkip");

  const eTypeCharacter sex = c.type == 1 ? eTypeCharacter::Female : eTypeCharacter::Male;
  EXPECT_EQ(config.HasSkin(sex, c.id), c.unlocked);
  EXPECT_EQ((c.type == 1 ? config.SkinFemaleUsing() : config.SkinMaleUsing()) == c.id, c.unlocked);
  // changeSkin starts empty and only the listener fills it, so an empty expectation means that no
  // skin change was announced.
  const std::vector<int> expectedEvent = c.unlocked ? std::vector<int>{c.type, c.id} : std::vector<int>{};
  EXPECT_EQ(changeSkin, expectedEvent);
  EXPECT_EQ(config.AmountPlay(), c.amountAfter);
  EXPECT_EQ(config.IdSkinReward(), c.idAfter);
  // Only a take without an advert leaves the menu up; the count of 5 and id 9 are kept, so the
  // offer still stands.
  EXPECT_EQ(Shown("TrySkinMenu"), c.take && !c.advertFills);
}

INSTANTIATE_TEST_SUITE_P(Answers, TrySkinMenuTest,
                         ::testing::Values(TryCase{"take_female", 1, 9, 5, true, true, true, 0, -1},
                                           TryCase{"take_male", 0, 8, 5, true, true, true, 0, -1},
                                           TryCase{"take_past_five", 0, 8, 6, true, true, true, 6, 8},
                                           TryCase{"no_advert", 1, 9, 5, true, false, false, 5, 9},
                                           TryCase{"decline", 0, 8, 5, false, true, false, 0, -1}),
                         [](const auto& info) { return std::string(info.param.what); });

using TrySkinDeclineTest = testing::PopupFixture;

TEST_F(TrySkinDeclineTest, TakesTheFirstTapAtOnce) {
  UserConfig::Instance().SetAmountPlay(5);
  ui->ShowTrySkinMenu();
  // One frame, against the 0.3 s given above: declining must not wait for the panel to open.
  engine.Step(1.0f / 60);
  Tap("btnSkip");
  EXPECT_FALSE(Shown("TrySkinMenu"));
  EXPECT_EQ(UserConfig::Instance().AmountPlay(), 0);
}

}  // namespace
}  // namespace hh::game
