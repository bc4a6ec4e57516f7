#pragma once

#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/per_run.h"
#include "engine/input/pointer.h"

namespace hh {

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0};       // screen pixels, origin bottom left
  glm::vec2 deltaPosition{0};  // since the last frame
};

// Escape is the phone's back key; the letters are the capture aid's keys on a desktop.
enum class KeyCode { Escape, H, D, A };

// The frame's touches, mouse and back key, as the game reads them. The platform feeds one
// stream of pointers at any time; each frame takes at most one change per finger (and for the
// mouse button), so a press and release that land in one frame are still seen as two frames.
// Pointer -1 is the mouse and never a touch. The mouse the game reads is a view over the
// pointers: the mouse itself, or the first finger down, as phones report it, so code that reads
// "the pointer" works for both. Each run has its own.
class Input {
 public:
  // Reading
  static int touchCount() { return int(S().touches.size()); }
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches() { return S().touches; }
  static bool GetMouseButtonDown(int button) { return button == 0 && S().mouseDown; }
  static bool GetMouseButton(int button) { return button == 0 && S().mouseHeld; }
  static bool GetMouseButtonUp(int button) { return button == 0 && S().mouseUp; }
  static glm::vec2 mousePosition() { return S().mousePosition; }
  static bool GetKeyDown(KeyCode key) {
    return key == KeyCode::Escape ? S().backDown : (S().keysDown & (1u << unsigned(key))) != 0;
  }
  static bool backPressed() { return S().backDown; }
  // The pointers of this frame, the one answer to "touch or mouse?": the touches when there are
  // any, otherwise the mouse (finger -1) while its button is pressed, held (Moved, every frame)
  // or released in this frame. A copy, so a reader may feed or reset the input meanwhile.
  static std::vector<Touch> pointers();

  // Feeding (platform)
  static void FeedPointer(const Pointer& pointer);
  static void FeedBack();
  static void FeedKey(KeyCode key);

  // Frame loop
  static void BeginFrame();  // applies what was fed since the last frame
  static void EndFrame();    // ages phases and clears this-frame flags
  static void Reset();

 private:
  // Keys wait in the pointers' queue, so they keep their order with them.
  struct Event {
    enum class Kind { Pointer, Back, Key } kind;
    Pointer pointer;
    KeyCode key = KeyCode::Escape;
  };
  static void Feed(const Event& e);
  static void Apply(const Event& e);
  static Touch* Find(int finger);
  static void MouseButton(bool down, glm::vec2 p);

  static constexpr int kNoFinger = -1000;

 public:
  struct State {
    std::deque<Event> queue;
    std::vector<Touch> touches;
    glm::vec2 mousePosition{0};
    bool mouseDown = false, mouseHeld = false, mouseUp = false, backDown = false;
    unsigned keysDown = 0;
    bool overflowReported = false;
    int mouseFinger = kNoFinger;  // the pointer driving the mouse (-1: the mouse), if any
    bool simulateMouseWithTouches = true;
  };
  static inline PerRunField<State, bool, &State::simulateMouseWithTouches> simulateMouseWithTouches;

 private:
  static State& S() { return PerRun<State>::get(); }
};

}  // namespace hh
