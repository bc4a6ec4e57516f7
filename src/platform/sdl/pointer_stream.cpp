/*
 * Converts SDL mouse and finger events into game pointers, pairing each end with an earlier start.
 * Feed scales positions to the game's screen with the sizes last given to SetSizes, and uses
 * mouseDown_ and fingers_ to tell whether an event starts, moves or ends a pointer. ReleaseAll
 * ends whatever those two still hold, so an up that arrives afterwards gives nothing.
 */
#include "platform/sdl/pointer_stream.h"

#include <cmath>

namespace hh::platform {

namespace {

constexpr int kMouse = Pointer::kMouse;

bool Finite(glm::vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

void PointerStream::SetSizes(glm::vec2 windowPoints, glm::vec2 pixels, glm::vec2 screenOrigin) {
  // A size that is not positive leaves the previous one standing: MouseToScreen divides by
  // points_.
  if (windowPoints.x > 0 && windowPoints.y > 0) points_ = windowPoints;
  if (pixels.x > 0 && pixels.y > 0) pixels_ = pixels;
  origin_ = screenOrigin;
}

// The game's screen is pixels_ less its origin on either side; y counts from its bottom.
glm::vec2 PointerStream::MouseToScreen(glm::vec2 p) const {
  // With a window of 540 by 960 points, 1080 by 1920 pixels and a zero origin, a click at (270,
  // 240) scales to (540, 480) and comes out as (540, 1440).
  glm::vec2 scaled = p * (pixels_ / points_);
  return {scaled.x - origin_.x, pixels_.y - origin_.y - scaled.y};
}

glm::vec2 PointerStream::FingerToScreen(glm::vec2 p) const {
  // SDL gives finger positions as fractions of the window, so its size in points plays no part
  // here.
  return {p.x * pixels_.x - origin_.x, (1 - p.y) * pixels_.y - origin_.y};
}

int PointerStream::FreeFinger() const {
  // With fingers 0 and 2 down this returns 1.
  for (int n = 0;; ++n) {
    bool used = false;
    for (auto& [id, down] : fingers_) used |= down.finger == n;
    if (!used) return n;
  }
}

std::vector<Pointer> PointerStream::Feed(const SDL_Event& e) {
  std::vector<Pointer> out;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const glm::vec2 at{e.button.x, e.button.y};
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !Finite(at)) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        // A second press without a release first ends the old one where it was last seen.
        if (mouseDown_) out.push_back({kMouse, TouchPhase::Ended, mouseLast_});
        mouseDown_ = true;
        mouseLast_ = MouseToScreen(at);
        out.push_back({kMouse, TouchPhase::Began, mouseLast_});
      } else if (mouseDown_) {
        mouseDown_ = false;
        mouseLast_ = MouseToScreen(at);
        out.push_back({kMouse, TouchPhase::Ended, mouseLast_});
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      const glm::vec2 at{e.motion.x, e.motion.y};
      // The game has no use for a hovering mouse.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_ || !Finite(at)) break;
      mouseLast_ = MouseToScreen(at);
      out.push_back({kMouse, TouchPhase::Moved, mouseLast_});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const glm::vec2 at{e.tfinger.x, e.tfinger.y};
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !Finite(at)) break;
      const glm::vec2 p = FingerToScreen(at);
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        // The stale entry goes before FreeFinger runs, so the new touch can take its number again.
        if (it != fingers_.end()) {
          out.push_back({it->second.finger, TouchPhase::Ended, it->second.last});
          fingers_.erase(it);
        }
        const int n = FreeFinger();
        fingers_[e.tfinger.fingerId] = {n, p};
        out.push_back({n, TouchPhase::Began, p});
      } else if (it == fingers_.end()) {
        break;
      } else if (e.type == SDL_FINGERMOTION) {
        it->second.last = p;
        out.push_back({it->second.finger, TouchPhase::Moved, p});
      } else {
        out.push_back({it->second.finger, TouchPhase::Ended, p});
        fingers_.erase(it);
      }
      break;
    }
    default:
      break;
  }
  return out;
}

std::vector<Pointer> PointerStream::ReleaseAll() {
  std::vector<Pointer> out;
  if (mouseDown_) out.push_back({kMouse, TouchPhase::Ended, mouseLast_});
  mouseDown_ = false;
  for (auto& [id, down] : fingers_) out.push_back({down.finger, TouchPhase::Ended, down.last});
  fingers_.clear();
  return out;
}

}  // namespace hh::platform
