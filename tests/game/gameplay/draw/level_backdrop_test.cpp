/*
 * Checks the room painted behind a level, mostly by its pixels. The fixture loads a level under a
 * chosen path, Render rasterizes the world into an image in memory, and the tests compare colours
 * at world points with the palette, with other rooms or with a second render. A level must
 * therefore be added, played and rendered, in that order, before a colour is read. The ornament
 * test works on bare level data and renders nothing.
 */
#include "game/gameplay/draw/level_backdrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/cairo_rasterizer.h"
#include "engine/render/frame_builder.h"
#include "engine/scene/object.h"
#include "game/art/art_setup.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/gameplay/draw/level_data.h"
#include "support/level_fixture.h"

namespace hh::game {
namespace {

constexpr int kW = 180, kH = 320;  // 20 pixels a unit: the 9 by 16 design view

// A man on the right, his toilet above him, a crate of wall in the lower left.
const nlohmann::json kLevel = {
    {"characters",
     {{{"ID", 0},
       {"eTypeCharacter", "Male"},
       {"position", {2.5, -4.5}},
       {"hint", {{2.5, -4.5}, {2.5, 3.65}}}}}},
    {"toilets", {{{"eTypeToilet", "Male"}, {"position", {2.5, 3.65}}}}},
    {"blockers", {{{"position", {-2.5, -3}}, {"size", {1.2, 1.2}}}}},
};

class LevelBackdropTest : public test::LevelFixture {
 protected:
  static void SetUpTestSuite() { art::RegisterArt(); }

  // Null when no level is loaded, which the caller turns into a failed assertion.
  Object* Level() {
    auto level = GameManager::Instance()->currentLevel;
    return level ? level->gameObject() : nullptr;
  }

  // Overwrites the previous picture, so a test that compares two renders has to copy the first.
  void Render() {
    DrawList list;
    FrameBuilder::BuildMain(engine->world(), kW, kH, list);
    image = rasterizer.DrawToImage(list, kW, kH);
  }

  // The mean colour of a patch about half a unit across, around a world point.
  Color At(glm::vec2 world) const {
    // World (0, 0) is the middle of the image and y is flipped, since rows count downwards: (-3.6,
    // 4.2) gives column 18, row 76. The patch reaches 5 pixels each way with no clamping, so the
    // point must lie at least that far inside the image.
    const int cx = int(std::lround(world.x * 20 + kW / 2.0f)),
              cy = int(std::lround(kH / 2.0f - world.y * 20));
    Color sum(0, 0, 0, 0);
    int n = 0;
    for (int y = cy - 5; y <= cy + 5; ++y)
      for (int x = cx - 5; x <= cx + 5; ++x) {
        const Color c = UnpackPixel(image[size_t(y) * kW + size_t(x)]);
        sum = Color(sum.r + c.r, sum.g + c.g, sum.b + c.b, 1);
        ++n;
      }
    return Color(sum.r / float(n), sum.g / float(n), sum.b / float(n), 1);
  }

  // The largest difference in a single channel, so a limit of 0.1 holds for red, green and blue
  // separately. Alpha is ignored.
  static float Distance(Color a, Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  }

