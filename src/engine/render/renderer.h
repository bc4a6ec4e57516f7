#pragma once

#include <string>

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace hh {

// What a renderer may want to know about the frame it draws into.
struct RenderContext {
  float pixelsPerUnit = 60;  // image pixels per world unit, for hairline-thin things
};

// Base of everything that draws in the world. The frame builder sorts renderers by sorting layer,
// then sortingOrder, then their place in the hierarchy, and draws each in its object's units
// (unless it draws in world units itself).
class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // Emits this renderer's drawing. `list`'s current units are the object's local units, or
  // world units when drawsInWorldSpace() says so.
  virtual void Draw(DrawList& list, const RenderContext& context) const = 0;
  virtual bool drawsInWorldSpace() const { return false; }
};

}  // namespace hh
