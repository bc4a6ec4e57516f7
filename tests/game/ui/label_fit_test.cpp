// The texts table and how a label fits its box (every screen's labels: layout_test.cpp).
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/text_layout.h"
#include "engine/ui/string_table.h"

namespace hh::game {
namespace {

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
