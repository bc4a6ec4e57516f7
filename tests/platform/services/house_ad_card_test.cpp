/*
 * Builds house ad cards on a canvas for several screen shapes and two string tables and looks for
 * labels cut short with an ellipsis, then checks that known placements have a reward text of their
 * own. Overflowing returns the labels that do not fit instead of failing itself, so one run can
 * report them all. The screen size and the string table are shared by the whole process, so the
 * order of loading, sizing and building matters.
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
#include "game/game_setup.h"
#include "support/storage_fixture.h"

namespace hh::platform {
namespace {

struct ScreenShape {
  const char* name;
  int width, height;
};
constexpr ScreenShape kShapes[] = {
    {"phone", 1080, 1920}, {"tall", 1080, 2400}, {"narrow", 720, 1600}, {"tablet", 1536, 2048}};

// Every card of every offer, with its question open and its countdown done: labels that do
// not fit, named by kind, offer and text.
std::vector<std::string> Overflowing(const ScreenShape& shape) {
  // The size is set before the canvas is built and laid out, since it decides how much room the
  // labels get.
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
      HouseAdCard* card = HouseAdCard::Open(canvasObj, setup);
      // On a rewarded card the first press of the close button opens a question instead of closing
      // the card, which brings the labels of the question into the check.
      if (kind == Kind::Rewarded) card->PressedCloseBtn();  // the question
      // The card gets one frame and then a layout pass before anything is measured, because
      // whether a text fits depends on the size its rectangle was given.
      engine.Step(1.0f / 60);
      Canvas::LayoutAll();
      for (Text* t : card->gameObject()->GetComponentsInChildren<Text>(true))
        if (!t->text.empty() && FitText(t->text, t->Style()).ellipsized)
          out.push_back(std::string(shape.name) + ": " + HouseAdCard::ObjectName(kind) + " offer " +
                        std::to_string(offer) + " \"" + t->text + "\"");
      // The step after Destroy lets the old card go before the next one opens on the same canvas.
      Destroy(card->gameObject());
      engine.Step(1.0f / 60);
    }
  return out;
}

TEST(HouseAdCardTest, EveryCardsLabelsFitOnEveryShapeInBothLanguages) {
  testing::TempDataFolder data;
  // The second name is a table of the tests' own, loaded by path from their data folder, while
  // "en" is loaded by its language name.
  for (const std::string language : {"en", "strings_long"}) {
    SCOPED_TRACE(language);
    if (language == "en")
      StringTable::Load("en");
    else
      StringTable::LoadFile(std::string(HH_TESTS_DIR) + "/game/ui/data/" + language + ".json");
    // ADD_FAILURE records a failure and goes on, so the labels of the remaining shapes are still
    // listed.
    for (const ScreenShape& shape : kShapes)
      for (const std::string& label : Overflowing(shape)) ADD_FAILURE() << label;
  }
  // Both settings outlive this test and would otherwise carry over into later ones in the same
  // process.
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
    // SomethingNew is not a known placement and gives the general text. A listed placement with
    // that same text would have no reward named for it.
    EXPECT_NE(text, HouseAdCard::RewardText("SomethingNew"));
    EXPECT_EQ(text.find("ad."), std::string::npos) << "a key without a text";
  }
}

}  // namespace
}  // namespace hh::platform
