#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input.h"

namespace hh::game {

// Turns raw touch events into one session per finger, with start, drag and end callbacks.
// The owner decides in registerNewTouch whether to claim a new touch: one that leaves without
// an onTouchStart is dropped, and that finger's later events are ignored.
class MultipleTouchController {
 public:
  using Callback = std::function<void(glm::vec2)>;

  class Touch {
   public:
    bool freezing = false;  // no drags while set
    int fingerID = 0;       // -1 for the mouse
    Callback onTouchStart, onDragging, onTouchEnd;
    glm::vec2 lastPosition{0};

    // Chains `more` after whatever the callback already does, as a multicast delegate would.
    static void Add(Callback& to, Callback more);
  };
  using TouchRef = std::shared_ptr<Touch>;

  std::vector<TouchRef> touches;  // live, in the order they began
  std::function<void(const TouchRef&)> registerNewTouch;

  void touchUpdate(TouchPhase phase, int fingerId, glm::vec2 screenPosition);
  void touchUpdate(const hh::Touch& touch);
  void _registerNewTouch(int ID, glm::vec2 screenPosition);
  void _dragging(int ID, glm::vec2 screenPosition);
  void _touchEnd(int ID, glm::vec2 screenPosition);
  // Ends every live touch at its last position, so owners see an end for every start.
  void releaseAllTouch();

 private:
  TouchRef Find(int ID) const;
};

// One of the frame's pointers (Input::pointers) into a controller: a finger as its phase says;
// the mouse, finger -1, drags in every poll while held unless it stands exactly where it was
// pressed (`lastMousePosition`, written at each press).
void PollPointer(MultipleTouchController& controller, const hh::Touch& pointer, glm::vec3& lastMousePosition);

}  // namespace hh::game
