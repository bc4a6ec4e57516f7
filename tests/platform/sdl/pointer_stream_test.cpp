/*
 * Feeds hand-made SDL events to a PointerStream and compares the pointers that come out with the
 * exact list expected. Each test sets the sizes first, because positions are scaled from them: SDL
 * counts y down from the top, the game up from the bottom. The stream also drops doubled events
 * and keeps track of which fingers are down, so the order of events within a test matters.
 */
#include "platform/sdl/pointer_stream.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hh::platform {
namespace {

using P = TouchPhase;

// SDL marks a mouse event made from a touch with SDL_TOUCH_MOUSEID; the synthetic flag sets the
// same mark.
SDL_Event Mouse(Uint32 type, glm::vec2 p, bool synthetic = false, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = synthetic ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = Sint32(p.x);
    e.motion.y = Sint32(p.y);
  } else {
    e.button.which = synthetic ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = button;
    // Converting a NaN or an infinity to an integer is undefined in C++, so such an x becomes 0.
    e.button.x = std::isfinite(p.x) ? Sint32(p.x) : 0;
    e.button.y = Sint32(p.y);
  }
  return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the mouse's, which are in
// window points.
SDL_Event Finger(Uint32 type, int64_t id, glm::vec2 p, bool synthetic = false) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = synthetic ? SDL_MOUSE_TOUCHID : 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = p.x;
  e.tfinger.y = p.y;
  return e;
}

// One raw event can give several pointers, as when a second down for the same finger ends the
// first touch and begins another.
std::vector<Pointer> FeedAll(PointerStream& s, const std::vector<SDL_Event>& raw) {
  std::vector<Pointer> out;
  for (const auto& r : raw)
    for (const auto& e : s.Feed(r)) out.push_back(e);
  return out;
}

// A touchscreen: SDL sends each touch twice, once as a finger and once as a mouse marked as such.
TEST(PointerStream, ATouchDoubledAsAMouseReachesTheGameOnce) {
  PointerStream s;
  s.SetSizes({540, 960}, {540, 960});
  auto out = FeedAll(s, {
                            Finger(SDL_FINGERDOWN, 77, {0.5f, 0.25f}),
                            Mouse(SDL_MOUSEBUTTONDOWN, {270, 240}, true),
                            Finger(SDL_FINGERMOTION, 77, {0.5f, 0.5f}),
                            Mouse(SDL_MOUSEMOTION, {270, 480}, true),
                            Finger(SDL_FINGERUP, 77, {0.5f, 0.5f}),
                            Mouse(SDL_MOUSEBUTTONUP, {270, 480}, true),
                        });
  // A quarter of the way down 960 pixels is 240 from the top, so 720 from the bottom. The finger's
  // SDL id 77 becomes number 0.
  std::vector<Pointer> expected{{0, P::Began, {270, 720}}, {0, P::Moved, {270, 480}}, {0, P::Ended, {270, 480}}};
  EXPECT_EQ(out, expected);
}

TEST(PointerStream, TheMouseIsFingerMinusOneOnHighDpiPixels) {
  PointerStream s;
  s.SetSizes({540, 960}, {1080, 1920});  // two pixels per point
  auto out = FeedAll(s, {
                            Mouse(SDL_MOUSEMOTION, {10, 10}),                                // hovering: nothing
                            Mouse(SDL_MOUSEBUTTONDOWN, {100, 0}, false, SDL_BUTTON_RIGHT),  // nothing
                            Mouse(SDL_MOUSEBUTTONDOWN, {100, 0}),
                            Mouse(SDL_MOUSEMOTION, {100, 960}),
                            Finger(SDL_FINGERDOWN, -1, {0, 0}, true),  // the mouse doubled as a touch
                            Mouse(SDL_MOUSEBUTTONUP, {100, 960}),
                        });
  // Points are doubled before y is flipped: (100, 0) becomes (200, 1920), and (100, 960) becomes
  // (200, 0).
  std::vector<Pointer> expected{
      {Pointer::kMouse, P::Began, {200, 1920}}, {Pointer::kMouse, P::Moved, {200, 0}}, {Pointer::kMouse, P::Ended, {200, 0}}};
  EXPECT_EQ(out, expected);
}

// A wide window shows the game in a middle column: pointers reach it in its own pixels.
TEST(PointerStream, APillarboxedGameHearsPointersInItsOwnScreen) {
  PointerStream s;
  // The game's column starts 555 pixels from the left. The mouse at 300 points is at pixel 600, so
  // 45 in the game; the finger at half of 1920 is at 960, so 405.
  s.SetSizes({960, 540}, {1920, 1080}, {555, 0});
  auto out = FeedAll(s, {
                            Mouse(SDL_MOUSEBUTTONDOWN, {300, 0}),
                            Mouse(SDL_MOUSEBUTTONUP, {300, 0}),
                            Finger(SDL_FINGERDOWN, 5, {0.5f, 1}),
                            Finger(SDL_FINGERUP, 5, {0.5f, 1}),
                        });
  std::vector<Pointer> expected{
      {-1, P::Began, {45, 1080}}, {-1, P::Ended, {45, 1080}}, {0, P::Began, {405, 0}}, {0, P::Ended, {405, 0}}};
  EXPECT_EQ(out, expected);
}

TEST(PointerStream, FingersTakeTheLowestFreeNumberAndStrangeStreamsEndCleanly) {
  PointerStream s;
  s.SetSizes({100, 100}, {100, 100});
  auto out = FeedAll(s, {
                            Finger(SDL_FINGERDOWN, 500, {0, 0}),
                            Finger(SDL_FINGERDOWN, 9, {0, 0}),
                            Finger(SDL_FINGERUP, 500, {0, 0}),
                            Finger(SDL_FINGERDOWN, 42, {0, 0}),    // takes number 0 again
                            Finger(SDL_FINGERMOTION, 1234, {0, 0}),  // never went down: ignored
                            Finger(SDL_FINGERUP, 1234, {0, 0}),
                            Finger(SDL_FINGERDOWN, 9, {1, 1}),  // a second down: the first one ends
                        });
  // Finger 500 frees number 0 for finger 42 while finger 9 keeps number 1, even through its second
  // down.
  std::vector<Pointer> expected{
      {0, P::Began, {0, 100}}, {1, P::Began, {0, 100}}, {0, P::Ended, {0, 100}},
      {0, P::Began, {0, 100}}, {1, P::Ended, {0, 100}}, {1, P::Began, {100, 0}},
  };
  EXPECT_EQ(out, expected);
  EXPECT_EQ(s.fingersDown(), 2);
  s.Feed(Mouse(SDL_MOUSEBUTTONDOWN, {5, 5}));
  // Two fingers and the mouse button are still down, and each gets its ending.
  EXPECT_EQ(s.ReleaseAll().size(), 3u);
  EXPECT_EQ(s.fingersDown(), 0);
  // Finger 42 was released above, so its motion now counts as that of a finger that never went
  // down.
  EXPECT_TRUE(s.Feed(Finger(SDL_FINGERMOTION, 42, {0, 0})).empty());
  EXPECT_TRUE(s.Feed(Finger(SDL_FINGERDOWN, 3, {std::nanf(""), 0})).empty());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_TRUE(s.Feed(key).empty()) << "not a pointer";
}

}  // namespace
}  // namespace hh::platform
