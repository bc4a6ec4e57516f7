#include "engine/input/input.h"

#include <algorithm>
#include <set>

#include "engine/base/log.h"

namespace hh {

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= int(S().touches.size())) return {};
  return S().touches[index];
}

namespace {
// One change per finger a frame means a source that chatters faster than the frame rate backs
// up; past this many waiting events the newest are dropped rather than growing without end.
constexpr size_t kMaxQueued = 512;
}  // namespace

void Input::Feed(const Event& e) {
  if (S().queue.size() >= kMaxQueued) {
    if (!S().overflowReported) Debug::LogWarning("Input: too many events waiting; dropping the newest");
    S().overflowReported = true;
    return;
  }
  S().overflowReported = false;
  S().queue.push_back(e);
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
  if (!S().touches.empty()) return S().touches;
  std::vector<Touch> out;
  const TouchPhase phase = S().mouseDown   ? TouchPhase::Began
                           : S().mouseUp   ? TouchPhase::Ended
                           : S().mouseHeld ? TouchPhase::Moved
                                        : TouchPhase::Stationary;
  if (phase != TouchPhase::Stationary) out.push_back({Pointer::kMouse, phase, S().mousePosition, {0, 0}});
  return out;
}

Touch* Input::Find(int finger) {
  for (auto& t : S().touches)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

void Input::MouseButton(bool down, glm::vec2 p) {
  S().mousePosition = p;
  if (down && !S().mouseHeld) {
    S().mouseDown = S().mouseHeld = true;
  } else if (!down && S().mouseHeld) {
    S().mouseHeld = false;
    S().mouseUp = true;
  }
}

void Input::Apply(const Event& event) {
  const Pointer& e = event.pointer;
  switch (event.kind) {
    case Event::Kind::Back:
      S().backDown = true;
      break;
    case Event::Kind::Key:
      S().keysDown |= 1u << unsigned(event.key);
      break;
    case Event::Kind::Pointer: {
      if (e.id == Pointer::kMouse) {
        // One pointer drives the mouse at a time: while a finger does, the mouse waits.
        if (S().mouseFinger != kNoFinger && S().mouseFinger != Pointer::kMouse) break;
        if (e.phase == TouchPhase::Moved) {
          S().mousePosition = e.position;
        } else {
          const bool down = e.phase == TouchPhase::Began;
          S().mouseFinger = down ? Pointer::kMouse : kNoFinger;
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
          S().touches.push_back({e.id, TouchPhase::Began, e.position, {0, 0}});
        }
        if (S().simulateMouseWithTouches && (S().mouseFinger == kNoFinger || S().mouseFinger == e.id)) {
          S().mouseFinger = e.id;
          S().mouseHeld = false;  // a fresh press even if the last release was lost
          MouseButton(true, e.position);
        }
      } else if (t) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
          t->phase = e.phase;
        else if (t->phase != TouchPhase::Began)
          t->phase = TouchPhase::Moved;
        if (S().simulateMouseWithTouches && e.id == S().mouseFinger) {
          S().mousePosition = e.position;
          if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
            MouseButton(false, e.position);
            S().mouseFinger = kNoFinger;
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
  while (!S().queue.empty()) {
    const Event& event = S().queue.front();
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
      if (e.id == S().mouseFinger) {
        if (mouseChanged) break;
        mouseChanged = true;
      }
    } else if (pointer) {
      if (Touch* t = Find(e.id); t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled))
        break;
    }
    Apply(event);
    S().queue.pop_front();
  }
}

void Input::EndFrame() {
  std::erase_if(S().touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : S().touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  S().mouseDown = S().mouseUp = S().backDown = false;
  S().keysDown = 0;
}

void Input::Reset() {
  S() = State{};
}

}  // namespace hh
