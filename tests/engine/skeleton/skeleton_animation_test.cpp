#include "engine/skeleton/skeleton_animation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/picture_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_fixture.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/time/time.h"

namespace hh {
namespace {

using test::LogCapture;
using test::TestRig;

// The world's pictures in drawing order, with the tint each was drawn with.
std::vector<std::pair<std::string, Color>> Pictures(const DrawList& list) {
  std::vector<std::pair<std::string, Color>> out;
  // A picture command names its picture by an index into the list's own table. Other kinds, such
  // as a pushed transform, are passed over.
  for (auto& c : list.commands())
    if (c.kind == DrawList::Command::Kind::Picture)
      out.emplace_back(list.pictures()[size_t(c.index)]->name(), c.paint.color);
  return out;
}

class SkeletonComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rig's slot "m" refers to this picture by name instead of carrying shapes, so it must be
    // registered for the slot to draw.
    PictureRegistry::Register("Test/Drop",
                              Picture("Test/Drop").Fill(Path().Circle({0, 0}, 0.1f), Color::White()));
    // The two rigs differ in name alone, and that name is how a test tells which one a body wears.
    hero = SkeletonDataAsset::Add(TestRig("test_hero"));
    pet = SkeletonDataAsset::Add(TestRig("test_pet"));
  }
  // Also runs after the test that has already unregistered the picture, so a second removal has to
  // be harmless.
  void TearDown() override { PictureRegistry::Unregister("Test/Drop"); }

  // A body made the way templates make them: fields set before the object wakes.
  SkeletonAnimation* Spawn(const std::string& skin, const std::string& animation) {
    auto tree = Object::NewDetached("Character");
    auto* anim = tree->AddComponent<SkeletonAnimation>();
    anim->skeletonDataAsset = hero;
    anim->initialSkinName = skin;
    anim->startingAnimation = animation;
    // The move hands over the owner of the tree, not the component itself, so the raw pointer
    // stays good for the caller.
    World::Current().Adopt(std::move(tree));
    return anim;
  }

  Engine engine;
  SkeletonDataAsset* hero = nullptr;
  SkeletonDataAsset* pet = nullptr;
};

TEST_F(SkeletonComponents, ATemplateBodyWakesInItsSkinAndPlaysWithTheGameClock) {
  SkeletonAnimation* anim = Spawn("red", "wave");
  EXPECT_EQ(anim->skeleton().skinName(), "red");
  engine.Run(0.5f);
  auto e = anim->AnimationState().GetCurrent(0);
  ASSERT_TRUE(e);
  EXPECT_NEAR(e->trackTime, 0.5f, 1e-3);
  // Half of wave's 90 degrees on top of the setup angle of 90. A track error of 0.001 seconds
  // turns the arm by 0.09 degrees, well within the 0.5 allowed.
  EXPECT_NEAR(anim->skeleton().FindBone("arm")->rotation, 90 + 45, 0.5);

  // Half speed on the component.
  anim->timeScale = 0.5f;
  // Half a second at half speed adds 0.25 to the 0.5 already played.
  engine.Run(0.5f);
  EXPECT_NEAR(e->trackTime, 0.75f, 1e-3);
}

