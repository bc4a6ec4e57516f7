/*
 * The build panel is opened, given time to grow in, and left through either button. Both ways take
 * about half a second to hide it, and the build button also opens the rooms.
 */
#include "game/ui/build_show_menu.h"

#include "engine/ui/image.h"
#include "game/ui/popup_fixture.h"

namespace hh::game {
namespace {

using BuildShowMenuTest = testing::PopupFixture;

TEST_F(BuildShowMenuTest, BuildClosesThePanelAndAsksForTheRooms) {
  ui->ShowBuildShowMenu();
  engine.Run(0.6f);
  Tap("BuildBtn");
  EXPECT_TRUE(Shown("BuildShowMenu"));
  EXPECT_NEAR(Find("bg")->GetComponent<Image>()->color.a, 0.85f, 1e-4)
      << "the veil stays while the panel goes";
  engine.Run(0.55f);
  EXPECT_FALSE(Shown("BuildShowMenu"));
  EXPECT_TRUE(ui->decorMenu) << "the rooms were asked for";
}

TEST_F(BuildShowMenuTest, CloseShrinksItAway) {
  ui->ShowBuildShowMenu();
  engine.Run(0.6f);
  Tap("CloseBtn");
  engine.Run(0.55f);
  EXPECT_FALSE(Shown("BuildShowMenu"));
  ui->ShowBuildShowMenu();
  EXPECT_TRUE(Shown("BuildShowMenu"));
  // Read before any frame runs: a reopened panel starts with a clear veil, not the 0.85 it fades
  // to.
  EXPECT_NEAR(Find("bg")->GetComponent<Image>()->color.a, 0.0f, 1e-4);
}

}  // namespace
}  // namespace hh::game
