/*
 * Draws a sprite into a list, multiplies the transforms it pushed and compares where the picture's
 * two bounding corners land, for combinations of flip and size.
 */
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "engine/render/picture_registry.h"

namespace hh {
namespace {

// Where the picture's corners end up, through the transforms the sprite emits.
std::pair<glm::vec2, glm::vec2> DrawnCorners(const SpriteRenderer& s) {
  DrawList list;
  s.Draw(list, {});
  // The product keeps push order, so the last transform pushed is applied to a point first.
  Affine2 t;
  for (auto& c : list.commands())
    if (c.kind == DrawList::Command::Kind::PushTransform) t = t * c.transform;
  return {t.Apply(s.sprite->boundsMin()), t.Apply(s.sprite->boundsMax())};
}

TEST(SpriteRenderer, FlipsAndStretchesAboutThePicturesCentre) {
  Picture box("Test/Box");
  box.Fill(Path().Rect({0, 0}, {2, 1}), Color::White());  // centre (1, 0.5)
  PictureRegistry::Register("Test/Box", std::move(box));
  SpriteRenderer s;
  s.SetSprite("Test/Box");
  ASSERT_TRUE(s.sprite);
  struct Case {
    bool flipX;
    glm::vec2 size;
    glm::vec2 min, max;
  };
  // A zero size keeps the picture's own. Size (4, 3) scales the 2 by 1 box by (2, 3) about (1,
  // 0.5), so (0, 0) goes to (-1, -1). The flip then negates x.
  const Case cases[] = {
      {false, {0, 0}, {0, 0}, {2, 1}},
      {true, {0, 0}, {0, 0}, {-2, 1}},
      {false, {4, 3}, {-1, -1}, {3, 2}},
      {true, {4, 3}, {1, -1}, {-3, 2}},
  };
  for (const Case& c : cases) {
    s.flipX = c.flipX;
    s.size = c.size;
    auto [min, max] = DrawnCorners(s);
    EXPECT_NEAR(min.x, c.min.x, 1e-5f);
    EXPECT_NEAR(min.y, c.min.y, 1e-5f);
    EXPECT_NEAR(max.x, c.max.x, 1e-5f);
    EXPECT_NEAR(max.y, c.max.y, 1e-5f);
  }
  s.SetSprite("Test/Missing");
  EXPECT_FALSE(s.sprite);
  PictureRegistry::Unregister("Test/Box");
}

}  // namespace
}  // namespace hh
