#pragma once

#include <deque>
#include <vector>

#include <glm/glm.hpp>

namespace hh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0};       // screen pixels, origin bottom left
  glm::vec2 deltaPosition{0};  // since the last frame
};

// Escape is the phone's back key; the letters are the capture aid's keys on a desktop.
enum class KeyCode { Escape, H, D, A };

// The frame's touches, mouse and back key, as the game reads them. The platform feeds raw
// events at any time; each frame takes at most one change per finger (and for the mouse
// button), so a press and release that land in one frame are still seen as two frames.
// The first finger also drives the mouse, as phones report it, so code that reads "the
// pointer" works for both.
class Input {
 public:
  // Reading
  static int touchCount() { return int(touches_.size()); }
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches() { return touches_; }
  static bool GetMouseButtonDown(int button) { return button == 0 && mouseDown_; }
  static bool GetMouseButton(int button) { return button == 0 && mouseHeld_; }
  static bool GetMouseButtonUp(int button) { return button == 0 && mouseUp_; }
  static glm::vec2 mousePosition() { return mousePosition_; }
  static bool GetKeyDown(KeyCode key) {
    return key == KeyCode::Escape ? backDown_ : (keysDown_ & (1u << unsigned(key))) != 0;
  }
  static bool backPressed() { return backDown_; }
  static bool simulateMouseWithTouches;

  // Feeding (platform)
  static void FeedTouch(int finger, TouchPhase phase, glm::vec2 screen);
  static void FeedMouseButton(bool down, glm::vec2 screen);
  static void FeedMouseMove(glm::vec2 screen);
  static void FeedBack();
  static void FeedKey(KeyCode key);

  // Frame loop
  static void BeginFrame();  // applies what was fed since the last frame
  static void EndFrame();    // ages phases and clears this-frame flags
  static void Reset();

 private:
  struct Event {
    enum class Kind { Touch, MouseButton, MouseMove, Back, Key } kind;
    int finger = 0;  // the key, for a key event
    TouchPhase phase = TouchPhase::Began;
    bool down = false;
    glm::vec2 position{0};
  };
  static void Feed(const Event& e);
  static void Apply(const Event& e);
  static Touch* Find(int finger);
  static void MouseButton(bool down, glm::vec2 p);

  static inline std::deque<Event> queue_;
  static inline std::vector<Touch> touches_;
  static inline glm::vec2 mousePosition_{0};
  static inline bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false, backDown_ = false;
  static inline unsigned keysDown_ = 0;
  static inline bool overflowReported_ = false;
  static inline int mouseFinger_ = -1000;  // the finger driving the mouse, if any
};

}  // namespace hh
