#include "engine/skeleton/skeleton.h"

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_fixture.h"

namespace hh {
namespace {

using test::LogCapture;
using test::TestRig;

std::string Shown(const Skeleton& s, const std::string& slot) {
  const Slot* sl = s.FindSlot(slot);
  return sl && sl->attachment ? sl->attachmentName : std::string("(empty)");
}

// Which skin's attachment a slot shows, told apart by the picture it carries.
const Attachment* Expected(const Skeleton& s, const std::string& skin, const std::string& slot,
                           const std::string& name) {
  return s.data().FindSkin(skin)->GetAttachment(s.data().FindSlot(slot), name);
}

TEST(Skeleton, SkinsDressSlotsByNameAndSwapWhatIsShown) {
  Skeleton s(TestRig());
  EXPECT_EQ(Shown(s, "hat"), "(empty)");  // only skins have a hat
  EXPECT_EQ(Shown(s, "body"), "body");    // the default skin answers without one

  ASSERT_TRUE(s.SetSkin("red"));
  EXPECT_EQ(s.FindSlot("hat")->attachment, Expected(s, "red", "hat", "hat"));
  ASSERT_TRUE(s.SetSkin("blue"));
  EXPECT_EQ(s.FindSlot("hat")->attachment, Expected(s, "blue", "hat", "hat"));
  EXPECT_EQ(s.skinName(), "blue");

  // An attachment only the old skin had stays until the setup pose is asked for.
  ASSERT_TRUE(s.SetSkin("red"));
  ASSERT_TRUE(s.SetAttachment("hat", "cap"));
  ASSERT_TRUE(s.SetSkin("blue"));
  EXPECT_EQ(s.FindSlot("hat")->attachment, Expected(s, "red", "hat", "cap"));
  s.SetSlotsToSetupPose();
  EXPECT_EQ(s.FindSlot("hat")->attachment, Expected(s, "blue", "hat", "hat"));
}

TEST(Skeleton, SetupPoseRestoresAttachmentsAndColoursAndAnEmptyNameEmpties) {
  Skeleton s(TestRig());
  s.SetSkin("red");
  ASSERT_TRUE(s.SetAttachment("body", "happy"));
  ASSERT_TRUE(s.SetAttachment("m", ""));
  s.FindSlot("arm")->color = glm::vec4(0);
  EXPECT_EQ(Shown(s, "body"), "happy");
  EXPECT_EQ(Shown(s, "m"), "(empty)");

  // A later skin change leaves the emptied slot empty.
  s.SetSkin("blue");
  EXPECT_EQ(Shown(s, "m"), "(empty)");

  s.SetSlotsToSetupPose();
  EXPECT_EQ(Shown(s, "body"), "body");
  EXPECT_EQ(Shown(s, "m"), "drop");
  EXPECT_FLOAT_EQ(s.FindSlot("arm")->color.a, 0.8f);
}

TEST(Skeleton, UnknownNamesWarnAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<bool(Skeleton&)> call;
    const char* warning;
  };
  const Case cases[] = {
      {"skin", [](Skeleton& s) { return s.SetSkin("green"); }, "no skin 'green'"},
      {"slot", [](Skeleton& s) { return s.SetAttachment("tail", "hat"); }, "no slot 'tail'"},
      {"attachment", [](Skeleton& s) { return s.SetAttachment("hat", "crown"); }, "no attachment 'crown'"},
      {"attachment of another skin", [](Skeleton& s) { return s.SetAttachment("body", "happy"); },
       "no attachment 'happy'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Skeleton s(TestRig("rigname"));
    s.SetSkin("blue");
    LogCapture log;
    EXPECT_FALSE(c.call(s));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.warning), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("rigname"), std::string::npos) << log.lines[0];
    EXPECT_EQ(s.skinName(), "blue");
    EXPECT_EQ(s.FindSlot("hat")->attachment, Expected(s, "blue", "hat", "hat"));
    EXPECT_EQ(Shown(s, "body"), "body");
  }
}

TEST(Skeleton, ChildBonesFollowTheirParents) {
  Skeleton s(TestRig());
  // body at (0, 1); arm 0.5 along body's x, turned 90 degrees.
  Bone* body = s.FindBone("body");
  body->rotation = 90;
  s.UpdateWorldTransform();
  const glm::vec2 armOrigin = s.FindBone("arm")->world.Apply({0, 0});
  EXPECT_NEAR(armOrigin.x, 0, 1e-5);
  EXPECT_NEAR(armOrigin.y, 1.5, 1e-5);
  // The arm turns 90 degrees on top of the body's 90, so its x axis points along -x.
  const glm::vec2 tip = s.FindBone("arm")->world.Apply({1, 0});
  EXPECT_NEAR(tip.x, -1, 1e-5);
  EXPECT_NEAR(tip.y, 1.5, 1e-5);
}

TEST(Skeleton, AnEmptySkeletonAnswersEveryCallWithAWarning) {
  Skeleton s;
  LogCapture log;
  EXPECT_FALSE(s.SetSkin("skin1"));
  EXPECT_FALSE(s.SetAttachment("m", ""));
  s.SetSlotsToSetupPose();
  s.UpdateWorldTransform();
  EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
}  // namespace hh