TEST_F(SkeletonComponents, SwappingTheRigStartsFreshButKeepsTheFootstepListener) {
  SkeletonAnimation* anim = Spawn("red", "wave");
  std::vector<std::string> heard;
  // Both listeners are attached before the rig is swapped and are not attached again, so whatever
  // they hear later shows that they were carried over.
  anim->AnimationState().Event += [&](TrackEntry&, const Event& e) { heard.push_back(e.name); };
  anim->AnimationState().End += [&](TrackEntry& e) { heard.push_back("end " + e.animationName()); };

  // The way a character turns into a pet: skin, data, clear, re-initialise, dress.
  anim->initialSkinName = "blue";
  anim->skeletonDataAsset = pet;
  anim->ClearState();
  // True rebuilds a body that already has a skeleton; the end of this test shows that false leaves
  // it alone.
  anim->Initialize(true);
  EXPECT_EQ(anim->skeleton().data().name, "test_pet");
  EXPECT_EQ(anim->skeleton().skinName(), "blue");
  EXPECT_EQ(anim->AnimationState().GetCurrent(0)->animationName(), "wave");  // its starting animation
  anim->skeleton().SetSlotsToSetupPose();
  // A zero step runs the component's update without moving the track on.
  anim->Update(0);
  // Wave keys no attachments, so the emptied slot must still be empty after the frames below.
  EXPECT_TRUE(anim->skeleton().SetAttachment("m", ""));

  engine.Run(0.3f);
  // One end, from the old wave, then one walk from the new: 0.3 seconds pass the key at 0.25 but
  // not the one at 0.75.
  const std::vector<std::string> expected = {"end wave", "walk"};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(anim->skeleton().FindSlot("m")->attachment, nullptr);

  // Without overwrite an initialised body stays as it is.
  anim->skeletonDataAsset = hero;
  anim->Initialize(false);
  EXPECT_EQ(anim->skeleton().data().name, "test_pet");
}

TEST_F(SkeletonComponents, DrawsVisibleSlotsBackToFrontTintedBySlotAndBody) {
  SkeletonAnimation* anim = Spawn("red", "");
  anim->color = Color(1, 1, 1, 0.5f);
  DrawList list;
  anim->Draw(list, RenderContext{});
  auto pics = Pictures(list);
  // Body, arm, hat and "m", in the rig's slot order; the hat is there because the red skin
  // supplies one.
  ASSERT_EQ(pics.size(), 4u);
  EXPECT_EQ(pics[0].first, "test_hero/body");
  EXPECT_EQ(pics[1].first, "test_hero/arm");
  // The arm's slot colour ends in cc, which is 204 / 255 = 0.8, and the body's own alpha halves it
  // to 0.4.
  EXPECT_FLOAT_EQ(pics[1].second.a, 0.8f * 0.5f);
  EXPECT_EQ(pics[2].first, "test_hero/hat");
  EXPECT_EQ(pics[3].first, "Test/Drop");

  anim->skeleton().SetAttachment("hat", "");
  // A slot with zero alpha is left out altogether, just like the emptied hat, so two of the four
  // pictures remain.
  anim->skeleton().FindSlot("arm")->color.a = 0;
  list.Clear();
  anim->Draw(list, RenderContext{});
  pics = Pictures(list);
  ASSERT_EQ(pics.size(), 2u);
  EXPECT_EQ(pics[1].first, "Test/Drop");
}

TEST_F(SkeletonComponents, AMissingPictureIsSkippedWithOneWarning) {
  // With no skin the hat slot is empty, so body, arm and the missing picture are what is left to
  // draw.
  SkeletonAnimation* anim = Spawn("", "");
  PictureRegistry::Unregister("Test/Drop");
  LogCapture log;
  DrawList list;
  anim->Draw(list, RenderContext{});
  anim->Draw(list, RenderContext{});
  EXPECT_EQ(Pictures(list).size(), 4u);  // body and arm, twice
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("'Test/Drop'"), std::string::npos);
}

