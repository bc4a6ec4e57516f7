#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace hh {

struct Rect {
  glm::vec2 min{0}, size{0};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

// The rectangle of a user-interface object, placed by anchors in its parent's rectangle.
// The object's local position stays the truth (tweens move it); anchoredPosition is read
// and written through it, against the anchor reference point.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};

  // Sets anchors and size in one go; `anchoredPosition` is applied after.
  void Set(glm::vec2 anchorMinValue, glm::vec2 anchorMaxValue, glm::vec2 size, glm::vec2 anchoredPosition,
           glm::vec2 pivotValue = glm::vec2(0.5f));
  void Stretch() { Set({0, 0}, {1, 1}, {0, 0}, {0, 0}); }

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 p);
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsets(glm::vec2 min, glm::vec2 max);

  // Size in the object's own units, and the rectangle around the pivot in local space.
  glm::vec2 size() const;
  Rect rect() const;
  // The four corners in world space (screen pixels for a screen canvas), lower-left first,
  // counter-clockwise.
  void GetWorldCorners(glm::vec2 out[4]) const;
  bool ContainsScreenPoint(glm::vec2 screen) const;

  // The parent's rectangle keeps its anchored children in place when it is resized.
  void KeepAnchoredThrough(glm::vec2 oldParentSize, glm::vec2 newParentSize);

 private:
  glm::vec2 ParentSize() const;
  glm::vec2 ParentMin() const;
  glm::vec2 AnchorReference(glm::vec2 parentSize) const;
};

}  // namespace hh
