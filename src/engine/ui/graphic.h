#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace hh {

class DrawList;
class RectTransform;

// Something drawn in a user-interface rectangle. raycastTarget makes it catch pointers.
class Graphic : public Component {
 public:
  glm::vec4 color{1, 1, 1, 1};
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  RectTransform* rectTransform() const;
  // The opacity it is drawn with: its own times its canvas groups'.
  float EffectiveAlpha() const;
  // Whether a pointer at this screen point lands on it (active, target, inside, not blocked).
  virtual bool Raycast(glm::vec2 screen) const;
  // Draws itself into `list` in screen space; the list's transform is the screen.
  virtual void Draw(DrawList& /*list*/, float /*alpha*/) const {}
};

}  // namespace hh
