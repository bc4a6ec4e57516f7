#include "platform/sdl/pointer_stream.h"

#include <gtest/gtest.h>

namespace hh::platform {
namespace {

using K = RawPointerEvent::Kind;
using P = PointerPhase;

RawPointerEvent Mouse(K kind, glm::vec2 p, bool synthetic = false, int button = 1) {
  RawPointerEvent e{kind};
  e.position = p;
  e.synthetic = synthetic;
  e.button = button;
  return e;
}

RawPointerEvent Finger(K kind, int64_t id, glm::vec2 p, bool synthetic = false) {
  RawPointerEvent e{kind};
  e.fingerId = id;
  e.position = p;
  e.synthetic = synthetic;
  return e;
}

std::vector<PointerEvent> FeedAll(PointerStream& s, const std::vector<RawPointerEvent>& raw) {
  std::vector<PointerEvent> out;
  for (const auto& r : raw)
    for (const auto& e : s.Feed(r)) out.push_back(e);
  return out;
}

// A touchscreen: SDL sends each touch twice, once as a finger and once as a mouse marked as such.
TEST(PointerStream, ATouchDoubledAsAMouseReachesTheGameOnce) {
  PointerStream s;
  s.SetSizes({540, 960}, {540, 960});
  auto out = FeedAll(s, {
                            Finger(K::FingerDown, 77, {0.5f, 0.25f}),
                            Mouse(K::MouseDown, {270, 240}, true),
                            Finger(K::FingerMove, 77, {0.5f, 0.5f}),
                            Mouse(K::MouseMove, {270, 480}, true),
                            Finger(K::FingerUp, 77, {0.5f, 0.5f}),
                            Mouse(K::MouseUp, {270, 480}, true),
                        });
  std::vector<PointerEvent> expected{
      {0, P::Began, {270, 720}}, {0, P::Moved, {270, 480}}, {0, P::Ended, {270, 480}}};
  EXPECT_EQ(out, expected);
}

TEST(PointerStream, TheMouseIsFingerMinusOneOnHighDpiPixels) {
  PointerStream s;
  s.SetSizes({540, 960}, {1080, 1920});  // two pixels per point
  auto out = FeedAll(s, {
                            Mouse(K::MouseMove, {10, 10}),            // hovering: nothing
                            Mouse(K::MouseDown, {100, 0}, false, 3),  // right button: nothing
                            Mouse(K::MouseDown, {100, 0}),
                            Mouse(K::MouseMove, {100, 960}),
                            Finger(K::FingerDown, -1, {0, 0}, true),  // the mouse doubled as a touch
                            Mouse(K::MouseUp, {100, 960}),
                        });
  std::vector<PointerEvent> expected{
      {-1, P::Began, {200, 1920}}, {-1, P::Moved, {200, 0}}, {-1, P::Ended, {200, 0}}};
  EXPECT_EQ(out, expected);
}

// A wide window shows the game in a middle column: pointers reach it in its own pixels.
TEST(PointerStream, APillarboxedGameHearsPointersInItsOwnScreen) {
  PointerStream s;
  s.SetSizes({960, 540}, {1920, 1080}, {555, 0});
  auto out = FeedAll(s, {
                            Mouse(K::MouseDown, {300, 0}),
                            Mouse(K::MouseUp, {300, 0}),
                            Finger(K::FingerDown, 5, {0.5f, 1}),
                            Finger(K::FingerUp, 5, {0.5f, 1}),
                        });
  std::vector<PointerEvent> expected{
      {-1, P::Began, {45, 1080}}, {-1, P::Ended, {45, 1080}}, {0, P::Began, {405, 0}}, {0, P::Ended, {405, 0}}};
  EXPECT_EQ(out, expected);
}

TEST(PointerStream, FingersTakeTheLowestFreeNumberAndStrangeStreamsEndCleanly) {
  PointerStream s;
  s.SetSizes({100, 100}, {100, 100});
  auto out = FeedAll(
      s, {
             Finger(K::FingerDown, 500, {0, 0}), Finger(K::FingerDown, 9, {0, 0}),
             Finger(K::FingerUp, 500, {0, 0}), Finger(K::FingerDown, 42, {0, 0}),  // takes number 0 again
             Finger(K::FingerMove, 1234, {0, 0}),                                  // never went down: ignored
             Finger(K::FingerUp, 1234, {0, 0}),
             Finger(K::FingerDown, 9, {1, 1}),  // a second down: the first one ends
         });
  std::vector<PointerEvent> expected{
      {0, P::Began, {0, 100}}, {1, P::Began, {0, 100}}, {0, P::Ended, {0, 100}},
      {0, P::Began, {0, 100}}, {1, P::Ended, {0, 100}}, {1, P::Began, {100, 0}},
  };
  EXPECT_EQ(out, expected);
  EXPECT_EQ(s.fingersDown(), 2);
  s.Feed(Mouse(K::MouseDown, {5, 5}));
  EXPECT_EQ(s.ReleaseAll().size(), 3u);
  EXPECT_EQ(s.fingersDown(), 0);
  EXPECT_TRUE(s.Feed(Finger(K::FingerMove, 42, {0, 0})).empty());
  EXPECT_TRUE(s.Feed(Mouse(K::MouseDown, {std::nanf(""), 0})).empty());
}

}  // namespace
}  // namespace hh::platform
