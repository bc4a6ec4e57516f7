/*
 * Turns raw platform events into the touch, mouse and key state that the game reads during a
 * frame. The Feed functions only add to queue_. BeginFrame moves events from its front into
 * touches_ and the flags through Apply, stopping early when a second change would hide the first,
 * and EndFrame drops finished touches and clears the flags. The game therefore has to read between
 * those two calls. All of this state is static, so there is one input for the whole process.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <set>

#include "engine/base/log.h"

namespace hh {

bool Input::simulateMouseWithTouches = true;

// An index out of range gives a default Touch, which reads as finger 0 just begun at the origin,
// so callers should check touchCount first.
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
    // The flag keeps this to one warning per run of drops; the next accepted event clears it.
    if (!overflowReported_) Debug::LogWarning("Input: too many events waiting; dropping the newest");
    overflowReported_ = true;
    return;
  }
  overflowReported_ = false;
  queue_.push_back(e);
}

void Input::FeedTouch(int finger, TouchPhase phase, glm::vec2 screen) {
  Feed({Event::Kind::Touch, finger, phase, false, screen});
}
void Input::FeedMouseButton(bool down, glm::vec2 screen) {
  Feed({Event::Kind::MouseButton, 0, TouchPhase::Began, down, screen});
}
void Input::FeedMouseMove(glm::vec2 screen) {
  Feed({Event::Kind::MouseMove, 0, TouchPhase::Moved, false, screen});
}
void Input::FeedBack() {
  Feed({Event::Kind::Back});
}
void Input::FeedKey(KeyCode key) {
  // GetKeyDown reads backDown_ for Escape, not a bit of keysDown_, so the key has to arrive as a
  // Back event.
  if (key == KeyCode::Escape) return FeedBack();
  Feed({Event::Kind::Key, int(key)});
}

// The pointer leads into touches_ and is good only until a touch is added or erased.
Touch* Input::Find(int finger) {
  for (auto& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

void Input::MouseButton(bool down, glm::vec2 p) {
  mousePosition_ = p;
  // Only a real change of mouseHeld_ raises a down or up flag; a repeated press or release just
  // moves the pointer.
  if (down && !mouseHeld_) {
    mouseDown_ = mouseHeld_ = true;
  } else if (!down && mouseHeld_) {
    mouseHeld_ = false;
    mouseUp_ = true;
  }
}

void Input::Apply(const Event& e) {
  switch (e.kind) {
    case Event::Kind::Back:
      backDown_ = true;
      break;
    case Event::Kind::Key:
      // The key's enum value travels in `finger` and is the bit number: D is 2, so it sets bit
      // value 4, the one GetKeyDown tests.
      keysDown_ |= 1u << unsigned(e.finger);
      break;
    case Event::Kind::MouseMove:
      mousePosition_ = e.position;
      break;
    case Event::Kind::MouseButton:
      MouseButton(e.down, e.position);
      break;
    case Event::Kind::Touch: {
      Touch* t = Find(e.finger);
      if (e.phase == TouchPhase::Began) {
        if (t) {  // a finger that began again: the old touch is over
          t->phase = TouchPhase::Began;
          t->deltaPosition = {0, 0};
          t->position = e.position;
        } else {
          touches_.push_back({e.finger, TouchPhase::Began, e.position, {0, 0}});
        }
        // -1000 means no finger drives the mouse. The first to begin takes it and keeps it until
        // it ends, so a second finger leaves the pointer alone.
        if (simulateMouseWithTouches && (mouseFinger_ == -1000 || mouseFinger_ == e.finger)) {
          mouseFinger_ = e.finger;
          mouseHeld_ = false;  // a fresh press even if the last release was lost
          MouseButton(true, e.position);
        }
      } else if (t) {
        // Several moves can land in one frame, so deltas add up: 10 to 13 to 18 gives 3 + 5 = 8.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // An end replaces the phase, but a move leaves Began in place so that the game still sees
        // the press.
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
          t->phase = e.phase;
        else if (t->phase != TouchPhase::Began)
          t->phase = TouchPhase::Moved;
        if (simulateMouseWithTouches && e.finger == mouseFinger_) {
          mousePosition_ = e.position;
          if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
            MouseButton(false, e.position);
            mouseFinger_ = -1000;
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
    const Event& e = queue_.front();
    if (e.kind == Event::Kind::Touch && e.phase != TouchPhase::Moved) {
      if (changed.count(e.finger)) break;
      changed.insert(e.finger);
    } else if (e.kind == Event::Kind::Touch) {
      // A move applied now would turn the ended touch back into Moved, and EndFrame would then
      // keep it.
      if (Touch* t = Find(e.finger); t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled))
        break;
    }
    if (e.kind == Event::Kind::MouseButton) {
      if (mouseChanged) break;
      mouseChanged = true;
    }
    // This finger's press or end also changes the mouse button, so it shares the button's one
    // change a frame.
    if (e.kind == Event::Kind::Touch && e.finger == mouseFinger_ && e.phase != TouchPhase::Moved) {
      if (mouseChanged) break;
      mouseChanged = true;
    }
    // `e` refers to the front of the queue, so the pop has to come after Apply.
    Apply(e);
    queue_.pop_front();
  }
}

void Input::EndFrame() {
  // An ended touch stays readable for its last frame and goes here; the others turn Stationary, so
  // a finger that sends nothing next frame reads as still.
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

// Unlike EndFrame, this also forgets waiting events and the held button, and turns the public
// simulateMouseWithTouches back on.
void Input::Reset() {
  queue_.clear();
  overflowReported_ = false;
  touches_.clear();
  mousePosition_ = {0, 0};
  mouseDown_ = mouseHeld_ = mouseUp_ = backDown_ = false;
  keysDown_ = 0;
  mouseFinger_ = -1000;
  simulateMouseWithTouches = true;
}

}  // namespace hh
