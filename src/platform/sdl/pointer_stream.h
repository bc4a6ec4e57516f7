#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/hooks.h"

namespace hh::platform {

// A pointer event as the window system gave it, before we decide whether to keep it.
struct RawPointerEvent {
  enum class Kind { MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp };
  Kind kind;
  bool synthetic = false;  // made by the window system from the other stream
  int button = 1;          // mouse button, 1 = left
  int64_t fingerId = 0;
  glm::vec2 position{0};  // mouse: window points, y down; finger: 0..1 of the window, y down
};

// What the game gets: a finger number (touches from 0 up, the mouse as -1), a phase, and a screen
// position in pixels with the origin at the bottom left.
struct PointerEvent {
  int finger;
  PointerPhase phase;
  glm::vec2 screen;
  bool operator==(const PointerEvent&) const = default;
};

// Turns the window's touch and mouse events into one clean stream. The window system doubles
// touches as mouse events (and can double the mouse as touches); those copies are dropped, or
// a line would get each point twice. Fingers get the lowest free number, as a phone numbers
// them; a strange stream (a second down, an up for a finger never seen) never leaves a finger
// stuck down.
class PointerStream {
 public:
  static constexpr int kMouseFinger = -1;

  // The window's size in points and its image in pixels (they differ on high-DPI screens), and
  // where in those pixels the game's screen starts (a portrait game in a wide window).
  void SetSizes(glm::vec2 windowPoints, glm::vec2 pixels, glm::vec2 screenOrigin = {0, 0});
  std::vector<PointerEvent> Feed(const RawPointerEvent& event);
  // Focus lost, window hidden: every pointer still down ends where it was.
  std::vector<PointerEvent> ReleaseAll();
  int fingersDown() const { return int(fingers_.size()); }

 private:
  glm::vec2 MouseToScreen(glm::vec2 p) const;
  glm::vec2 FingerToScreen(glm::vec2 p) const;
  int FreeFinger() const;

  glm::vec2 points_{540, 960}, pixels_{540, 960}, origin_{0, 0};
  struct Down {
    int finger;
    glm::vec2 last;
  };
  std::map<int64_t, Down> fingers_;
  bool mouseDown_ = false;
  glm::vec2 mouseLast_{0};
};

}  // namespace hh::platform
