// Every label of every screen must fit its box, on every screen shape a player may have.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/render/text_layout.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "game/profile/user_config.h"
#include "game/ui/game_view_fixture.h"
#include "game/ui/ui_manager.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

struct ScreenShape {
  const char* name;
  int width, height;
};

constexpr ScreenShape kShapes[] = {
    {"phone", 1080, 1920}, {"tall", 1080, 2400}, {"narrow", 720, 1600}, {"tablet", 1536, 2048}};

std::string PathOf(const Object* o) {
  std::string path = o->name();
  for (const Object* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Labels that do not fit, as "shape: path \"text\"", and how many were looked at.
std::vector<std::string> Overflowing(const ScreenShape& shape, int& checked) {
  Screen::SetSize(shape.width, shape.height);
  Engine engine;
  test::OpenGameView(engine);
  Object* parent = UIManager::Instance()->parentUI2.get();
  for (const std::string& path : Resources::List("UI")) {
    // The coin that flies and the list's entries are built in place by their menus.
    if (Object* menu = Instantiate(Resources::Load(path), parent)) menu->SetActive(true);
  }
  Canvas::LayoutAll();
  std::vector<Text*> texts;
  for (const auto& root : World::Current().roots())
    for (Text* t : root->GetComponentsInChildren<Text>(true)) texts.push_back(t);
  std::vector<std::string> out;
  for (Text* t : texts) {
    if (t->text.empty()) continue;
    ++checked;
    const TextFit fit = FitText(t->text, t->Style());
    if (fit.ellipsized)
      out.push_back(std::string(shape.name) + ": " + PathOf(t->gameObject()) + " \"" + t->text + "\"");
  }
  return out;
}

class LabelFitTest : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { StringTable::Load("en"); }
  RunState run;  // first: starts the run clean before the folder is set, ends it after the engine
  testing::TempDataFolder data;
};

// English, and a made-up language of longer words in Cyrillic and Greek: a translation that
// lays out like it will not overflow either.
TEST_P(LabelFitTest, EveryLabelOfEveryScreenFitsOnEveryShape) {
  const std::string language = GetParam();
  if (language == "en")
    StringTable::Load("en");
  else
    StringTable::LoadFile(std::string(HH_TESTS_DIR) + "/game/ui/data/" + language + ".json");
  EXPECT_TRUE(language == "en" || StringTable::MissingKeys().empty()) << "the test language lacks texts";
  for (const ScreenShape& shape : kShapes) {
    int checked = 0;
    for (const std::string& label : Overflowing(shape, checked)) ADD_FAILURE() << label;
    EXPECT_GT(checked, 40) << shape.name << ": the screens were not built";
    UserConfig::ResetInstance();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelFitTest, ::testing::Values("en", "strings_long"));

TEST(StringTableTest, KeysFallBackToEnglishAndUnknownKeysReadAsThemselves) {
  StringTable::Load("en");
  EXPECT_EQ(Tr("button.ok"), "OK");
  EXPECT_EQ(StringTable::Format("main.level", {"3", "60"}), "Level 3/60");
  EXPECT_EQ(Tr("no.such.key"), "no.such.key");
  // A locale setting is never a path.
  StringTable::Load("../../etc/passwd");
  EXPECT_EQ(StringTable::language(), "en");
  StringTable::Load("zz_ZZ");
  EXPECT_EQ(Tr("button.ok"), "OK");
  StringTable::LoadFile(std::string(HH_TESTS_DIR) + "/game/ui/data/strings_long.json");
  EXPECT_EQ(Tr("button.ok"), "Ладушки");
  StringTable::Load("en");
}

TEST(TextFitTest, ALabelTooLongShrinksThenEndsInAnEllipsis) {
  TextStyle style;
  style.size = 50;
  style.bold = true;
  style.maxWidth = 400;
  style.maxHeight = 70;
  const TextFit shortFit = FitText("Play", style);
  EXPECT_FLOAT_EQ(shortFit.size, 50);
  EXPECT_FALSE(shortFit.ellipsized);

  const TextFit squeezed = FitText("Rope Rescue Time", style);
  EXPECT_LT(squeezed.size, 50);
  EXPECT_GE(squeezed.size, 50 * kTextMinScale);
  EXPECT_LE(squeezed.extent.x, 400.5f);
  EXPECT_FALSE(squeezed.ellipsized);

  const TextFit cut = FitText("A title far too long for any button on any screen at all", style);
  EXPECT_TRUE(cut.ellipsized);
  EXPECT_LE(cut.extent.x, 400.5f);

  style.wrap = true;
  style.maxHeight = 200;
  const TextFit wrapped = FitText("A message long enough to need two lines", style);
  EXPECT_GE(wrapped.lines, 2);
  EXPECT_FALSE(wrapped.ellipsized);
  EXPECT_LE(wrapped.extent.x, 400.5f);
}

TEST(TextFitTest, StrangeTextIsLaidOutWithoutFuss) {
  TextStyle style;
  style.size = 40;
  style.maxWidth = 300;
  for (const char* text : {"\xff\xfe broken bytes", "Ελληνικά и кириллица", "emoji 🚽", "\t\n"}) {
    const TextFit fit = FitText(text, style);
    EXPECT_GT(fit.size, 0) << text;
    EXPECT_LE(fit.extent.x, 300.5f) << text;
  }
  style.size = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(FitText("x", style).size, 0);
}

}  // namespace
}  // namespace hh::game
