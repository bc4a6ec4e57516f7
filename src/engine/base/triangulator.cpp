/*
 * Cuts an outline into triangles by clipping ears. Triangulate walks a ring of vertex indices,
 * asks Snip whether the corner at v can go, records its triangle and drops v from the ring. Area
 * settles the winding first, because Snip and InsideTriangle rely on counter-clockwise order.
 */
#include "engine/base/triangulator.h"

#include <algorithm>
#include <limits>

namespace hh {

float Triangulator::Area() const {
  const int n = int(m_points.size());
  float a = 0;
  for (int p = n - 1, q = 0; q < n; p = q++)
    a += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
  return a * 0.5f;
}

std::vector<int> Triangulator::Triangulate() {
  std::vector<int> indices;
  bad_ = false;
  const int n = int(m_points.size());
  if (n < 3) return indices;

  std::vector<int> V(n);
  // The ring must run counter-clockwise, so any other outline is read backwards.
  if (Area() > 0)
    for (int v = 0; v < n; ++v) V[v] = v;
  else
    for (int v = 0; v < n; ++v) V[v] = (n - 1) - v;

  int nv = n;
  int count = 2 * nv;  // failed ear tests allowed in a row before the outline counts as bad
  for (int v = nv - 1; nv > 2;) {
    if (count-- <= 0) {
      bad_ = true;
      return indices;
    }
    int u = v;
    if (nv <= u) u = 0;
    v = u + 1;
    if (nv <= v) v = 0;
    int w = v + 1;
    if (nv <= w) w = 0;
    if (Snip(u, v, w, nv, V)) {
      indices.insert(indices.end(), {V[u], V[v], V[w]});
      V.erase(V.begin() + v);
      --nv;
      // A cut can open new ears, so the smaller ring gets a fresh budget.
      count = 2 * nv;
    }
  }
  std::reverse(indices.begin(), indices.end());
  return indices;
}

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
  const glm::vec2 A = m_points[V[u]], B = m_points[V[v]], C = m_points[V[w]];
  // Twice the signed area of the corner: a reflex or flat one gives zero or less and is no ear.
  if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::denorm_min())
    return false;
  for (int p = 0; p < n; ++p) {
    if (p == u || p == v || p == w) continue;
    if (InsideTriangle(A, B, C, m_points[V[p]])) return false;
  }
  return true;
}

// P must lie left of or on all three edges, so a point on the border blocks the ear too.
bool Triangulator::InsideTriangle(glm::vec2 A, glm::vec2 B, glm::vec2 C, glm::vec2 P) {
  const float aCROSSbp = (C.x - B.x) * (P.y - B.y) - (C.y - B.y) * (P.x - B.x);
  const float cCROSSap = (B.x - A.x) * (P.y - A.y) - (B.y - A.y) * (P.x - A.x);
  const float bCROSScp = (A.x - C.x) * (P.y - C.y) - (A.y - C.y) * (P.x - C.x);
  return aCROSSbp >= 0 && bCROSScp >= 0 && cCROSSap >= 0;
}

}  // namespace hh
