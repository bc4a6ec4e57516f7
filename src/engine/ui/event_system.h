#pragma once

#include <functional>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/handle.h"
#include "engine/scene/system.h"
#include "engine/ui/pointer_events.h"

namespace hh {

class Canvas;
class Graphic;
class Object;

// Routes pointers to the interface: what lies under a screen point, and the press, release,
// click and drag events of each finger. One per engine.
class EventSystem : public System {
 public:
  static EventSystem& current();

  // Every graphic in drawing order: canvases by sortingOrder, then the hierarchy, later on top.
  static void ForEachGraphic(const std::function<void(Graphic&)>& fn);
  // ...of these canvases, found by the caller (Canvas::All).
  static void ForEachGraphic(const std::vector<Canvas*>& canvases, const std::function<void(Graphic&)>& fn);
  static std::vector<Canvas*> RootCanvases();
  // The graphics under a screen point, topmost first.
  static std::vector<Graphic*> RaycastAll(glm::vec2 screen);
  static bool IsPointerOver(glm::vec2 screen) { return !RaycastAll(screen).empty(); }
  // Whether the frame's first pointer (the first finger, or the mouse while pressed, held or
  // released) lies over the interface: the one place the game asks it.
  static bool IsPointerOverUI();

  // The pointer as a finger or the mouse reports it (id -1 for the mouse).
  void PointerDown(int id, glm::vec2 screen);
  void PointerMove(int id, glm::vec2 screen);
  void PointerUp(int id, glm::vec2 screen);

  // Reads the frame's touches and mouse from the input module.
  void Update(float dt, float unscaledDt) override;

 private:
  struct PointerState {
    PointerEventData data;
    Handle<Object> press, drag;
  };
  std::map<int, PointerState> pointers_;
};

}  // namespace hh