TEST_F(SkeletonComponents, AnInterfaceRigMovesWhileTheGameIsPausedAndDrawsWhereItIsTold) {
  auto tree = Object::NewDetached("Preview");
  auto* graphic = tree->AddComponent<SkeletonGraphic>();
  graphic->skeletonDataAsset = hero;
  graphic->startingAnimation = "wave";
  World::Current().Adopt(std::move(tree));
  Time::SetTimeScale(0);
  // Fifteen frames of 1/60 make 0.25 seconds, which the rig must play although the game's time
  // scale is 0.
  for (int i = 0; i < 15; ++i) engine.Step(1.0f / 60);
  Time::SetTimeScale(1);
  EXPECT_NEAR(graphic->AnimationState().GetCurrent(0)->trackTime, 0.25f, 1e-3);

  // Its canvas draws it at the object's place, faded by the canvas groups' alpha.
  graphic->gameObject()->SetLocalPosition({200, 300, 0});
  graphic->unitsPerRigUnit = 50;
  DrawList list;
  graphic->Draw(list, 0.5f);
  ASSERT_FALSE(list.commands().empty());
  const auto& first = list.commands().front();
  ASSERT_EQ(first.kind, DrawList::Command::Kind::PushTransform);
  // The rig is drawn in its own units, and this one transform both scales them by 50 and moves
  // them to the object's place.
  EXPECT_FLOAT_EQ(first.transform.xx, 50);
  EXPECT_FLOAT_EQ(first.transform.x0, 200);
  EXPECT_FLOAT_EQ(first.transform.y0, 300);
  auto pics = Pictures(list);
  ASSERT_FALSE(pics.empty());
  // The body slot has no tint of its own and wave keys no colour, so the alpha passed to Draw is
  // all that shows.
  EXPECT_FLOAT_EQ(pics[0].second.a, 0.5f);
  // A preview never takes a tap from the button it sits on.
  EXPECT_FALSE(graphic->Raycast({200, 300}));
}

// An idling rig poses on a thirty-a-second beat while nobody touches the screen, so a still menu
// draws the same picture every other frame; a finger down, or anything but idling, poses every frame.
TEST_F(SkeletonComponents, IdlingUntouchedTakesANewPoseThirtyTimesASecond) {
  std::string rig = test::kTestRig;
  rig.replace(rig.find("\"wave\""), 6, "\"idle\"");
  SkeletonDataAsset* idler = SkeletonDataAsset::Add(SkeletonJson::Read(rig, "test_idler", "test.json"));
  struct Case {
    const char* what;
    const char* animation;
    bool finger;
    int poses;  // of 12 frames at 60 a second
  };
  const Case cases[] = {
      {"idling untouched", "idle", false, 6},
      {"idling under a finger", "idle", true, 12},
      {"hopping", "hop", false, 12},
  };
  for (const Case& c : cases) {
    Input::Reset();
    SkeletonAnimation* anim = Spawn("", c.animation);
    anim->skeletonDataAsset = idler;
    anim->Initialize(true);
    if (c.finger) Input::FeedPointer({0, TouchPhase::Began, {10, 10}});
    engine.Step(1.0f / 60);
    // The idle (a wave) turns the arm; the hop lifts the body.
    auto pose = [&] {
      const Affine2& w = anim->skeleton().FindBone("arm")->world;
      return glm::vec2(w.xx, w.y0);
    };
    int poses = 0;
    glm::vec2 last = pose();
    for (int frame = 0; frame < 12; ++frame) {
      if (c.finger) Input::FeedPointer({0, TouchPhase::Stationary, {10, 10}});
      engine.Step(1.0f / 60);
      if (pose() != last) ++poses;
      last = pose();
    }
    EXPECT_NEAR(poses, c.poses, 1) << c.what;
    World::Current().DestroyImmediate(anim->gameObject());
  }
}

TEST_F(SkeletonComponents, ABodyWithoutARigWarnsInsteadOfFailing) {
  auto* anim = Object::Create("Empty")->AddComponent<SkeletonAnimation>();
  LogCapture log;
  EXPECT_FALSE(anim->valid());
  EXPECT_FALSE(anim->skeleton().SetSkin("skin1"));
  EXPECT_EQ(anim->AnimationState().SetAnimation(0, "run", true), nullptr);
  engine.Run(0.1f);
  DrawList list;
  anim->Draw(list, RenderContext{});
  EXPECT_TRUE(Pictures(list).empty());
  // One line for the refused skin and one for the refused animation, so running frames and drawing
  // without a rig must add none.
  EXPECT_EQ(log.lines.size(), 2u);

  // Given its rig later, it dresses itself on the next frame.
  anim->skeletonDataAsset = hero;
  anim->initialSkinName = "red";
  // A single frame is enough to pick up the new asset, with no call to Initialize.
  engine.Step(1.0f / 60);
  EXPECT_TRUE(anim->valid());
  EXPECT_EQ(anim->skeleton().skinName(), "red");
}

}  // namespace
}  // namespace hh
