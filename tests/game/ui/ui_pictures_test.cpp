/*
 * Registers the game's art into an emptied picture registry and checks that each listed UI name is
 * found there with a positive width.
 */
#include <gtest/gtest.h>

#include "engine/render/picture_registry.h"
#include "game/art/art_setup.h"

namespace hh::game {
namespace {

TEST(UiPicturesTest, EveryKitPictureIsFoundByItsNameWithASize) {
  // Cleared so that a picture left by an earlier test can't satisfy a lookup.
  PictureRegistry::Clear();
  art::RegisterArt();  // the icons are files of the art folder too
  for (const char* name : {"UI/IconHome",  "UI/IconReplay",  "UI/IconNext", "UI/IconSkip",  "UI/IconHint",
                           "UI/IconGear",  "UI/IconClose",   "UI/IconPlay", "UI/IconVideo", "UI/IconMusic",
                           "UI/IconSound", "UI/IconVibrate", "UI/IconLock", "UI/IconCheck", "UI/IconShirt",
                           "UI/IconBrush", "UI/IconSofa",    "UI/Coin",     "UI/Star",      "UI/StarEmpty", "UI/IconRope"}) {
    auto picture = PictureRegistry::Find(name);
    // Ends the test at a missing name, since the next line reads through picture.
    ASSERT_TRUE(picture) << name;
    EXPECT_GT(picture->size().x, 0) << name;
  }
  EXPECT_FALSE(PictureRegistry::Has(""));
}

}  // namespace
}  // namespace hh::game
