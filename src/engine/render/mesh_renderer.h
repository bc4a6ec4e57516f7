#pragma once

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace hh {

// Fills the triangles of the MeshFilter beside it with the material's colour.
class MeshRenderer : public Renderer {
 public:
  Material material;

  void Draw(DrawList& list, const RenderContext& context) const override;
};

}  // namespace hh
