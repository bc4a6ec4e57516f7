#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace hh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class KeyCode { Escape };  // the back key of a phone

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom left
  glm::vec2 deltaPosition{0.0f};  // since the previous frame
};

// The frame's input as the game reads it: the touches, the mouse's primary button and the back
// key. The platform feeds events between frames; the frame loop turns them into this frame's state
// when the frame begins, so every component of a frame sees the same thing. An ended or canceled
// touch is reported for one frame, then forgotten.
//
// As on a phone, the first finger down also drives the mouse (button 0 and mousePosition), so code
// that reads the primary pointer works with touches and with a desktop mouse alike.
class Input {
 public:
  // Queries
  static int touchCount();
  static const Touch& GetTouch(int index);  // a began touch at (0, 0) when out of range
  static const std::vector<Touch>& touches();
  static bool GetMouseButtonDown(int button);  // pressed in this frame
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonUp(int button);    // released in this frame
  static glm::vec3 mousePosition();
  static bool GetKeyDown(KeyCode key);
  static bool simulateMouseWithTouches;

  // Platform side. Events queue up and take effect at the start of the next frame. A finger's
  // press and release in one frame become two frames, so no tap is lost; events that make no
  // sense (a move of a finger that is not down) are dropped.
  static void FeedTouch(int fingerId, TouchPhase phase, glm::vec2 screen);
  static void FeedMouseButton(int button, bool down, glm::vec2 screen);
  static void FeedMouseMove(glm::vec2 screen);
  static void FeedKey(KeyCode key);

  // Frame loop.
  static void BeginFrame();
  static void Reset();

};

}  // namespace hh
