#include "engine/input/input.h"

#include <algorithm>
#include <set>

#include "engine/base/log.h"

namespace hh {

bool Input::simulateMouseWithTouches = true;

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= int(touches_.size())) return {};
  return touches_[index];
}

namespace {
// One change per finger a frame means a source that chatters faster than the frame rate backs
// up; past this many waiting events the newest are dropped rather than growing without end.
constexpr size_t kMaxQueued = 512;
}  // namespace

void Input::Feed(const Event& e) {
  if (queue_.size() >= kMaxQueued) {
    if (!overflowReported_) Debug::LogWarning("Input: too many events waiting; dropping the newest");
    overflowReported_ = true;
    return;
  }
  overflowReported_ = false;
  queue_.push_back(e);
}

void Input::FeedPointer(const Pointer& pointer) {
  // Only the mouse is below 0; a stationary pointer is news to nobody.
  if (pointer.id < Pointer::kMouse || pointer.phase == TouchPhase::Stationary) return;
  Feed({Event::Kind::Pointer, pointer});
}
void Input::FeedBack() {
  Feed({Event::Kind::Back});
}
void Input::FeedKey(KeyCode key) {
  if (key == KeyCode::Escape) return FeedBack();
  Feed({Event::Kind::Key, {}, key});
}

std::vector<Touch> Input::pointers() {
  if (!touches_.empty()) return touches_;
  std::vector<Touch> out;
  const TouchPhase phase = mouseDown_   ? TouchPhase::Began
                           : mouseUp_   ? TouchPhase::Ended
                           : mouseHeld_ ? TouchPhase::Moved
                                        : TouchPhase::Stationary;
  if (phase != TouchPhase::Stationary) out.push_back({Pointer::kMouse, phase, mousePosition_, {0, 0}});
  return out;
}

Touch* Input::Find(int finger) {
  for (auto& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

void Input::MouseButton(bool down, glm::vec2 p) {
  mousePosition_ = p;
  if (down && !mouseHeld_) {
    mouseDown_ = mouseHeld_ = true;
  } else if (!down && mouseHeld_) {
    mouseHeld_ = false;
    mouseUp_ = true;
  }
}

void Input::Apply(const Event& event) {
  const Pointer& e = event.pointer;
  switch (event.kind) {
    case Event::Kind::Back:
      backDown_ = true;
      break;
    case Event::Kind::Key:
      keysDown_ |= 1u << unsigned(event.key);
      break;
    case Event::Kind::Pointer: {
      if (e.id == Pointer::kMouse) {
        // One pointer drives the mouse at a time: while a finger does, the mouse waits.
        if (mouseFinger_ != kNoFinger && mouseFinger_ != Pointer::kMouse) break;
        if (e.phase == TouchPhase::Moved) {
          mousePosition_ = e.position;
        } else {
          const bool down = e.phase == TouchPhase::Began;
          mouseFinger_ = down ? Pointer::kMouse : kNoFinger;
          MouseButton(down, e.position);
        }
        break;
      }
      Touch* t = Find(e.id);
      if (e.phase == TouchPhase::Began) {
        if (t) {  // a finger that began again: the old touch is over
          t->phase = TouchPhase::Began;
          t->deltaPosition = {0, 0};
          t->position = e.position;
        } else {
          touches_.push_back({e.id, TouchPhase::Began, e.position, {0, 0}});
        }
        if (simulateMouseWithTouches && (mouseFinger_ == kNoFinger || mouseFinger_ == e.id)) {
          mouseFinger_ = e.id;
          mouseHeld_ = false;  // a fresh press even if the last release was lost
          MouseButton(true, e.position);
        }
      } else if (t) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
          t->phase = e.phase;
        else if (t->phase != TouchPhase::Began)
          t->phase = TouchPhase::Moved;
        if (simulateMouseWithTouches && e.id == mouseFinger_) {
          mousePosition_ = e.position;
          if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
            MouseButton(false, e.position);
            mouseFinger_ = kNoFinger;
          }
        }
      }
      break;
    }
  }
}

void Input::BeginFrame() {
  // One change per finger a frame: stop at the first event that would overwrite a phase this
  // frame already shows, and leave it (and everything after it) for the next frame.
  std::set<int> changed;
  bool mouseChanged = false;
  while (!queue_.empty()) {
    const Event& event = queue_.front();
    const Pointer& e = event.pointer;
    const bool pointer = event.kind == Event::Kind::Pointer;
    if (pointer && e.id == Pointer::kMouse) {
      if (e.phase != TouchPhase::Moved) {
        if (mouseChanged) break;
        mouseChanged = true;
      }
    } else if (pointer && e.phase != TouchPhase::Moved) {
      if (changed.count(e.id)) break;
      changed.insert(e.id);
      if (e.id == mouseFinger_) {
        if (mouseChanged) break;
        mouseChanged = true;
      }
    } else if (pointer) {
      if (Touch* t = Find(e.id); t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled))
        break;
    }
    Apply(event);
    queue_.pop_front();
  }
}

void Input::EndFrame() {
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  mouseDown_ = mouseUp_ = backDown_ = false;
  keysDown_ = 0;
}

void Input::Reset() {
  queue_.clear();
  overflowReported_ = false;
  touches_.clear();
  mousePosition_ = {0, 0};
  mouseDown_ = mouseHeld_ = mouseUp_ = backDown_ = false;
  keysDown_ = 0;
  mouseFinger_ = kNoFinger;
  simulateMouseWithTouches = true;
}

}  // namespace hh
