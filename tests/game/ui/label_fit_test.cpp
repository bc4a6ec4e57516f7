// Every label of every screen must fit its box, on every screen shape a player may have.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/data/data_reader.h"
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
    {"phone", 1080, 1920}, {"tall", 1080, 2400}, {"narrow", 720, 1600}, {"tablet", 1536, 2048},
    {"desktop", 1920, 1080}};

std::string PathOf(const Object* o) {
  std::string path = o->name();
  for (const Object* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// The keys of a shipped table, as written in its file.
std::vector<std::string> AllKeys(const std::string& language = "en") {
  DataReader reader("Strings", language);
  std::vector<std::string> keys;
  if (auto doc = reader.ReadFile(Resources::AssetsDir() + "/strings/" + language + ".json"))
    for (const auto& item : doc->items()) keys.push_back(item.key());
  return keys;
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

// Every shipped language, and a made-up one of longer words in Cyrillic and Greek: a
// translation that lays out like it will not overflow either.
TEST_P(LabelFitTest, EveryLabelOfEveryScreenFitsOnEveryShape) {
  const std::string language = GetParam();
  if (language == "strings_long")
    StringTable::LoadFile(std::string(HH_TESTS_DIR) + "/game/ui/data/" + language + ".json");
  else
    ASSERT_TRUE(StringTable::Load(language));
  EXPECT_TRUE(language == "en" || StringTable::MissingKeys().empty()) << "the test language lacks texts";
  for (const ScreenShape& shape : kShapes) {
    int checked = 0;
    for (const std::string& label : Overflowing(shape, checked)) ADD_FAILURE() << label;
    EXPECT_GT(checked, 40) << shape.name << ": the screens were not built";
    UserConfig::ResetInstance();
  }
}

// Every language the game ships, and the made-up one.
constexpr const char* kLanguages[] = {"en", "de", "es", "fr", "pt_BR", "ru", "strings_long"};

INSTANTIATE_TEST_SUITE_P(Languages, LabelFitTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(StringTableTest, TheFitTestRunsEveryShippedLanguage) {
  std::vector<std::string> tested(std::begin(kLanguages), std::end(kLanguages) - 1);
  std::sort(tested.begin(), tested.end());
  EXPECT_EQ(tested, StringTable::Shipped());
}

// A key a translation lacks would read in English, and a lost "{0}" would drop a number: both
// fail here rather than on a player's screen. A key English does not have is a typo.
TEST(StringTableTest, EveryShippedLanguageHasEveryTextWithItsPlaceholders) {
  StringTable::Load("en");
  std::map<std::string, std::string> english;
  for (const std::string& key : AllKeys()) english[key] = Tr(key);
  const std::regex mark(R"(\{\d+\})");
  auto marks = [&](const std::string& text) {
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it)
      out.insert(it->str());
    return out;
  };
  for (const std::string& language : StringTable::Shipped()) {
    if (language == "en") continue;
    SCOPED_TRACE(language);
    ASSERT_TRUE(StringTable::Load(language));
    EXPECT_EQ(StringTable::language(), language);
    EXPECT_EQ(StringTable::MissingKeys(), std::vector<std::string>{});
    for (const std::string& key : AllKeys(language)) EXPECT_TRUE(english.count(key)) << "unknown key " << key;
    for (const auto& [key, text] : english)
      EXPECT_EQ(marks(Tr(key)), marks(text)) << key << ": \"" << Tr(key) << "\"";
  }
  StringTable::Load("en");
}

TEST(StringTableTest, ALocaleFindsTheNearestLanguageOrSaysWhichThereAre) {
  const struct {
    const char* asked;
    const char* read;
    bool found;
  } cases[] = {{"de", "de", true},       {"de_AT", "de", true}, {"pt-BR", "pt_BR", true}, {"pt", "pt_BR", true},
               {"pt_PT", "pt_BR", true}, {"ru_RU", "ru", true}, {"en_GB", "en", true},     {"zz", "en", false},
               {"../ru", "en", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(StringTable::Load(c.asked), c.found) << c.asked;
    EXPECT_EQ(StringTable::language(), c.read) << c.asked;
  }
  StringTable::Load("en");
}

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
