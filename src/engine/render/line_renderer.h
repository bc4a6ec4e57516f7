#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace hh {

// A polyline through its positions, in world units or in the object's units. Width runs from
// startWidth to endWidth along the line's length, times widthMultiplier.
class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1, endWidth = 1;
  float widthMultiplier = 1;
  Color startColor = Color::White(), endColor = Color::White();
  Material material;
  LineCap cap = LineCap::Round;
  LineJoin join = LineJoin::Round;

  int positionCount() const { return int(positions_.size()); }
  // Growing keeps the old points and adds copies of the last one (or the origin).
  void SetPositionCount(int count);
  // Out of range indices are ignored with a warning.
  void SetPosition(int index, glm::vec3 position);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<glm::vec3>& positions);
  const std::vector<glm::vec3>& GetPositions() const { return positions_; }

  // The width at `distance` along a line `length` long.
  float WidthAt(float distance, float length) const;
  // World (or local) units one texture tile spans along the line; 0 without a texture.
  float TileLength() const;

  void Draw(DrawList& list, const RenderContext& context) const override;
  bool drawsInWorldSpace() const override { return useWorldSpace; }

 private:
  std::vector<glm::vec3> positions_;
};

}  // namespace hh
