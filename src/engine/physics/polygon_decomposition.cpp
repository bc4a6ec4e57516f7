/*
 * Splits an outline into convex pieces in stages: reject broken numbers, clean, turn
 * counter-clockwise, then split. A convex outline is kept whole or cut into fans; a concave one is
 * cut into triangles that are greedily merged. Every later test relies on the counter-clockwise
 * order set early on, and one size-based tolerance is used throughout.
 */
#include "engine/physics/polygon_decomposition.h"

#include "engine/base/triangulator.h"

#include <algorithm>
#include <cmath>

namespace hh {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Shoelace sum: positive for counter-clockwise, negative for clockwise. A unit square gives +1 or
// -1.
float SignedArea(const std::vector<glm::vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

// Drops repeated points and points on a straight run; tolerances scale with the outline's size.
std::vector<glm::vec2> Clean(std::vector<glm::vec2> p, float eps) {
  // Dropping a point gives its neighbours new edges, so passes repeat until one removes nothing.
  // Fewer than three points left means no outline, returned as empty.
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const size_t n = p.size();
      glm::vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
      const glm::vec2 e1 = cur - prev, e2 = next - cur;
      const bool repeated = glm::length(e1) <= eps;
      // The dot product test keeps a point where the outline doubles back on itself; its cross
      // product is also near zero, but it is no straight run.
      const bool straight =
          std::abs(Cross(e1, e2)) <= eps * (glm::length(e1) + glm::length(e2)) && glm::dot(e1, e2) >= 0;
      if (repeated || straight) {
        p.erase(p.begin() + long(i));
        changed = true;
        // The next point has moved into slot i. At i = 0 this wraps around, and the loop's ++i
        // brings it back to 0.
        --i;
      }
    }
  }
  if (p.size() < 3) p.clear();
  return p;
}

// Expects counter-clockwise order: a right turn beyond the tolerance makes it concave, while
// straight runs pass.
bool IsConvex(const std::vector<glm::vec2>& p, float eps) {
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const glm::vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
    if (Cross(b - a, c - b) < -eps * (glm::length(b - a) + glm::length(c - b))) return false;
  }
  return true;
}

}  // namespace

ConvexDecomposition DecomposeConvex(const std::vector<glm::vec2>& outline, int maxVertices) {
  ConvexDecomposition out;
  if (outline.size() < 3) return out;
  glm::vec2 lo = outline[0], hi = outline[0];
  for (glm::vec2 v : outline) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
      out.simple = false;
      return out;
    }
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // An outline 100 units wide gets 1e-4; one of a unit or less gets the floor of 1e-6.
  const float eps = std::max(1e-6f, 1e-6f * std::max(hi.x - lo.x, hi.y - lo.y));
  std::vector<glm::vec2> p = Clean(outline, eps);
  if (p.empty() || std::abs(SignedArea(p)) <= eps * eps) return {};
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

  if (IsConvex(p, eps)) {
    if (int(p.size()) <= maxVertices) {
      out.pieces.push_back(std::move(p));
      return out;
    }
    // Too many corners for one piece: fans from the first corner stay convex and few.
    for (size_t start = 1; start + 1 < p.size();) {
      // Neighbouring fans share the corner at end. Ten corners with maxVertices 8 give p0..p7,
      // then p0, p7, p8, p9.
      const size_t end = std::min(start + size_t(std::max(maxVertices, 3)) - 2, p.size() - 1);
      std::vector<glm::vec2> piece = {p[0]};
      for (size_t i = start; i <= end; ++i) piece.push_back(p[i]);
      out.pieces.push_back(std::move(piece));
      start = end;
    }
    return out;
  }

  // Triangles from the house's one ear clipper, turned back counter-clockwise for the merge.
  Triangulator triangulator(p);
  const std::vector<int> tris = triangulator.Triangulate();
  out.simple = !triangulator.bad();
  std::vector<std::vector<int>> pieces;
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    std::vector<int> tri = {tris[t], tris[t + 1], tris[t + 2]};
    if (Cross(p[tri[1]] - p[tri[0]], p[tri[2]] - p[tri[1]]) < 0) std::swap(tri[1], tri[2]);
    pieces.push_back(std::move(tri));
  }

  // Merge neighbours across shared diagonals while the result stays convex and small enough.
  auto toPoints = [&p](const std::vector<int>& idx) {
    std::vector<glm::vec2> pts;
    for (int i : idx) pts.push_back(p[i]);
    return pts;
  };
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i) {
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        const auto& A = pieces[i];
        const auto& B = pieces[j];
        // The two shared corners count once, so two triangles join into 3 + 3 - 2 = 4 corners.
        if (A.size() + B.size() - 2 > size_t(maxVertices)) continue;
        for (size_t k = 0; k < A.size() && !merged; ++k) {
          const int a = A[k], b = A[(k + 1) % A.size()];
          for (size_t m = 0; m < B.size(); ++m) {
            // With both pieces counter-clockwise, a shared edge runs a to b in A and b to a in B.
            if (B[m] != b || B[(m + 1) % B.size()] != a) continue;
            std::vector<int> joined;
            for (size_t s = 1; s <= A.size(); ++s) joined.push_back(A[(k + s) % A.size()]);  // b .. a
            // Adds B's corners other than a and b. A = {0, 1, 2} and B = {0, 2, 3} share the edge
            // 2-0 and join into {0, 1, 2, 3}.
            for (size_t s = 2; s < B.size(); ++s) joined.push_back(B[(m + s) % B.size()]);
            if (IsConvex(toPoints(joined), eps)) {
              pieces[i] = std::move(joined);
              pieces.erase(pieces.begin() + long(j));
              // Ends all the pair loops, because the erase shifted the indices; the outer loop
              // then scans again from the first pair.
              merged = true;
            }
            break;
          }
        }
      }
    }
  }
  for (auto& idx : pieces) {
    // Merging can leave corners on a straight run, which the triangles needed but the piece does
    // not.
    std::vector<glm::vec2> pts = Clean(toPoints(idx), eps);
    if (pts.size() >= 3) out.pieces.push_back(std::move(pts));
  }
  return out;
}

}  // namespace hh
