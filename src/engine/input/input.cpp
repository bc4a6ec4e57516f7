#include "engine/input/input.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"

namespace hh {
namespace {

// A stuck or hostile event source must not grow memory without bound.
constexpr size_t kMaxQueued = 1024;
constexpr size_t kMaxTouches = 32;

struct Event {
  enum class Kind { Touch, MouseButton, MouseMove, Key } kind;
  int id = 0;  // finger, button or key
  TouchPhase phase = TouchPhase::Began;
  bool down = false;
  glm::vec2 position{0.0f};
};
struct Button {
  bool held = false, down = false, up = false;
};

std::vector<Event> queue_;
std::vector<Touch> touches_;
Button buttons_[3];
glm::vec2 mousePosition_{0.0f};
bool backDown_ = false;
bool mouseFromTouch_ = false;  // a finger is driving the mouse
int mouseFinger_ = 0;

void ApplyMouseButton(int button, bool down, glm::vec2 position);
void ApplyTouch(const Event& e);

}  // namespace

int Input::touchCount() { return int(touches_.size()); }
const std::vector<Touch>& Input::touches() { return touches_; }
glm::vec3 Input::mousePosition() { return {mousePosition_, 0.0f}; }

bool Input::simulateMouseWithTouches = true;

const Touch& Input::GetTouch(int index) {
  static const Touch kNone;
  if (index < 0 || index >= int(touches_.size())) return kNone;
  return touches_[index];
}

bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < 3 && buttons_[button].down; }
bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && buttons_[button].held; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < 3 && buttons_[button].up; }
bool Input::GetKeyDown(KeyCode key) { return key == KeyCode::Escape && backDown_; }

void Input::FeedTouch(int fingerId, TouchPhase phase, glm::vec2 screen) {
  if (phase == TouchPhase::Stationary) return;  // staying put is what a finger does unless told otherwise
  if (queue_.size() >= kMaxQueued) {
    Debug::LogWarning("Input: too many events queued in one frame; dropping the rest");
    return;
  }
  queue_.push_back({Event::Kind::Touch, fingerId, phase, false, screen});
}

void Input::FeedMouseButton(int button, bool down, glm::vec2 screen) {
  if (button < 0 || button >= 3 || queue_.size() >= kMaxQueued) return;
  queue_.push_back({Event::Kind::MouseButton, button, TouchPhase::Began, down, screen});
}

void Input::FeedMouseMove(glm::vec2 screen) {
  if (queue_.size() >= kMaxQueued) return;
  queue_.push_back({Event::Kind::MouseMove, 0, TouchPhase::Moved, false, screen});
}

void Input::FeedKey(KeyCode key) {
  if (queue_.size() >= kMaxQueued) return;
  queue_.push_back({Event::Kind::Key, int(key), TouchPhase::Began, true, {}});
}

namespace {
void ApplyMouseButton(int button, bool down, glm::vec2 position) {
  Button& b = buttons_[button];
  if (button == 0) mousePosition_ = position;
  if (down && !b.held) {
    b.held = b.down = true;
  } else if (!down && b.held) {
    b.held = false;
    b.up = true;
  }
}

void ApplyTouch(const Event& e) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
  const bool live = it != touches_.end();
  switch (e.phase) {
    case TouchPhase::Began:
      if (live) {
        *it = Touch{e.id, TouchPhase::Began, e.position, {0.0f, 0.0f}};
      } else if (touches_.size() < kMaxTouches) {
        touches_.push_back({e.id, TouchPhase::Began, e.position, {0.0f, 0.0f}});
      } else {
        Debug::LogWarning("Input: too many fingers down; ignoring finger " + std::to_string(e.id));
        return;
      }
      if (Input::simulateMouseWithTouches && !mouseFromTouch_) {
        mouseFromTouch_ = true;
        mouseFinger_ = e.id;
        ApplyMouseButton(0, true, e.position);
      }
      return;
    case TouchPhase::Moved:
      if (!live) return;  // a finger that is not down cannot move
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      it->deltaPosition += e.position - it->position;
      it->position = e.position;
      if (mouseFromTouch_ && mouseFinger_ == e.id) mousePosition_ = e.position;
      return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!live) return;
      it->phase = e.phase;
      it->deltaPosition += e.position - it->position;
      it->position = e.position;
      if (mouseFromTouch_ && mouseFinger_ == e.id) {
        mouseFromTouch_ = false;
        ApplyMouseButton(0, false, e.position);
      }
      return;
    case TouchPhase::Stationary:
      return;
  }
}

}  // namespace

void Input::BeginFrame() {
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0.0f, 0.0f};
  }
  for (Button& b : buttons_) b.down = b.up = false;
  backDown_ = false;

  // One press or release per finger, button and key each frame; whatever follows it waits for the
  // next frame, in order, so a press and release fed together still read as a tap.
  struct Source {
    Event::Kind kind;
    int id;
    bool operator==(const Source&) const = default;
  };
  std::vector<Source> changed, waiting;
  auto contains = [](const std::vector<Source>& v, Source s) { return std::find(v.begin(), v.end(), s) != v.end(); };
  std::vector<Event> later;
  for (const Event& e : queue_) {
    if (e.kind == Event::Kind::MouseMove) {
      if (!mouseFromTouch_) mousePosition_ = e.position;
      continue;
    }
    const Source source{e.kind, e.id};
    const bool changes = e.kind != Event::Kind::Touch || e.phase != TouchPhase::Moved;
    if (contains(waiting, source) || contains(changed, source)) {
      if (!contains(waiting, source)) waiting.push_back(source);
      later.push_back(e);
      continue;
    }
    switch (e.kind) {
      case Event::Kind::Touch: {
        ApplyTouch(e);
        break;
      }
      case Event::Kind::MouseButton:
        ApplyMouseButton(e.id, e.down, e.position);
        break;
      case Event::Kind::Key:
        backDown_ = true;
        break;
      case Event::Kind::MouseMove:
        break;
    }
    if (changes) changed.push_back(source);
  }
  queue_ = std::move(later);
}

void Input::Reset() {
  queue_.clear();
  touches_.clear();
  for (Button& b : buttons_) b = Button{};
  mousePosition_ = {0.0f, 0.0f};
  backDown_ = false;
  mouseFromTouch_ = false;
  mouseFinger_ = 0;
  simulateMouseWithTouches = true;
}

}  // namespace hh
