/*
 * Opens house advert cards on a bare canvas and checks their words and their offer button without
 * running a whole game script. One test lays out the cards on several screen shapes and collects
 * labels that had to be shortened, another looks up the reward texts, and the last presses the
 * offer button at different stages of progress. Screen size and string table are set through
 * static calls, so they have to be in place before a card is opened.
 */
#include "platform/services/house_ad_card.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/render/text_layout.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "engine/runtime/run_state.h"
#include "game/core/game_manager.h"
#include "game/game_setup.h"
#include "game/profile/user_config.h"
#include "game/ui/game_view_fixture.h"
#include "support/storage_fixture.h"

namespace hh::platform {
namespace {

struct ScreenShape {
  const char* name;
  int width, height;
};
// The shapes differ in proportion as well as in pixels: 1080x1920 is 9:16, 1080x2400 and 720x1600
// are both 9:20, and 1536x2048 is 3:4.
constexpr ScreenShape kShapes[] = {
    {"phone", 1080, 1920}, {"tall", 1080, 2400}, {"narrow", 720, 1600}, {"tablet", 1536, 2048}};

// Every card of every offer, with "Play it!" pressed, its question open and its countdown done:
// labels that do not fit, named by kind, offer and text.
std::vector<std::string> Overflowing(const ScreenShape& shape) {
  Screen::SetSize(shape.width, shape.height);
  Engine engine;
  game::RegisterGame();
  Object* canvasObj = Object::Create("AdCanvas");
  canvasObj->AddComponent<RectTransform>();
  canvasObj->AddComponent<CanvasScaler>();
  canvasObj->AddComponent<Canvas>();
  std::vector<std::string> out;
  using Kind = HouseAdCard::Kind;
  for (Kind kind : {Kind::Interstitial, Kind::Rewarded, Kind::AppOpen})
    for (int offer = 0; offer < 5; ++offer) {
      HouseAdCard::Setup setup;
      setup.kind = kind;
      setup.placement = "reward_choseskinpetmode";  // the longest reward
      setup.offer = offer;
      setup.closeDelay = 2;
      // The canvas is shared by the fifteen cards of one shape, three kinds times five offers, so
      // each card is destroyed and a frame run before the next one opens.
      HouseAdCard* card = HouseAdCard::Open(canvasObj, setup);
      // Without a game view "Play it!" says where to find the feature (on a video: when).
      card->PressedOffer();
      // No frame has run since the card opened, so its two-second countdown is still going and the
      // press brings up the question instead of closing the card.
      if (kind == Kind::Rewarded) card->PressedCloseBtn();  // the question
      engine.Step(1.0f / 60);
      Canvas::LayoutAll();
      for (Text* t : card->gameObject()->GetComponentsInChildren<Text>(true))
        if (!t->text.empty() && FitText(t->text, t->Style()).ellipsized)
          out.push_back(std::string(shape.name) + ": " + HouseAdCard::ObjectName(kind) + " offer " +
                        std::to_string(offer) + " \"" + t->text + "\"");
      Destroy(card->gameObject());
      engine.Step(1.0f / 60);
    }
  return out;
}

TEST(HouseAdCardTest, EveryCardsLabelsFitOnEveryShapeInBothLanguages) {
  testing::TempDataFolder data;
  // The second table goes through LoadFile because it lives with the test data. Two tables, four
  // shapes and fifteen cards make 120 layouts.
  for (const std::string language : {"en", "strings_long"}) {
    SCOPED_TRACE(language);
    if (language == "en")
      StringTable::Load("en");
    else
      StringTable::LoadFile(std::string(HH_TESTS_DIR) + "/game/ui/data/" + language + ".json");
    for (const ScreenShape& shape : kShapes)
      for (const std::string& label : Overflowing(shape)) ADD_FAILURE() << label;
  }
  // Both settings outlive this test, so later tests in the same process would otherwise run with
  // the long strings and the tablet size.
  StringTable::Load("en");
  Screen::SetSize(1080, 1920);
}

TEST(HouseAdCardTest, EveryPlacementNamesItsReward) {
  StringTable::Load("en");
  for (const char* placement :
       {"HintLevel", "SkipLevel", "SkipLose", "PlayBonus", "TrySkin", "BuyItem", "ChooseToilet",
        "RewardBrush", "Decor", "DecorBonus", "reward_choseskinpetmode"}) {
    SCOPED_TRACE(placement);
    const std::string text = HouseAdCard::RewardText(placement);
    // An unknown placement shows what the fallback text looks like. A listed placement that
    // matches it has lost its own wording.
    EXPECT_NE(text, HouseAdCard::RewardText("SomethingNew"));
    EXPECT_EQ(text.find("ad."), std::string::npos) << "a key without a text";
  }
}

// "Play it!" takes the player to what the card shows when that is open to them; otherwise the
// button says when it opens, and the tap is no click.
TEST(HouseAdCardTest, PlayItGoesWhereTheCardSaysOrSaysWhenItOpens) {
  using game::feature_links::Feature;
  struct Case {
    const char* what;
    int offer;  // rope, skins, room, pets, bonus
    int bestLevel;
    bool petsDone;
    HouseAdCard::Kind kind;
    std::string says;  // "" when it goes
  };
  // The two rope rows bracket the unlock: best level 10 is refused and told about level 15, while
  // exactly 15 goes through.
  const Case cases[] = {
      {"rope locked", 0, 10, false, HouseAdCard::Kind::Interstitial, "Opens at level 15"},
      {"rope open", 0, 15, false, HouseAdCard::Kind::Interstitial, ""},
      {"pets locked", 3, 5, false, HouseAdCard::Kind::AppOpen, "Opens at level 6"},
      {"every pet home", 3, 20, true, HouseAdCard::Kind::Interstitial, "All played!"},
      {"skins", 1, 1, false, HouseAdCard::Kind::Interstitial, ""},
      {"video still running", 2, 10, false, HouseAdCard::Kind::Rewarded, "Once the video ends"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunState run;
    hh::testing::TempDataFolder folder;
    Engine engine;
    game::test::OpenGameView(engine, [&] { game::UserConfig::Instance().SetBestLevel(c.bestLevel); });
    game::GameManager* gm = game::GameManager::Instance();
    // Puts the pet mode at its last level, which is how the card is made to say that nothing is
    // left to play.
    if (c.petsDone) gm->petModData.currentLevelId = gm->MAX_LEVEL_PET;
    Object* canvas = Object::Create("AdCanvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    HouseAdCard::Setup setup;
    setup.kind = c.kind;
    setup.offer = c.offer;
    setup.placement = "HintLevel";
    int closed = 0, clicks = 0;
    std::vector<Feature> went;
    setup.onClose = [&](bool) { ++closed; };
    setup.onGo = [&](Feature f) { went.push_back(f); };
    HouseAdCard* card = HouseAdCard::Open(canvas, setup);
    card->onClick = [&] { ++clicks; };
    engine.Step(1.0f / 60);
    card->PressedOffer();
    // Read after the press, because the refusal is written onto the button itself.
    const Text* label = card->gameObject()->FindDeep("OfferBtn")->GetComponentInChildren<Text>(true);
    if (c.says.empty()) {
      EXPECT_EQ(clicks, 1);
      EXPECT_EQ(closed, 1) << "the card closes before the player is taken there";
      // The cast relies on offer numbers and Feature values running in the same order. Inserting a
      // feature in the middle of one but not the other breaks it.
      EXPECT_EQ(went, std::vector<Feature>{Feature(c.offer)});
    } else {
      EXPECT_EQ(label->text, c.says);
      EXPECT_EQ(clicks, 0) << "a tap that went nowhere is no click";
      EXPECT_EQ(closed, 0);
      EXPECT_TRUE(went.empty());
    }
  }
}

}  // namespace
}  // namespace hh::platform
