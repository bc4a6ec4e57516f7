/*
 * Builds a small skeleton rig in code, puts the handler beside it on one object, lets the walk
 * loop and counts plays of the "Coin" sound. The rig raises the keyed events and the handler
 * answers those whose name matches its own. The handler's fields are set before the first frame,
 * and the walk starts after it.
 */
#include "game/gameplay/draw/my_spine_event_handler.h"

#include <gtest/gtest.h>

#include "game/gameplay/draw/draw_fixture.h"

namespace hh::game::test {
namespace {

class MySpineEventHandlerTest : public DrawLevelTest {
 protected:
  // A one-bone rig whose half-second "walk" keys a footstep and a blink.
  static SkeletonDataAsset* Walker() {
    auto data = std::make_shared<SkeletonData>();
    data->name = "test_walker";
    data->bones = {BoneData{"root"}};
    data->skins = {Skin("default")};
    Animation walk;
    walk.name = "walk";
    walk.duration = 0.5f;
    // The keys lie inside the half-second loop, so one second of walking passes each twice: "walk"
    // at about 0.1 and 0.6 s, "blink" at about 0.3 and 0.8 s.
    walk.events = {Event{"walk", 0.1f}, Event{"blink", 0.3f}};
    data->animations = {walk};
    return SkeletonDataAsset::Add(data);
  }
};

TEST_F(MySpineEventHandlerTest, PlaysItsSoundOnEveryNamedEventOnly) {
  struct Case {
    std::string eventName;
    int plays;  // in 1 s of walking: two loops
  };
  for (const Case& c : {Case{"walk", 2}, Case{"blink", 2}, Case{"jump", 0}}) {
    SCOPED_TRACE(c.eventName);
    sounds.played.clear();
    Object* o = Object::Create("Walker");
    auto* rig = o->AddComponent<SkeletonAnimation>();
    rig->skeletonDataAsset = Walker();
    rig->Initialize(true);
    auto* handler = o->AddComponent<MySpineEventHandler>();
    handler->footstepEventName = c.eventName;
    handler->soundPath = "Coin";
    engine.Step(kFrame);
    rig->AnimationState().SetAnimation(0, "walk", true);
    engine.Run(1);
    EXPECT_EQ(sounds.Count("Coin"), c.plays);
    // The looping walk would go on playing "Coin" into the next case's count if this object
    // stayed.
    Destroy(o);
  }
}

TEST_F(MySpineEventHandlerTest, WithoutARigItDoesNothing) {
  auto* handler = Object::Create("Walker")->AddComponent<MySpineEventHandler>();
  handler->soundPath = "Coin";
  engine.Run(0.5f);
  EXPECT_EQ(sounds.Count("Coin"), 0);
}

TEST_F(MySpineEventHandlerTest, ARigOutlivingItsHandlerCallsNobody) {
  Object* o = Object::Create("Walker");
  auto* rig = o->AddComponent<SkeletonAnimation>();
  rig->skeletonDataAsset = Walker();
  rig->Initialize(true);
  auto* handler = o->AddComponent<MySpineEventHandler>();
  handler->soundPath = "Coin";
  handler->footstepEventName = "walk";
  engine.Step(kFrame);
  // Removes the handler but leaves the rig, which then plays a walk whose "walk" key matches the
  // name the handler had.
  Destroy(handler);
  engine.Step(kFrame);
  rig->AnimationState().SetAnimation(0, "walk", true);
  engine.Run(1);
  EXPECT_EQ(sounds.Count("Coin"), 0);
}

}  // namespace
}  // namespace hh::game::test
