#include "platform/sdl/pointer_stream.h"

#include <cmath>

namespace hh::platform {

void PointerStream::SetSizes(glm::vec2 windowPoints, glm::vec2 pixels, glm::vec2 screenOrigin) {
  if (windowPoints.x > 0 && windowPoints.y > 0) points_ = windowPoints;
  if (pixels.x > 0 && pixels.y > 0) pixels_ = pixels;
  origin_ = screenOrigin;
}

// The game's screen is pixels_ less its origin on either side; y counts from its bottom.
glm::vec2 PointerStream::MouseToScreen(glm::vec2 p) const {
  glm::vec2 scaled = p * (pixels_ / points_);
  return {scaled.x - origin_.x, pixels_.y - origin_.y - scaled.y};
}

glm::vec2 PointerStream::FingerToScreen(glm::vec2 p) const {
  return {p.x * pixels_.x - origin_.x, (1 - p.y) * pixels_.y - origin_.y};
}

int PointerStream::FreeFinger() const {
  for (int n = 0;; ++n) {
    bool used = false;
    for (auto& [id, down] : fingers_) used |= down.finger == n;
    if (!used) return n;
  }
}

std::vector<PointerEvent> PointerStream::Feed(const RawPointerEvent& e) {
  using K = RawPointerEvent::Kind;
  std::vector<PointerEvent> out;
  if (e.synthetic) return out;
  if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) return out;
  switch (e.kind) {
    case K::MouseDown:
      if (e.button != 1) break;
      if (mouseDown_) out.push_back({kMouseFinger, PointerPhase::Ended, mouseLast_});
      mouseDown_ = true;
      mouseLast_ = MouseToScreen(e.position);
      out.push_back({kMouseFinger, PointerPhase::Began, mouseLast_});
      break;
    case K::MouseMove:
      if (!mouseDown_) break;  // the game has no use for a hovering mouse
      mouseLast_ = MouseToScreen(e.position);
      out.push_back({kMouseFinger, PointerPhase::Moved, mouseLast_});
      break;
    case K::MouseUp:
      if (e.button != 1 || !mouseDown_) break;
      mouseDown_ = false;
      mouseLast_ = MouseToScreen(e.position);
      out.push_back({kMouseFinger, PointerPhase::Ended, mouseLast_});
      break;
    case K::FingerDown: {
      glm::vec2 p = FingerToScreen(e.position);
      if (auto it = fingers_.find(e.fingerId); it != fingers_.end()) {
        out.push_back({it->second.finger, PointerPhase::Ended, it->second.last});
        fingers_.erase(it);
      }
      int n = FreeFinger();
      fingers_[e.fingerId] = {n, p};
      out.push_back({n, PointerPhase::Began, p});
      break;
    }
    case K::FingerMove: {
      auto it = fingers_.find(e.fingerId);
      if (it == fingers_.end()) break;
      it->second.last = FingerToScreen(e.position);
      out.push_back({it->second.finger, PointerPhase::Moved, it->second.last});
      break;
    }
    case K::FingerUp: {
      auto it = fingers_.find(e.fingerId);
      if (it == fingers_.end()) break;
      out.push_back({it->second.finger, PointerPhase::Ended, FingerToScreen(e.position)});
      fingers_.erase(it);
      break;
    }
  }
  return out;
}

std::vector<PointerEvent> PointerStream::ReleaseAll() {
  std::vector<PointerEvent> out;
  if (mouseDown_) out.push_back({kMouseFinger, PointerPhase::Ended, mouseLast_});
  mouseDown_ = false;
  for (auto& [id, down] : fingers_) out.push_back({down.finger, PointerPhase::Ended, down.last});
  fingers_.clear();
  return out;
}

}  // namespace hh::platform
