// The fonts and librsvg are started on a thread of their own while the game's thread shapes text
// and draws pictures: what the game's thread gets is what it gets without that thread.
#include <gtest/gtest.h>

#include <thread>

#include "engine/render/svg_image.h"
#include "engine/render/text_layout.h"

namespace hh {
namespace {

TEST(WarmUpTest, WarmingUpOnAnotherThreadChangesNothingTheGameShapes) {
  TextStyle style;
  style.size = 40;
  style.maxWidth = 220;
  style.bold = true;
  const TextFit before = FitText("Hurry Home, level 12", style);
  ClearTextLayouts();
  std::thread warm([] {
    WarmTextShaping();
    SvgImage::WarmUp();
  });
  TextFit during;
  for (int i = 0; i < 20; ++i) {  // shaped again and again while the other thread runs
    ClearTextLayouts();
    during = FitText("Hurry Home, level 12", style);
  }
  warm.join();
  EXPECT_EQ(during.size, before.size);
  EXPECT_EQ(during.lines, before.lines);
  EXPECT_EQ(during.extent, before.extent);
  EXPECT_EQ(during.ellipsized, before.ellipsized);
}

}  // namespace
}  // namespace hh