  CairoRasterizer rasterizer;
  std::vector<uint32_t> image;
};

struct Room {
  std::string path;
  art::BackdropTheme theme;
};

TEST_F(LevelBackdropTest, EachModeIsPlayedInItsOwnRoomWithTheFloorAtTheBottom) {
  // The first two paths share a theme, so only their variant can set them apart. All four get the
  // same level data, which leaves the path as the one thing that changes the room.
  const std::vector<Room> rooms = {{"Level/Level901", art::BackdropTheme::Bathroom},
                                   {"Level/Level906", art::BackdropTheme::Bathroom},
                                   {"LevelBonus/Level901", art::BackdropTheme::Party},
                                   {"LevelPet/Level901", art::BackdropTheme::Garden}};
  std::vector<std::pair<Color, Color>> looks;  // upper and lower wall, as rendered
  for (const Room& room : rooms) {
    SCOPED_TRACE(room.path);
    AddLevel(room.path, kLevel);
    Play(room.path);
    ASSERT_EQ(LevelBackdrop::ThemeFor(room.path), room.theme);
    const art::BackdropPalette palette =
        art::BackdropPaletteOf(room.theme, LevelBackdrop::VariantFor(room.path));
    Render();
    EXPECT_LT(Distance(At({-3.6f, 4.2f}), palette.wall), 0.1f) << "the upper wall";
    EXPECT_LT(Distance(At({-0.5f, -4.0f}), palette.lower), 0.1f) << "the lower wall, behind the characters";
    EXPECT_LT(Distance(At({-1.0f, -6.8f}), palette.floor), 0.1f) << "the floor band";
    looks.push_back({At({-3.6f, 4.2f}), At({-0.5f, -4.0f})});
  }
  // A pair counts as different when either its upper or its lower wall differs by more than 0.1;
  // the other may match.
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = i + 1; j < looks.size(); ++j)
      EXPECT_GT(
          std::max(Distance(looks[i].first, looks[j].first), Distance(looks[i].second, looks[j].second)),
          0.1f)
          << rooms[i].path << " and " << rooms[j].path << " look alike";
}

TEST_F(LevelBackdropTest, ThePiecesDrawOverTheRoom) {
  AddLevel("Level/Level901", kLevel);
  Play("Level/Level901");
  Object* backdrop = Level() ? Level()->Find("Backdrop") : nullptr;
  ASSERT_TRUE(backdrop);
  Render();
  const std::vector<uint32_t> dressed = image;
  backdrop->SetActive(false);
  Render();
  // One exact pixel instead of a mean: a piece that hides the room must look identical with the
  // backdrop on or off. The bare wall has to change, which shows that switching it off had an
  // effect.
  auto pixel = [&](const std::vector<uint32_t>& img, glm::vec2 w) {
    return img[size_t(std::lround(kH / 2.0f - w.y * 20)) * kW + size_t(std::lround(w.x * 20 + kW / 2.0f))];
  };
  for (glm::vec2 piece : {glm::vec2(-2.5f, -3), glm::vec2(2.5f, 3.5f), glm::vec2(2.5f, -4.4f)})
    EXPECT_EQ(pixel(dressed, piece), pixel(image, piece)) << "a piece at " << piece.x << ", " << piece.y;
  EXPECT_NE(pixel(dressed, {-3.6f, 4.2f}), pixel(image, {-3.6f, 4.2f})) << "the bare wall";
}

TEST_F(LevelBackdropTest, TheOrnamentHangsClearOfThePiecesOrNotAtAll) {
  auto level = [](std::vector<glm::vec2> blockers) {
    LevelData d;
    d.characters.push_back({});
    d.characters[0].position = {0, -5};
    for (glm::vec2 p : blockers) {
      LevelShape s;
      s.position = p;
      s.size = {1.5f, 1.5f};
      d.blockers.push_back(s);
    }
    return d;
  };
  struct Case {
    std::vector<glm::vec2> blockers;
    bool hung;
  };
  // Blockers fill the row at y = 1 from the middle, then left, then right; only the third leaves
  // the ornament no place.
  const std::vector<Case> cases = {
      {{}, true},
      {{{0, 1}}, true},
      {{{0, 1}, {-2.2f, 1}}, true},
      {{{0, 1}, {-2.2f, 1}, {2.2f, 1}}, false},
  };
  for (const Case& c : cases) {
    const LevelData d = level(c.blockers);
    glm::vec2 spot{99};
    ASSERT_EQ(LevelBackdrop::OrnamentSpot(d, spot), c.hung) << c.blockers.size() << " blockers";
    if (!c.hung) continue;
    const glm::vec2 half = art::kBackdropOrnamentSize * 0.5f;
    // Two boxes are clear of each other once they are apart on one axis. 0.75 is half a blocker's
    // 1.5 side, and touching edges are accepted.
    for (glm::vec2 b : c.blockers)
      EXPECT_TRUE(std::abs(b.x - spot.x) >= half.x + 0.75f || std::abs(b.y - spot.y) >= half.y + 0.75f)
          << "the ornament at " << spot.x << ", " << spot.y << " covers the blocker at " << b.x << ", "
          << b.y;
    // The ornament's bottom edge, not just its centre, must stay above the lower wall.
    EXPECT_GT(spot.y - half.y, art::kBackdropLowerTop) << "hung on the tiles";
  }
}

}  // namespace
}  // namespace hh::game
