#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace hh::game {

// Fills the object's polygon collider outline with a mesh, so the shape that blocks is the shape
// that shows; a line renderer beside it gets the outline too.
class PolygonToMesh : public Component {
 public:
  Material material;
  std::vector<float> textureScale = {1.3157895f};
  bool validate = false;

  void UpdateMesh();

  void Awake() override { UpdateMesh(); }
};

}  // namespace hh::game
