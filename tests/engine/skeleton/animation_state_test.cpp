/*
 * Drives an AnimationState by hand, with no engine, and checks both what it reports and how it
 * poses a skeleton. Recorder holds the two over one shared rig. A step moves the clock on, updates
 * the state, applies it to the skeleton and then recomputes world transforms, while listeners log
 * notifications beside the clock. Tests step by chosen amounts or let Run slice a span into
 * frames, then compare the log, track times and bone values with numbers worked out from the rig's
 * keys.
 */
#include "engine/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_fixture.h"

namespace hh {
namespace {

using test::LogCapture;
using test::TestRig;

// Plays a rig and writes down every notification with the state's clock at that moment.
struct Recorder {
  // Declared first because members are initialised in declaration order and both the skeleton and
  // the state are built from it.
  std::shared_ptr<SkeletonData> data = TestRig();
  Skeleton skeleton{data};
  AnimationState state{data};
  float now = 0;
  std::vector<std::string> log;
  std::vector<float> times;

  Recorder() {
    // The handlers copy this local lambda, and the copy still holds this, so a Recorder has to
    // stay where it was built.
    auto note = [this](const std::string& what) {
      log.push_back(what);
      times.push_back(now);
    };
    state.Start += [=](TrackEntry& e) { note("start " + e.animationName()); };
    state.Complete += [=](TrackEntry& e) { note("complete " + e.animationName()); };
    state.End += [=](TrackEntry& e) { note("end " + e.animationName()); };
    state.Event += [=](TrackEntry&, const Event& ev) { note(ev.name); };
  }
  // Frames of `frame` seconds, the last one cut short to land on `seconds`.
  void Run(float seconds, float frame) {
    // Repeated subtraction leaves a rounding remainder, and the threshold keeps it from becoming
    // an extra sliver of a frame. Run(2.1, 0.5) makes four steps of 0.5 and one of about 0.1.
    for (float left = seconds; left > 1e-6f; left -= frame) Step(std::min(frame, left));
  }
  void Step(float dt) {
    // Moved on before the update, so a notification raised during a step carries the time at the
    // step's end.
    now += dt;
    state.Update(dt);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
  }
  std::vector<std::string> Only(const std::string& what) const {
    std::vector<std::string> out;
    for (auto& l : log)
      if (l == what) out.push_back(l);
    return out;
  }
  // Index 2 is the arm, since the rig lists root, body, arm.
  float ArmAngle() const { return skeleton.bones()[2].rotation; }
};

TEST(AnimationState, FootstepEventsFireOnTimeWhateverTheFrameRate) {
  // The 2.1 frame covers the whole span in one step, so that single step has to report four events
  // and two loop ends.
  for (float frame : {1.0f / 60, 1.0f / 7, 0.5f, 2.1f}) {
    SCOPED_TRACE(frame);
    Recorder r;
    r.state.SetAnimation(0, "wave", true);
    r.Run(2.1f, frame);
    std::vector<float> walks;
    for (size_t i = 0; i < r.log.size(); ++i)
      if (r.log[i] == "walk") walks.push_back(r.times[i]);
    ASSERT_EQ(walks.size(), 4u);  // 0.25, 0.75, 1.25, 1.75
    const float expected[] = {0.25f, 0.75f, 1.25f, 1.75f};
    for (size_t i = 0; i < 4; ++i) {
      // An event shows up at the end of the frame that crosses it, so it may be up to one frame
      // late but not early. With frames of 0.5 the key at 0.25 is logged at 0.5, below the bound
      // of 0.75.
      EXPECT_GE(walks[i], expected[i] - 1e-4f);
      EXPECT_LT(walks[i], expected[i] + frame + 1e-4f);
    }
    EXPECT_EQ(r.Only("complete wave").size(), 2u);
  }
}

TEST(AnimationState, NotificationsComeInPlayingOrder) {
  Recorder r;
  r.state.SetAnimation(0, "hop", false);
  r.state.AddAnimation(0, "wave", true, 0);
  // Seven steps of 0.125, a fraction floats hold exactly. Hop ends at 0.5 and wave plays the other
  // 0.375, past its walk at 0.25 but short of the one at 0.75.
  r.Run(0.875f, 0.125f);
  r.state.SetAnimation(0, "blink", false);
  const std::vector<std::string> expected = {"start hop",  "takeoff", "complete hop", "end hop",
                                             "start wave", "walk",    "end wave",     "start blink"};
  EXPECT_EQ(r.log, expected);
}

TEST(AnimationState, AQueuedAnimationTakesOverWithTheTimeLeftOver) {
  Recorder r;
  r.state.SetAnimation(0, "hop", false);
  auto wave = r.state.AddAnimation(0, "wave", true, 0);
  r.Step(0.4f);
  EXPECT_NE(r.state.GetCurrent(0), wave);
  r.Step(0.2f);  // hop ends at 0.5; wave has played 0.1 of this step
  ASSERT_EQ(r.state.GetCurrent(0), wave);
  EXPECT_NEAR(wave->trackTime, 0.1f, 1e-5);
  EXPECT_NEAR(r.ArmAngle(), 90 + 9, 1e-3);  // setup 90 plus a tenth of the wave's 90

  // Queued after a looping entry, it waits for the end of the loop in progress.
  auto hop = r.state.AddAnimation(0, "hop", false, 0);
  EXPECT_NEAR(hop->delay, 1.0f, 1e-5);
  // Wave stood at 0.1, so this reaches 0.95, just short of the loop's end. The next 0.1 reaches
  // 1.05 and leaves hop the 0.05 beyond it.
  r.Step(0.85f);
  EXPECT_EQ(r.state.GetCurrent(0), wave);
  r.Step(0.1f);
  EXPECT_EQ(r.state.GetCurrent(0), hop);
  EXPECT_NEAR(hop->trackTime, 0.05f, 1e-5);
}

TEST(AnimationState, ANonLoopingAnimationHoldsItsLastFrameAndCompletesOnce) {
  Recorder r;
  auto e = r.state.SetAnimation(0, "hop", false);
  // Four times the length of hop, so a second completion or an emptied track would show.
  r.Run(2, 0.25f);
  EXPECT_EQ(r.Only("complete hop").size(), 1u);
  EXPECT_EQ(r.state.GetCurrent(0), e);
  EXPECT_NEAR(r.skeleton.bones()[1].y, 2, 1e-5);  // setup 1 plus the hop's 1
  EXPECT_TRUE(e->IsComplete());
}

TEST(AnimationState, TimeScalesOfStateAndEntryMultiply) {
  Recorder r;
  auto e = r.state.SetAnimation(0, "wave", true);
  r.state.timeScale = 0.5f;
  e->timeScale = 0.5f;
  // One second times 0.5 times 0.5 is 0.25, which lands right on the first walk key: a key at the
  // very end of a step counts as crossed.
  r.Step(1);
  EXPECT_NEAR(e->trackTime, 0.25f, 1e-6);
  EXPECT_NEAR(r.ArmAngle(), 90 + 22.5f, 1e-3);
  EXPECT_EQ(r.Only("walk").size(), 1u);
}

TEST(AnimationState, AListenerMayStartTheNextAnimation) {
  Recorder r;
  // Replaces the entry from inside its own Complete notification, so the state has to cope with a
  // track that changes while it is being processed.
  r.state.Complete += [&](TrackEntry& e) {
    if (e.animationName() == "hop") r.state.SetAnimation(0, "wave", true);
  };
  r.state.SetAnimation(0, "hop", false);
  r.Step(0.6f);
  ASSERT_TRUE(r.state.GetCurrent(0));
  EXPECT_EQ(r.state.GetCurrent(0)->animationName(), "wave");
  // Crosses the walk at 0.25 and not the one at 0.75, whether or not wave was given the 0.1 left
  // over from hop.
  r.Step(0.3f);
  EXPECT_EQ(r.Only("walk").size(), 1u);
}

TEST(AnimationState, UnknownAnimationsAndTracksWarnAndKeepWhatPlays) {
  Recorder r;
  auto e = r.state.SetAnimation(0, "wave", true);
  LogCapture log;
  EXPECT_EQ(r.state.SetAnimation(0, "dance", true), nullptr);
  EXPECT_EQ(r.state.AddAnimation(0, "dance", true, 0), nullptr);
  EXPECT_EQ(r.state.SetAnimation(-1, "wave", true), nullptr);
  EXPECT_EQ(r.state.SetAnimation(1000000, "wave", true), nullptr);
  EXPECT_EQ(log.lines.size(), 4u);
  EXPECT_NE(log.lines[0].find("no animation 'dance'"), std::string::npos);
  EXPECT_EQ(r.state.GetCurrent(0), e);
  // Neither step may move the entry. A NaN added to trackTime would turn all later times into NaN
  // as well.
  r.Step(std::numeric_limits<float>::quiet_NaN());
  r.Step(-5);
  EXPECT_EQ(e->trackTime, 0);
}

TEST(AnimationState, AttachmentKeysActWhenCrossedAndLeaveTheGamesChoicesAlone) {
  Recorder r;
  r.state.SetAnimation(0, "blink", true);
  r.Step(0.6f);
  EXPECT_EQ(r.skeleton.FindSlot("body")->attachment, nullptr);  // keyed empty at 0.5
  // Red runs from 1 at time 0 to 0 at time 1, so 0.6 leaves 0.4.
  EXPECT_NEAR(r.skeleton.FindSlot("body")->color.r, 0.4f, 1e-4);
  r.Step(0.2f);
  EXPECT_NE(r.skeleton.FindSlot("body")->attachment, nullptr);  // back at 0.75

  // Put on by the game between keys: it stays until the animation keys that slot again.
  r.skeleton.SetSkin("red");
  // Among the rig's skins red alone has "happy" for this slot, which is why the skin is changed
  // first.
  r.skeleton.SetAttachment("body", "happy");
  r.Step(0.1f);
  EXPECT_EQ(r.skeleton.FindSlot("body")->attachmentName, "happy");
  r.Step(0.7f);  // crosses 0.5 of the next loop
  EXPECT_EQ(r.skeleton.FindSlot("body")->attachment, nullptr);
}

TEST(AnimationState, ADelayedStartWaitsAndClearingEndsEveryTrack) {
  Recorder r;
  auto e = r.state.AddAnimation(0, "wave", true, 0.5f);
  r.state.SetAnimation(1, "blink", true);
  r.Step(0.4f);
  EXPECT_EQ(e->trackTime, 0);
  EXPECT_NEAR(r.ArmAngle(), 90, 1e-5);  // not posed while waiting
  // Makes 0.6 in all, of which the delay takes 0.5 and the entry plays 0.1.
  r.Step(0.2f);
  EXPECT_NEAR(e->trackTime, 0.1f, 1e-5);
  r.state.ClearTracks();
  EXPECT_EQ(r.Only("end wave").size(), 1u);
  EXPECT_EQ(r.Only("end blink").size(), 1u);
  EXPECT_EQ(r.state.GetCurrent(0), nullptr);
}

}  // namespace
}  // namespace hh
