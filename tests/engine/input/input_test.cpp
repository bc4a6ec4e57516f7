#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"

namespace hh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Fed {
  int finger;
  TouchPhase phase;
  glm::vec2 at;
};

std::string Describe() {
  static const char* kPhase[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  std::ostringstream out;
  for (const Touch& t : Input::touches())
    out << t.fingerId << ":" << kPhase[int(t.phase)] << "@" << t.position.x << "," << t.position.y << "d"
        << t.deltaPosition.x << " ";
  return out.str();
}

TEST(InputTest, TouchStreamsBecomeOnePhasePerFingerAndFrame) {
  using P = TouchPhase;
  struct Case {
    const char* name;
    std::vector<std::vector<Fed>> frames;  // what is fed before each frame
    std::vector<std::string> seen;         // the touches during each frame
  };
  const Case cases[] = {
      {"a drag",
       {{{0, P::Began, {1, 1}}}, {{0, P::Moved, {3, 1}}}, {}, {{0, P::Ended, {4, 1}}}, {}},
       {"0:Began@1,1d0 ", "0:Moved@3,1d2 ", "0:Stationary@3,1d0 ", "0:Ended@4,1d1 ", ""}},
      {"a tap inside one frame is still a tap",
       {{{0, P::Began, {5, 5}}, {0, P::Ended, {5, 5}}}, {}, {}},
       {"0:Began@5,5d0 ", "0:Ended@5,5d0 ", ""}},
      {"moves after a press wait a frame and merge",
       {{{0, P::Began, {0, 0}}, {0, P::Moved, {1, 0}}, {0, P::Moved, {3, 0}}}, {}},
       {"0:Began@0,0d0 ", "0:Moved@3,0d3 "}},
      {"moves in one frame merge",
       {{{0, P::Began, {0, 0}}}, {{0, P::Moved, {1, 0}}, {0, P::Moved, {3, 0}}}},
       {"0:Began@0,0d0 ", "0:Moved@3,0d3 "}},
      {"a finger that is not down neither moves nor lifts",
       {{{4, P::Moved, {1, 1}}, {4, P::Ended, {1, 1}}}, {}},
       {"", ""}},
      {"fingers keep the order they came down in",
       {{{1, P::Began, {1, 0}}}, {{0, P::Began, {0, 0}}, {1, P::Canceled, {1, 0}}}, {}},
       {"1:Began@1,0d0 ", "1:Canceled@1,0d0 0:Began@0,0d0 ", "0:Stationary@0,0d0 "}},
  };
  for (const auto& c : cases) {
    Engine engine;
    std::vector<std::string> seen;
    for (const auto& frame : c.frames) {
      for (const Fed& f : frame) Input::FeedTouch(f.finger, f.phase, f.at);
      engine.Step(kFrame);
      seen.push_back(Describe());
    }
    EXPECT_EQ(seen, c.seen) << c.name;
  }
}

TEST(InputTest, TheFirstFingerDrivesTheMouse) {
  Engine engine;
  struct Frame {
    std::vector<Fed> fed;
    bool down, held, up;
    glm::vec2 mouse;
  };
  const Frame frames[] = {
      {{{0, TouchPhase::Began, {10, 20}}}, true, true, false, {10, 20}},
      {{{1, TouchPhase::Began, {90, 90}}, {0, TouchPhase::Moved, {15, 20}}}, false, true, false, {15, 20}},
      {{{1, TouchPhase::Moved, {80, 80}}}, false, true, false, {15, 20}},  // the second finger does not
      {{{0, TouchPhase::Ended, {16, 20}}}, false, false, true, {16, 20}},
      {{}, false, false, false, {16, 20}},
      {{{1, TouchPhase::Ended, {80, 80}}}, false, false, false, {16, 20}},
  };
  int i = 0;
  for (const auto& f : frames) {
    for (const Fed& e : f.fed) Input::FeedTouch(e.finger, e.phase, e.at);
    engine.Step(kFrame);
    EXPECT_EQ(Input::GetMouseButtonDown(0), f.down) << "frame " << i;
    EXPECT_EQ(Input::GetMouseButton(0), f.held) << "frame " << i;
    EXPECT_EQ(Input::GetMouseButtonUp(0), f.up) << "frame " << i;
    EXPECT_EQ(glm::vec2(Input::mousePosition()), f.mouse) << "frame " << i;
    ++i;
  }
}

TEST(InputTest, MouseClicksAndTheBackKeyLastOneFrame) {
  Engine engine;
  Input::FeedMouseButton(0, true, {3, 4});
  Input::FeedMouseButton(0, false, {3, 4});
  Input::FeedKey(KeyCode::Escape);
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Input::FeedMouseMove({7, 8});
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(7, 8, 0));
  EXPECT_FALSE(Input::GetMouseButton(7));  // no such button: never pressed
}

}  // namespace
}  // namespace hh
