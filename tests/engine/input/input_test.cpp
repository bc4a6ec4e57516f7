/*
 * Feeds pointer and back-key events into the static Input interface and checks what a frame then
 * sees as touches, mouse and keys; one test checks the camera's mapping between screen and world
 * instead. Fed events wait in a queue until a frame begins, so a test feeds first and looks
 * afterwards. The first tests call BeginFrame and EndFrame by hand. The later ones go through
 * Frame(), which runs a whole engine step and reads the input from a component's Update. Input
 * belongs to the program rather than to an object, so these tests count on a new Engine to start
 * it empty.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace hh {
namespace {

TEST(InputTest, APressAndReleaseInOneFrameAreSeenInTwo) {
  Engine engine;
  // A press may share its frame with a move but not with a lift, or a quick tap would go unseen.
  // So the first frame shows Began, already at (15, 20), and the lift waits for the next
  // BeginFrame.
  Input::FeedPointer({0, TouchPhase::Began, {10, 20}});
  Input::FeedPointer({0, TouchPhase::Moved, {15, 20}});
  Input::FeedPointer({0, TouchPhase::Ended, {15, 25}});
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first finger drives the mouse";
  EXPECT_EQ(Input::mousePosition(), glm::vec2(15, 20));
  Input::EndFrame();
  Input::BeginFrame();
  // The lift that was held back arrives now: button-up is true while held is already false. The
  // finger stays listed for this frame so that its end can be seen, and is gone in the next.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Input::EndFrame();
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(InputTest, ASecondFingerLeavesTheMouseAlone) {
  Engine engine;
  Input::FeedPointer({0, TouchPhase::Began, {10, 10}});
  Input::FeedPointer({1, TouchPhase::Began, {50, 50}});
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 10));
  Input::EndFrame();
  // The mouse follows finger 0, which is still down, so lifting finger 1 must not release the
  // button.
  Input::FeedPointer({1, TouchPhase::Ended, {50, 50}});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Input::EndFrame();
}

TEST(CameraTest, ScreenAndWorldMapBothWays) {
  Engine engine;
  Screen::SetSize(1080, 1920);
  Object* o = Object::Create("Main Camera");
  o->SetTag("MainCamera");
  o->SetLocalPosition({1, 2, -10});
  Camera* cam = o->AddComponent<Camera>();
  ASSERT_EQ(Camera::main(), cam);
  // The expected values describe a view 16 units high, hence 16 * 1080 / 1920 = 9 wide, centred on
  // the camera at (1, 2). Screen y grows upwards, so pixel (0, 1920) is the top left corner, (1 -
  // 4.5, 2 + 8) = (-3.5, 10).
  const glm::vec3 centre = cam->ScreenToWorldPoint({540, 960, 0});
  EXPECT_FLOAT_EQ(centre.x, 1);
  EXPECT_FLOAT_EQ(centre.y, 2);
  const glm::vec3 corner = cam->ScreenToWorldPoint({0, 1920, 0});
  EXPECT_FLOAT_EQ(corner.x, 1 - 4.5f);
  EXPECT_FLOAT_EQ(corner.y, 2 + 8);
  const glm::vec3 back = cam->WorldToScreenPoint({3, -1, 0});
  const glm::vec3 again = cam->ScreenToWorldPoint({back.x, back.y, 0});
  EXPECT_NEAR(again.x, 3, 1e-4);
  EXPECT_NEAR(again.y, -1, 1e-4);
}

// Reads the input during the frame, as the game does; after the step it has aged.
struct Reader : Component {
  std::function<void()> read;
  void Update() override { read(); }
};

void Frame(Engine& engine, std::function<void()> read) {
  auto* r = Object::Create("reader")->AddComponent<Reader>();
  // Must be set before the step, since Update calls it unchecked and an empty std::function
  // throws.
  r->read = std::move(read);
  engine.Step(1.0f / 60);
  // The callbacks capture the caller's locals by reference and record one entry a frame; a reader
  // left alive would record later frames twice or write to locals that are gone.
  Destroy(r->gameObject());
}

struct Fed {
  int finger;
  TouchPhase phase;
  glm::vec2 at;
};

std::string Describe() {
  // Indexed by the phase's integer value, so the order here must match TouchPhase.
  static const char* kPhase[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  std::ostringstream out;
  // Touches are written in list order, so the expected strings check that order too. Of the delta
  // just x is written, and each entry ends in a space.
  for (const Touch& t : Input::touches())
    out << t.fingerId << ":" << kPhase[int(t.phase)] << "@" << t.position.x << "," << t.position.y << "d"
        << t.deltaPosition.x << " ";
  return out.str();
}

TEST(InputTest, TouchStreamsBecomeOnePhasePerFingerAndFrame) {
  using P = TouchPhase;
  struct Case {
    const char* name;
    std::vector<std::vector<Fed>> frames;  // fed before each frame
    std::vector<std::string> seen;         // the touches during each frame
  };
  // The delta is measured from the previous frame's position, not from the last event: moves to x
  // = 1 and x = 3 in one frame give d3. A repeated press starts afresh, so going from (0, 0) to
  // (9, 9) gives d0, not d9.
  const Case cases[] = {
      {"a drag",
       {{{0, P::Began, {1, 1}}}, {{0, P::Moved, {3, 1}}}, {}, {{0, P::Ended, {4, 1}}}, {}},
       {"0:Began@1,1d0 ", "0:Moved@3,1d2 ", "0:Stationary@3,1d0 ", "0:Ended@4,1d1 ", ""}},
      {"moves within a frame add up",
       {{{0, P::Began, {0, 0}}}, {{0, P::Moved, {1, 0}}, {0, P::Moved, {3, 0}}}},
       {"0:Began@0,0d0 ", "0:Moved@3,0d3 "}},
      {"a finger that is not down neither moves nor lifts",
       {{{4, P::Moved, {1, 1}}, {4, P::Ended, {1, 1}}}, {}},
       {"", ""}},
      {"a move after the lift waits for the next press",
       {{{0, P::Began, {0, 0}}}, {{0, P::Ended, {2, 0}}, {0, P::Moved, {5, 0}}}, {}},
       {"0:Began@0,0d0 ", "0:Ended@2,0d2 ", ""}},
      {"fingers keep the order they came down in",
       {{{1, P::Began, {1, 0}}}, {{0, P::Began, {0, 0}}, {1, P::Canceled, {1, 0}}}, {}},
       {"1:Began@1,0d0 ", "1:Canceled@1,0d0 0:Began@0,0d0 ", "0:Stationary@0,0d0 "}},
      {"pressing again without a lift restarts the finger",
       {{{2, P::Began, {0, 0}}}, {{2, P::Began, {9, 9}}}, {}},
       {"2:Began@0,0d0 ", "2:Began@9,9d0 ", "2:Stationary@9,9d0 "}},
  };
  for (const auto& c : cases) {
    // Some cases end with a finger still down, and the next one expects no trace of it, so each
    // needs its own Engine.
    Engine engine;
    std::vector<std::string> seen;
    for (const auto& frame : c.frames) {
      for (const Fed& f : frame) Input::FeedPointer({f.finger, f.phase, f.at});
      Frame(engine, [&] { seen.push_back(Describe()); });
    }
    EXPECT_EQ(seen, c.seen) << c.name;
  }
}

TEST(InputTest, AStuckEventSourceCannotGrowTheQueueWithoutEnd) {
  Engine engine;
  Debug::SetStderrEcho(false);
  // Presses and lifts alternate and cannot share a frame, so an unbounded queue would need a frame
  // for each event.
  for (int i = 0; i < 100000; ++i) Input::FeedPointer({0, i % 2 ? TouchPhase::Ended : TouchPhase::Began, {1, 1}});
  Debug::SetStderrEcho(true);
  for (int i = 0; i < 600; ++i) engine.Step(1.0f / 60);
  // Without a bound the finger would flicker for another 99,000 frames.
  std::string seen;
  for (int i = 0; i < 5; ++i) Frame(engine, [&] { seen += Describe(); });
  // Empty means two things: the queue ran dry within the 600 steps, and whatever was dropped did
  // not leave the finger held down.
  EXPECT_EQ(seen, "");
  Input::FeedBack();
  bool back = false;
  Frame(engine, [&] { back = Input::GetKeyDown(KeyCode::Escape); });
  EXPECT_TRUE(back) << "and input works again";
}

TEST(InputTest, MouseClicksAndTheBackKeyLastOneFrame) {
  Engine engine;
  struct State {
    bool down, held, up, back;
    glm::vec2 at;
    bool operator==(const State&) const = default;
  };
  std::vector<State> seen;
  auto read = [&] {
    seen.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                    Input::GetKeyDown(KeyCode::Escape), Input::mousePosition()});
  };
  // Click, release and back key are all fed before the first frame. The release has to wait for
  // the second, and the key, queued behind it, waits too instead of overtaking it.
  Input::FeedPointer({Pointer::kMouse, TouchPhase::Began, {3, 4}});
  Input::FeedPointer({Pointer::kMouse, TouchPhase::Ended, {3, 4}});
  Input::FeedBack();
  Frame(engine, read);
  Frame(engine, read);
  Input::FeedPointer({Pointer::kMouse, TouchPhase::Moved, {7, 8}});
  Frame(engine, read);
  const std::vector<State> expected = {
      {true, true, false, false, {3, 4}},
      {false, false, true, true, {3, 4}},  // events keep their order: the key came after the release
      {false, false, false, false, {7, 8}}};
  EXPECT_EQ(seen, expected);
}

// The one answer to "touch or mouse?": the touches while there are any, else the mouse as finger
// -1 for as long as its button is in play; the mouse itself is never a touch.
TEST(InputTest, PointersAreTheTouchesOrElseTheMouseWhileItsButtonIsInPlay) {
  Engine engine;
  std::vector<std::string> seen;
  std::string now;
  auto read = [&] {
    std::ostringstream out;
    out << Input::touchCount() << ":";
    for (const Touch& t : Input::pointers()) out << " " << t.fingerId << "/" << int(t.phase);
    now = out.str();
  };
  using P = TouchPhase;
  const std::vector<std::vector<Pointer>> frames = {
      {{Pointer::kMouse, P::Moved, {1, 1}}},  // hovering
      {{Pointer::kMouse, P::Began, {1, 1}}},
      {},
      {{0, P::Began, {5, 5}}},  // a finger while the mouse is held: the finger is what counts...
      {{0, P::Ended, {5, 5}}},
      {{Pointer::kMouse, P::Ended, {2, 2}}},  // ...but it never took the mouse's button
      {},
      {{-7, P::Began, {1, 1}}, {0, P::Stationary, {1, 1}}},  // not a pointer; nothing new
  };
  for (const auto& frame : frames) {
    for (const Pointer& p : frame) Input::FeedPointer(p);
    Frame(engine, read);
    seen.push_back(now);
  }
  // The numbers after the slash are TouchPhase values: 0 Began, 1 Moved, 3 Ended. A held mouse
  // reports Moved even in a frame without events, where a resting finger would be Stationary.
  const std::vector<std::string> expected = {"0:", "0: -1/0", "0: -1/1", "1: 0/0", "1: 0/3", "0: -1/3", "0:", "0:"};
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace hh
