/*
 * Drives the touch components with fed pointer events and compares a text log of what each touch
 * reported. Claim hooks a touch's start, drag and end callbacks to that log when the controller
 * announces the touch, and each engine step lets the component read the input. The last test adds
 * a dispatcher that forwards touches to handlers sharing its tag.
 */
#include "game/toolkit/multiple_touch_behaviour.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "game/toolkit/multiple_object_touch_behaviour.h"
#include "game/toolkit/sub_multiple_touch_controller.h"

namespace hh::game {
namespace {

constexpr float kFrame = 1.0f / 60;

// Coordinates are cut to whole numbers, so the log can be compared as plain text; the tests feed
// whole positions.
std::string At(glm::vec2 p) {
  return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
}

// The id is copied into each callback, but the log is held by reference and must outlive the
// touch.
void Claim(const MultipleTouchController::TouchRef& t, std::vector<std::string>& log) {
  const std::string id = std::to_string(t->fingerID);
  t->onTouchStart = [&log, id](glm::vec2 p) { log.push_back("start " + id + " " + At(p)); };
  t->onDragging = [&log, id](glm::vec2 p) { log.push_back("drag " + id + " " + At(p)); };
  t->onTouchEnd = [&log, id](glm::vec2 p) { log.push_back("end " + id + " " + At(p)); };
}

class MultipleTouchBehaviourTest : public testing::Test {
 protected:
  MultipleTouchBehaviourTest() {
    behaviour = Object::Create("Surface")->AddComponent<MultipleTouchBehaviour>();
    behaviour->multiTouchController.registerNewTouch = [this](const auto& t) { Claim(t, log); };
  }

  // Each call feeds one event and runs one frame, so a test's calls count frames as well as
  // events.
  void Mouse(bool down, glm::vec2 p) {
    Input::FeedPointer({Pointer::kMouse, down ? TouchPhase::Began : TouchPhase::Ended, p});
    engine.Step(kFrame);
  }
  void MouseMove(glm::vec2 p) {
    Input::FeedPointer({Pointer::kMouse, TouchPhase::Moved, p});
    engine.Step(kFrame);
  }

  std::vector<std::string> log;  // outlives the engine, whose teardown ends live touches
  Engine engine;
  MultipleTouchBehaviour* behaviour = nullptr;
};

TEST_F(MultipleTouchBehaviourTest, TheMouseIsFingerMinusOneAndHoldingStillOnThePressSendsNoDrag) {
  Mouse(true, {10, 10});
  engine.Step(kFrame);  // held on the press position
  MouseMove({20, 20});
  engine.Step(kFrame);  // held elsewhere: a drag every poll
  // Back on the press position, no drag is sent: it is the distance from the press that counts,
  // not from the last position. The end still arrives from here.
  MouseMove({10, 10});
  Mouse(false, {10, 10});
  EXPECT_EQ(log,
            (std::vector<std::string>{"start -1 10,10", "drag -1 20,20", "drag -1 20,20", "end -1 10,10"}));
}

TEST_F(MultipleTouchBehaviourTest, WhileDelayedNothingIsReadNotEvenARelease) {
  Mouse(true, {10, 10});
  // Each step takes one off the delay, so the move and the release use up both frames and neither
  // is reported.
  behaviour->delayFrame = 2;
  MouseMove({30, 30});
  Mouse(false, {30, 30});
  EXPECT_EQ(behaviour->delayFrame, 0);
  // With the delay at 0 input is read again, yet the missed release is not made up for.
  engine.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"start -1 10,10"})) << "the release fell in a delayed frame";
}

TEST_F(MultipleTouchBehaviourTest, WithTheEventTriggerOnlyAPressOnTheObjectBegins) {
  behaviour->useEventTrigger = true;
  Input::FeedPointer({0, TouchPhase::Began, {5, 5}});
  engine.Step(kFrame);
  Input::FeedPointer({0, TouchPhase::Moved, {6, 6}});
  engine.Step(kFrame);
  EXPECT_TRUE(log.empty()) << "pointer count 0: it never began";
  // Finger 0 is released before the count is raised, so the next start can come from finger 1
  // alone.
  Input::FeedPointer({0, TouchPhase::Ended, {6, 6}});
  engine.Step(kFrame);
  behaviour->pointerCount = 1;  // what a pointer-down on the object does
  Input::FeedPointer({1, TouchPhase::Began, {7, 7}});
  engine.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"start 1 7,7"}));
}

TEST_F(MultipleTouchBehaviourTest, DisablingEndsEveryLiveTouch) {
  Input::FeedPointer({0, TouchPhase::Began, {5, 5}});
  Input::FeedPointer({1, TouchPhase::Began, {8, 8}});
  engine.Step(kFrame);
  // No step follows: the ends are sent while the object is being switched off, at each finger's
  // last position and in the order the touches began.
  behaviour->gameObject()->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"start 0 5,5", "start 1 8,8", "end 0 5,5", "end 1 8,8"}));
}

// A handler under the dispatcher's tag that takes every touch.
class Catcher : public SubMultipleTouchController {
 public:
  // Must be set before the first touch arrives, because the registration callback dereferences it.
  std::vector<std::string>* log = nullptr;
  bool isMatch(glm::vec2) override { return true; }

 protected:
  // The base setup runs first, so the callback assigned here is the one that stays.
  void SetUp() override {
    SubMultipleTouchController::SetUp();
    registerNewTouch = [this](const auto& t) { Claim(t, *log); };
  }
};

TEST(MultipleObjectTouchBehaviour, ASecondFingerEndsTheForwardedDragAtTheFirstFingersNextMove) {
  std::vector<std::string> log;
  Engine engine;
  auto* surface = Object::Create("Surface")->AddComponent<MultipleObjectTouchBehaviour>();
  surface->touchTag = "board";
  Object* handler = Object::Create("Handler");
  auto* catcher = handler->AddComponent<Catcher>();
  catcher->parentTag = "board";
  catcher->log = &log;
  // This catcher also matches any position and shares the log, so a touch sent to it despite its
  // different tag would show up as extra entries.
  auto* other = Object::Create("Other")->AddComponent<Catcher>();
  other->parentTag = "elsewhere";
  other->log = &log;
  engine.Step(kFrame);

  Input::FeedPointer({0, TouchPhase::Began, {1, 1}});
  engine.Step(kFrame);
  Input::FeedPointer({0, TouchPhase::Moved, {2, 2}});
  engine.Step(kFrame);
  // The second finger raises the count to 2 but logs nothing itself; the forwarded touch is still
  // open until finger 0 moves.
  Input::FeedPointer({1, TouchPhase::Began, {9, 9}});
  engine.Step(kFrame);
  EXPECT_EQ(surface->count, 2);
  // With two fingers down this move is reported as "end 0 3,3" instead of a drag.
  Input::FeedPointer({0, TouchPhase::Moved, {3, 3}});
  engine.Step(kFrame);
  // The forwarded touch has already ended, so the move to 4,4 and both releases add nothing to the
  // log; they bring the count back to 0.
  Input::FeedPointer({0, TouchPhase::Moved, {4, 4}});
  Input::FeedPointer({0, TouchPhase::Ended, {4, 4}});
  Input::FeedPointer({1, TouchPhase::Ended, {9, 9}});
  for (int i = 0; i < 3; ++i) engine.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"start 0 1,1", "drag 0 2,2", "end 0 3,3"}));
  EXPECT_EQ(surface->count, 0);
  EXPECT_FALSE(surface->currentTouch);
}

}  // namespace
}  // namespace hh::game
