#pragma once

#include <glm/glm.hpp>

namespace hh {

class Object;

struct PointerEventData {
  int pointerId = 0;      // finger id, -1 for the mouse
  glm::vec2 position{0};  // screen pixels
  glm::vec2 pressPosition{0};
  Object* pointerPress = nullptr;
  Object* pointerEnter = nullptr;
};

// Components that react to pointers on the interface implement these. A pointer's events go
// to the first object up from the hit that handles them.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};

}  // namespace hh
