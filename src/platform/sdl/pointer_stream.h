#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/input/pointer.h"

namespace hh::platform {

// Turns the window's touch and mouse events into the game's one stream of pointers: touches
// numbered from 0 up, the mouse as -1, screen pixels with the origin at the bottom left. The
// window system doubles touches as mouse events (and can double the mouse as touches); those
// copies are dropped, or a line would get each point twice. Fingers get the lowest free number,
// as a phone numbers them; a strange stream (a second down, an up for a finger never seen)
// never leaves a finger stuck down.
class PointerStream {
 public:
  // The window's size in points and its image in pixels (they differ on high-DPI screens), and
  // where in those pixels the game's screen starts (a portrait game in a wide window).
  void SetSizes(glm::vec2 windowPoints, glm::vec2 pixels, glm::vec2 screenOrigin = {0, 0});
  // Any SDL event; those that are not a pointer's give nothing.
  std::vector<Pointer> Feed(const SDL_Event& event);
  // Focus lost, window hidden: every pointer still down ends where it was.
  std::vector<Pointer> ReleaseAll();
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
