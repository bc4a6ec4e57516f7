/*
 * Checks the geometry and identity of vector pictures. Small paths are built and their bounds and
 * end points compared with sums done by hand, then pictures are copied, moved and registered to
 * see when a new id appears. The registry is reached through static calls and so is shared by the
 * tests here; each one uses names of its own and unregisters them.
 */
#include "engine/render/picture.h"

#include <gtest/gtest.h>

#include "engine/render/picture_registry.h"

namespace hh {
namespace {

// Compares each axis on its own, so a failure names the coordinate that is off.
void ExpectNear(glm::vec2 a, glm::vec2 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}

TEST(Picture, BoundsCoverItsShapesAndAppendMapsEverything) {
  Picture part;
  part.Fill(Path().Circle({1, 0}, 0.5f), Color::White());
  StrokeStyle thin{Color::Black(), 0.1f};
  part.Stroke(Path().MoveTo({0, 0}).LineTo({0, 2}), thin);
  // The circle reaches from y -0.5 and to x 1.5, the line gives x 0 and y 2. The tolerance of 0.01
  // is less than the stroke's half width of 0.05, so these bounds follow the path and leave out
  // the stroke's thickness.
  ExpectNear(part.boundsMin(), {0, -0.5f}, 0.01f);
  ExpectNear(part.boundsMax(), {1.5f, 2}, 0.01f);

  Picture whole("Test/Whole");
  // Doubled, then shifted by 10 in x: (0, -0.5) lands on (10, -1) and (1.5, 2) on (13, 4).
  whole.Append(part, Affine2::TRS({10, 0}, 0, {2, 2}));
  ASSERT_EQ(whole.shapes().size(), 2u);
  ExpectNear(whole.boundsMin(), {10, -1}, 0.02f);
  ExpectNear(whole.boundsMax(), {13, 4}, 0.02f);
  EXPECT_NEAR(whole.shapes()[1].stroke->width, 0.2f, 1e-6f);  // strokes scale with the part

  // A copy that is changed afterwards must not share the original's cached paths.
  Picture copy = whole;
  EXPECT_NE(copy.id(), whole.id());
  Picture moved = std::move(copy);
  // The moved-from picture is read on purpose: it must not keep the id it handed over.
  EXPECT_NE(moved.id(), copy.id());
}

TEST(Path, ArcsEndWhereAskedAndStayOnTheCircle) {
  struct Case {
    float a0, a1;
  };
  // A quarter turn, a full turn, a backward sweep and an arc of no length, which must still leave
  // a point.
  for (Case c : {Case{0, 1.5708f}, Case{0, 6.2832f}, Case{3, -2}, Case{0.5f, 0.5f}}) {
    Path p;
    p.Arc({1, 1}, 2, c.a0, c.a1);
    const auto& pts = p.points();
    ASSERT_FALSE(pts.empty());
    ExpectNear(pts.front(), glm::vec2(1, 1) + 2.0f * glm::vec2(std::cos(c.a0), std::sin(c.a0)));
    ExpectNear(pts.back(), glm::vec2(1, 1) + 2.0f * glm::vec2(std::cos(c.a1), std::sin(c.a1)));
  }
  Path bad;
  // An angle that is not a number must add no points at all.
  bad.Arc({0, 0}, 1, 0, std::nanf(""));
  EXPECT_TRUE(bad.empty());
}

TEST(PictureRegistry, ReRegisteringANameGivesANewPicture) {
  Picture a("Test/Swap");
  a.Fill(Path().Rect({0, 0}, {1, 1}), Color::White());
  auto first = PictureRegistry::Register("Test/Swap", std::move(a));
  auto second = PictureRegistry::Register("Test/Swap", Picture("Test/Swap"));
  EXPECT_NE(first->id(), second->id());  // a rasteriser keyed on the id rebuilds
  EXPECT_EQ(PictureRegistry::Find("Test/Swap"), second);
  PictureRegistry::Unregister("Test/Swap");
  EXPECT_EQ(PictureRegistry::Find("Test/Swap"), nullptr);
}

// A drawer's remembered lookup follows the registry and the name it is asked for.
TEST(PictureRegistry, ARememberedLookupFollowsEveryChange) {
  // One ref is kept through the whole test, so each step starts from what the last lookup
  // remembered, a miss included.
  PictureRef ref;
  EXPECT_EQ(ref.Get("Test/Ref"), nullptr);
  auto first = PictureRegistry::Register("Test/Ref", Picture("Test/Ref"));
  EXPECT_EQ(ref.Get("Test/Ref"), first) << "registered after a miss";
  auto second = PictureRegistry::Register("Test/Ref", Picture("Test/Ref"));
  EXPECT_EQ(ref.Get("Test/Ref"), second) << "registered again";
  auto other = PictureRegistry::Register("Test/RefOther", Picture("Test/RefOther"));
  EXPECT_EQ(ref.Get("Test/RefOther"), other) << "another name";
  PictureRegistry::Unregister("Test/RefOther");
  EXPECT_EQ(ref.Get("Test/RefOther"), nullptr) << "let go";
  PictureRegistry::Unregister("Test/Ref");
}

}  // namespace
}  // namespace hh
