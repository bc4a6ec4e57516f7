/*
 * Keeps outlines as given and turns them into convex pieces that the collider base can use.
 * Setting a path or the path count runs Decompose, which splits all paths again into localPieces_
 * and then marks the shape dirty. BuildPieces later reads only those stored pieces, so a new scale
 * or offset needs no new split.
 */
#include "engine/physics/polygon_collider_2d.h"

#include "engine/base/log.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/scene/object.h"

namespace hh {

void PolygonCollider2D::SetPathCount(int count) {
  paths_.resize(size_t(std::max(count, 0)));
  Decompose();
}

// The shared empty vector gives a bad index something lasting to refer to. A real path's reference
// holds only until the paths are next changed.
const std::vector<glm::vec2>& PolygonCollider2D::GetPath(int index) const {
  static const std::vector<glm::vec2> kNone;
  return index >= 0 && index < int(paths_.size()) ? paths_[size_t(index)] : kNone;
}

void PolygonCollider2D::SetPath(int index, std::vector<glm::vec2> points) {
  if (index < 0) {
    Debug::LogWarning("Physics: polygon path index " + std::to_string(index) + " ignored");
    return;
  }
  if (index >= int(paths_.size())) paths_.resize(size_t(index) + 1);
  paths_[size_t(index)] = std::move(points);
  Decompose();
}

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
  SetPath(0, std::move(points));
}

int PolygonCollider2D::GetTotalPointCount() const {
  int n = 0;
  for (auto& p : paths_) n += int(p.size());
  return n;
}

void PolygonCollider2D::Decompose() {
  localPieces_.clear();
  for (size_t i = 0; i < paths_.size(); ++i) {
    if (paths_[i].empty()) continue;
    ConvexDecomposition d = DecomposeConvex(paths_[i], kMaxPieceVertices);
    const std::string where = gameObject() ? " on '" + gameObject()->name() + "'" : std::string();
    if (!d.simple)
      Debug::LogWarning("Physics: polygon path " + std::to_string(i) + where +
                        " crosses itself or has broken points; only part of it collides");
    else if (d.pieces.empty())
      Debug::LogWarning("Physics: polygon path " + std::to_string(i) + where +
                        " has no area; it collides nowhere");
    for (auto& piece : d.pieces) localPieces_.push_back(std::move(piece));
  }
  // Needed even when no pieces came out, since the collider must then lose its old shape.
  MarkShapeDirty();
}

void PolygonCollider2D::BuildPieces(const glm::mat2& k, std::vector<ConvexPiece>& out) const {
  const glm::vec2 o = offset();
  for (auto& local : localPieces_) {
    ConvexPiece p;
    p.points.reserve(local.size());
    // The offset is added before k, so it scales with the object: v = (1, 0), o = (1, 0) and a
    // doubling k give (4, 0).
    for (glm::vec2 v : local) p.points.push_back(k * (v + o));
    out.push_back(std::move(p));
  }
}

}  // namespace hh
