/*
 * Calls touchUpdate directly, with no engine or input, to pin down the life of a touch in the
 * controller. A Recorder owns a controller and claims new touches by filling in their callbacks,
 * which write to its log. The tests then compare that log and the controller's list of live
 * touches.
 */
#include "game/toolkit/multiple_touch_controller.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hh::game {
namespace {

// Claims every touch and writes down what each finger's callbacks saw.
struct Recorder {
  MultipleTouchController controller;
  std::vector<std::string> log;
  // Read at every new touch, so a test can switch it midway. When false, the callbacks stay empty
  // and the controller drops the touch.
  bool claim = true;

  Recorder() {
    // The hook captures this, so a Recorder must stay where it was built and not be copied or
    // moved.
    controller.registerNewTouch = [this](const MultipleTouchController::TouchRef& t) {
      if (!claim) return;
      const std::string id = std::to_string(t->fingerID);
      t->onTouchStart = [this, id](glm::vec2 p) { log.push_back("start " + id + " " + At(p)); };
      t->onDragging = [this, id](glm::vec2 p) { log.push_back("drag " + id + " " + At(p)); };
      t->onTouchEnd = [this, id](glm::vec2 p) { log.push_back("end " + id + " " + At(p)); };
    };
  }
  static std::string At(glm::vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
};

TEST(MultipleTouchController, EachFingerGetsStartDragsAndOneEnd) {
  Recorder r;
  auto& c = r.controller;
  c.touchUpdate(TouchPhase::Began, 0, {1, 1});
  c.touchUpdate(TouchPhase::Began, -1, {5, 5});
  c.touchUpdate(TouchPhase::Moved, 0, {2, 2});
  // Holding still adds no drag.
  c.touchUpdate(TouchPhase::Stationary, 0, {2, 2});
  c.touchUpdate(TouchPhase::Moved, 7, {9, 9});  // never began
  // A cancel ends the touch just as a release does, and finger 0 carries on unaffected.
  c.touchUpdate(TouchPhase::Canceled, -1, {6, 6});
  c.touchUpdate(TouchPhase::Ended, 0, {3, 3});
  c.touchUpdate(TouchPhase::Ended, 0, {4, 4});  // already over
  EXPECT_EQ(r.log, (std::vector<std::string>{"start 0 1,1", "start -1 5,5", "drag 0 2,2", "end -1 6,6",
                                             "end 0 3,3"}));
  EXPECT_TRUE(c.touches.empty());
}

TEST(MultipleTouchController, ABeganForALiveFingerEndsTheOldTouchAtTheNewPlaceFirst) {
  Recorder r;
  r.controller.touchUpdate(TouchPhase::Began, 2, {1, 1});
  // The old touch has to end first, or its owner would never hear an end. It ends at 8,8, where
  // the new press landed, not at 1,1.
  r.controller.touchUpdate(TouchPhase::Began, 2, {8, 8});
  EXPECT_EQ(r.log, (std::vector<std::string>{"start 2 1,1", "end 2 8,8", "start 2 8,8"}));
  EXPECT_EQ(r.controller.touches.size(), 1u);
}

TEST(MultipleTouchController, AnUnclaimedTouchIsDroppedAndItsLaterEventsIgnored) {
  Recorder r;
  r.claim = false;
  r.controller.touchUpdate(TouchPhase::Began, 0, {1, 1});
  EXPECT_TRUE(r.controller.touches.empty());
  // Claiming again does not bring the touch back: the hook runs for a Began, and the events below
  // are a move and an end.
  r.claim = true;
  r.controller.touchUpdate(TouchPhase::Moved, 0, {2, 2});
  r.controller.touchUpdate(TouchPhase::Ended, 0, {3, 3});
  EXPECT_TRUE(r.log.empty());
}

TEST(MultipleTouchController, AFrozenTouchSkipsDragsAndReleasingAllEndsAtTheLastPlaces) {
  Recorder r;
  auto& c = r.controller;
  c.touchUpdate(TouchPhase::Began, 0, {1, 1});
  c.touchUpdate(TouchPhase::Began, 1, {5, 5});
  c.touchUpdate(TouchPhase::Moved, 1, {6, 6});
  // Touches are kept in the order they began, so index 0 is finger 0.
  c.touches[0]->freezing = true;
  c.touchUpdate(TouchPhase::Moved, 0, {2, 2});
  // Freezing holds back the stored position as well as the drag, which is why the release below
  // ends finger 0 at 1,1 and not at 2,2.
  EXPECT_EQ(c.touches[0]->lastPosition, glm::vec2(1, 1));
  c.releaseAllTouch();
  EXPECT_EQ(r.log,
            (std::vector<std::string>{"start 0 1,1", "start 1 5,5", "drag 1 6,6", "end 0 1,1", "end 1 6,6"}));
  EXPECT_TRUE(c.touches.empty());
}

}  // namespace
}  // namespace hh::game
