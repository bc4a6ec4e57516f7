/*
 * Answers overlap and cast queries against the collider pieces held in the world's Box2D tree.
 * Each query rejects non-finite input it cannot use, syncs the colliders, lets the tree propose
 * candidate pieces by box, and then tests those exactly. Overlaps collect colliders directly,
 * while both cast entry points run Gather, which leaves its hits in the shared found_ list for
 * ToHit to convert. A collider may own several pieces, so results are reduced to one entry per
 * collider and ordered by registration id where needed.
 */
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"

namespace hh {
namespace {

bool Finite(glm::vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// The flag belongs to the caller's per-run settings, so a query broken on every frame logs once
// per run rather than flooding the log.
void WarnOnce(bool& warned, const char* what) {
  if (warned) return;
  warned = true;
  Debug::LogWarning(std::string("Physics: ") + what);
}

b2Vec2 B(glm::vec2 v) {
  return {v.x, v.y};
}
glm::vec2 G(b2Vec2 v) {
  return {v.x, v.y};
}

// First t in [0, tMax] where the ray o + t d (d unit) enters the circle (c, r); -1 if none.
float RayCircle(b2Vec2 o, b2Vec2 d, b2Vec2 c, float r, float tMax) {
  const b2Vec2 m = o - c;
  const float b = b2Dot(m, d);
  // With d unit, the entry solves t*t + 2bt + k = 0, where k is negative when o is inside. From
  // (0,0) along +x to a circle at (5,0) of radius 2: b = -5, k = 21, disc = 4, so t = 5 - 2 = 3.
  const float k = b2Dot(m, m) - r * r;
  if (k <= 0) return 0;
  // The start is outside and heading away from the centre, so the roots would lie behind it.
  if (b > 0) return -1;
  const float disc = b * b - k;
  if (disc < 0) return -1;
  const float t = -b - std::sqrt(disc);
  return t <= tMax ? std::max(t, 0.0f) : -1;
}

struct Hit {
  float t = -1;
  b2Vec2 point{0, 0}, normal{0, 0}, centroid{0, 0};
};

// The moving circle (o, r) along d (unit) for up to tMax, against one piece that it does not
// overlap at the start: the exact first touch (the piece grown by r, hit by a ray).
Hit SweepCircle(const ProxyPiece& piece, const b2Transform& xf, b2Vec2 o, float r, b2Vec2 d, float tMax) {
  Hit best;
  auto take = [&](float t, b2Vec2 normal, b2Vec2 point) {
    // Keeps the earliest touch within the sweep; on an equal t the first one offered stays.
    if (t < 0 || t > tMax || (best.t >= 0 && t >= best.t)) return;
    best.t = t;
    best.normal = normal;
    best.point = point;
    best.centroid = o + t * d;
  };
  if (piece.isCircle) {
    const b2Vec2 c = b2Mul(xf, piece.circle.m_p);
    const float R = piece.circle.m_radius;
    // Sweeping a circle of radius r against one of radius R equals a ray against radius R + r. The
    // reported point below uses R alone, so it lies on the real surface.
    const float t = RayCircle(o, d, c, R + r, tMax);
    if (t >= 0) {
      b2Vec2 n = o + t * d - c;
      n.Normalize();
      take(t, n, c + R * n);
    }
    return best;
  }
  const b2PolygonShape& poly = piece.polygon;
  b2Vec2 v[b2_maxPolygonVertices];
  for (int i = 0; i < poly.m_count; ++i) v[i] = b2Mul(xf, poly.m_vertices[i]);
  for (int i = 0; i < poly.m_count; ++i) {
    const b2Vec2 n = b2Mul(xf.q, poly.m_normals[i]);
    const float denom = b2Dot(n, d);
    // Skipping these sides also rules out a zero denom in the division below.
    if (denom >= 0) continue;  // not moving towards this side
    const b2Vec2 a = v[i], b = v[(i + 1) % poly.m_count];
    // Solves for the centre being r above the side's line. With the side at y = 0, normal (0,1),
    // start height 3, d = (0,-1) and r = 1, t = (1 - 3) / -1 = 2.
    const float t = (r - b2Dot(n, o - a)) / denom;
    if (t < 0 || t > tMax) continue;
    const b2Vec2 p = o + t * d - r * n;
    const b2Vec2 e = b - a;
    // s is the touch position along the side, 0 at a and 1 at b. Outside that range the circle
    // meets only the side's extended line, and any real touch is at a corner, handled below.
    const float s = b2Dot(p - a, e) / b2Dot(e, e);
    if (s >= 0 && s <= 1) take(t, n, p);
  }
  // Growing a polygon by r rounds its corners, so each corner is swept as a circle of radius r. A
  // ray needs no such pass, since the side test includes both end points.
  if (r > 0) {
    for (int i = 0; i < poly.m_count; ++i) {
      const float t = RayCircle(o, d, v[i], r, tMax);
      if (t < 0) continue;
      b2Vec2 n = o + t * d - v[i];
      n.Normalize();
      take(t, n, v[i]);
    }
  }
  return best;
}

bool Contains(const b2AABB& box, b2Vec2 p) {
  return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

// Whether the segment a-b comes within a hair of the box (slabs; a grazing ray counts).
bool SegmentNear(const b2AABB& box, b2Vec2 a, b2Vec2 b) {
  constexpr float kHair = 1e-3f;
  // t0..t1 is the part of the segment inside the slabs checked so far; it is empty once t0 passes
  // t1.
  float t0 = 0, t1 = 1;
  const b2Vec2 d = b - a;
  const float lo[2] = {box.lowerBound.x - kHair, box.lowerBound.y - kHair};
  const float hi[2] = {box.upperBound.x + kHair, box.upperBound.y + kHair};
  const float o[2] = {a.x, a.y}, v[2] = {d.x, d.y};
  for (int k = 0; k < 2; ++k) {
    // Nearly parallel to this slab: dividing would blow up, so the start alone decides whether the
    // segment can be inside.
    if (std::abs(v[k]) < 1e-12f) {
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    float ta = (lo[k] - o[k]) / v[k], tb = (hi[k] - o[k]) / v[k];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

// Whether the ray o + t d, t in [0, length], comes within a hair of the polygon's corners' span:
// Box2D misses a ray that grazes a corner or runs along a side, never one that passes clear.
bool RayNear(const b2PolygonShape& poly, const b2Transform& xf, b2Vec2 o, b2Vec2 d, float length) {
  constexpr float kHair = 1e-3f;
  float acrossLo = b2_maxFloat, acrossHi = -b2_maxFloat, alongLo = b2_maxFloat, alongHi = -b2_maxFloat;
  for (int i = 0; i < poly.m_count; ++i) {
    // Since d is unit, along is the distance down the ray and across the signed distance to its
    // side. Corners with across values on both sides of 0 mean the ray's line passes through the
    // polygon.
    const b2Vec2 rel = b2Mul(xf, poly.m_vertices[i]) - o;
    const float along = b2Dot(rel, d), across = b2Cross(d, rel);
    acrossLo = std::min(acrossLo, across);
    acrossHi = std::max(acrossHi, across);
    alongLo = std::min(alongLo, along);
    alongHi = std::max(alongHi, along);
  }
  return acrossLo <= kHair && acrossHi >= -kHair && alongHi >= -kHair && alongLo <= length + kHair;
}

Physics2D::State& Settings() {
  return PerRun<Physics2D::State>::get();
}

}  // namespace

bool PhysicsWorld::PointInside(const ProxyPiece& piece, const b2Transform& xf, b2Vec2 p) {
  return piece.shape().TestPoint(xf, p);
}

// Returns 0 with nearest set to p itself when p is in the piece or on its edge; otherwise nearest
// is a point on the outline. Gather relies on this to choose the normal of a cast that starts
// overlapping.
float PhysicsWorld::DistanceTo(const ProxyPiece& piece, const b2Transform& xf, b2Vec2 p, b2Vec2* nearest) {
  if (piece.isCircle) {
    const b2Vec2 c = b2Mul(xf, piece.circle.m_p);
    b2Vec2 d = p - c;
    const float len = d.Length();
    // Returning here also keeps a p at the circle's centre, where len is 0, from reaching the
    // division below.
    if (len <= piece.circle.m_radius) {
      *nearest = p;
      return 0;
    }
    *nearest = c + (piece.circle.m_radius / len) * d;
    return len - piece.circle.m_radius;
  }
  if (piece.polygon.TestPoint(xf, p)) {
    *nearest = p;
    return 0;
  }
  const b2PolygonShape& poly = piece.polygon;
  float best = b2_maxFloat;
  for (int i = 0; i < poly.m_count; ++i) {
    const b2Vec2 a = b2Mul(xf, poly.m_vertices[i]), b = b2Mul(xf, poly.m_vertices[(i + 1) % poly.m_count]);
    const b2Vec2 e = b - a;
    // The clamp holds the projection on the side, so a p beyond either end measures to the corner.
    const float s = b2Clamp(b2Dot(p - a, e) / b2Dot(e, e), 0.0f, 1.0f);
    const b2Vec2 q = a + s * e;
    const float dist = b2Distance(p, q);
    if (dist < best) {
      best = dist;
      *nearest = q;
    }
  }
  return best;
}

void PhysicsWorld::OverlapCircle(glm::vec2 point, float radius, int mask, bool all,
                                 std::vector<Collider2D*>& out) {
  out.clear();
  if (!Finite(point) || !std::isfinite(radius)) {
    WarnOnce(Settings().warnedOverlap, "overlap query at a broken position or radius; nothing found");
    return;
  }
  // Must come before the tree and proxy transforms are read, or the query could use outdated
  // positions.
  EnsureSynced();
  // A negative radius is treated as a point query instead of inverting the query box.
  radius = std::max(radius, 0.0f);
  const b2Vec2 p = B(point);
  struct Q {
    const PhysicsWorld* w;
    b2Vec2 p;
    float r;
    int mask;
    std::vector<Collider2D*>* out;
    bool QueryCallback(int32 id) {
      const ProxyPiece& piece = *static_cast<const ProxyPiece*>(w->tree_.GetUserData(id));
      Collider2D* c = piece.owner;
      if (!w->Usable(c, mask)) return true;
      // Cheap skip for a collider whose previous piece already matched. It catches only
      // consecutive repeats; the sort and unique below remove the others.
      if (!out->empty() && out->back() == c) return true;
      b2Vec2 nearest;
      // Checks the piece's own box before paying for the exact distance.
      if (!b2TestOverlap(piece.aabb, b2AABB{p - b2Vec2(r, r), p + b2Vec2(r, r)})) return true;
      if (DistanceTo(piece, c->proxy_->xf, p, &nearest) <= r) out->push_back(c);
      return true;
    }
  } q{this, p, radius, mask, &out};
  tree_.Query(&q, b2AABB{p - b2Vec2(radius, radius), p + b2Vec2(radius, radius)});
  // Sorting by registration id gives a stable order whatever order the tree reports pieces in, and
  // puts duplicates side by side, as std::unique requires.
  std::sort(out.begin(), out.end(),
            [](Collider2D* a, Collider2D* b) { return a->proxy_->id < b->proxy_->id; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  if (!all && out.size() > 1) out.erase(out.begin() + 1, out.end());
}

void PhysicsWorld::OverlapPoint(glm::vec2 point, int mask, bool all, std::vector<Collider2D*>& out) {
  out.clear();
  if (!Finite(point)) {
    WarnOnce(Settings().warnedOverlap, "overlap query at a broken position or radius; nothing found");
    return;
  }
  EnsureSynced();
  const b2Vec2 p = B(point);
  struct Q {
    const PhysicsWorld* w;
    b2Vec2 p;
    int mask;
    std::vector<Collider2D*>* out;
    bool QueryCallback(int32 id) {
      const ProxyPiece& piece = *static_cast<const ProxyPiece*>(w->tree_.GetUserData(id));
      Collider2D* c = piece.owner;
      if (w->Usable(c, mask) && PointInside(piece, c->proxy_->xf, p)) out->push_back(c);
      return true;
    }
  } q{this, p, mask, &out};
  // The box has no extent, so the tree proposes only pieces whose boxes cover the point.
  tree_.Query(&q, b2AABB{p, p});
  std::sort(out.begin(), out.end(),
            [](Collider2D* a, Collider2D* b) { return a->proxy_->id < b->proxy_->id; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  if (!all && out.size() > 1) out.erase(out.begin() + 1, out.end());
}

// Fills found_ with at most one hit per collider and returns whether there is one. With all set
// the list is fully sorted; otherwise only its front is meaningful. length receives the distance
// actually used, always finite and non-negative, but is left untouched when the input is rejected.
bool PhysicsWorld::Gather(glm::vec2 origin, float radius, glm::vec2 direction, float distance, int mask,
                          bool all, float* length) {
  // found_ is reused by every cast, so hits must be converted before the next one.
  found_.clear();
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || std::isnan(radius)) {
    WarnOnce(Settings().warnedCast, "cast from a broken origin, direction or distance; nothing hit");
    return false;
  }
  if (radius < 0 || std::isinf(radius)) {
    WarnOnce(Settings().warnedRadius, "circle cast with a negative or infinite radius; using 0");
    radius = 0;
  }
  EnsureSynced();
  const float len = glm::length(direction);
  b2Vec2 d = len > 1e-12f ? B(direction / len) : b2Vec2(0, 0);
  // Direction (0,2) with distance -3 becomes d = (0,-1) and distance 3, so everything below works
  // with a non-negative length.
  if (distance < 0) {
    d = -d;
    distance = -distance;
  }
  const b2Vec2 o = B(origin);
  // Has to precede the infinity check: an infinite cast with no direction then tests the origin
  // only, instead of being given a reach.
  if (len <= 1e-12f) distance = 0;
  if (std::isinf(distance)) {
    // Far enough to leave every collider behind.
    float reach = 1;
    // The farthest corner of the world bounds, plus the radius and a margin of 1, is beyond every
    // collider in any direction. Without bounds the reach stays 1.
    if (hasBounds_)
      for (b2Vec2 corner :
           {bounds_.lowerBound, bounds_.upperBound, b2Vec2(bounds_.lowerBound.x, bounds_.upperBound.y),
            b2Vec2(bounds_.upperBound.x, bounds_.lowerBound.y)})
        reach = std::max(reach, b2Distance(o, corner) + radius + 1);
    distance = reach;
  }
  *length = distance;

  float bestT = -1;
  const b2RayCastInput ray{o, o + distance * d, 1.0f};
  auto consider = [&](const ProxyPiece& piece) {
    Collider2D* c = piece.owner;
    // Most pieces a ray passes are missed: whether the collider counts is asked only of a hit.
    const b2Transform& xf = c->proxy_->xf;
    Hit h;
    b2Vec2 nearest;
    // The start-inside test only where the start lies in the piece's box.
    const bool startsInside = radius > 0 ? DistanceTo(piece, xf, o, &nearest) <= radius
                                         : Contains(piece.aabb, o) && piece.shape().TestPoint(xf, o);
    if (startsInside) {
      h.t = 0;
      h.centroid = o;
      h.point = radius > 0 ? nearest : o;
      b2Vec2 n = o - h.point;
      // Normalize returns the old length. It is about zero when the origin is itself the nearest
      // point, which leaves no direction between the two, so the normal is taken against the
      // travel.
      if (n.Normalize() <= 1e-7f) n = -d;
      h.normal = n;
    } else if (distance > 0) {
      if (radius > 0) {
        h = SweepCircle(piece, xf, o, radius, d, distance);
      } else {
        b2RayCastOutput ro;
        if (piece.shape().RayCast(&ro, ray, xf, 0)) {
          // The ray input spans the whole cast with a maximum fraction of 1, so the fraction
          // scales directly to a distance.
          h.t = ro.fraction * distance;
          h.normal = ro.normal;
          h.point = o + h.t * d;
          h.centroid = h.point;
        } else if (!piece.isCircle && SegmentNear(piece.aabb, ray.p1, ray.p2) &&
                   RayNear(piece.polygon, xf, o, d, distance)) {
          // Box2D's polygon ray test may miss a ray that only grazes a corner or runs along a side;
          // a ray that never comes near the piece's box cannot.
          h = SweepCircle(piece, xf, o, 0, d, distance);
        }
      }
    }
    // Filtering before bestT changes matters: a masked-out collider must not shorten the walk and
    // hide a usable one behind it.
    if (h.t < 0 || !Usable(c, mask)) return;
    if (bestT < 0 || h.t < bestT) bestT = h.t;
    for (CastHit& f : found_)
      if (f.collider == c) {
        // Another piece of a known collider replaces its hit only when strictly nearer: touches at
        // 4 and then 2 leave 2.
        if (h.t < f.t) f = {c, h.t, h.point, h.normal, h.centroid};
        return;
      }
    found_.push_back({c, h.t, h.point, h.normal, h.centroid});
  };

  struct Q {
    const PhysicsWorld* w;
    decltype(consider)* fn;
    bool QueryCallback(int32 id) {
      (*fn)(*static_cast<const ProxyPiece*>(w->tree_.GetUserData(id)));
      return true;
    }
  } q{this, &consider};
  // A zero-length cast uses a box query, because Box2D's ray walk needs a ray with some length.
  if (distance <= 0) {
    tree_.Query(&q, b2AABB{o - b2Vec2(radius, radius), o + b2Vec2(radius, radius)});
  } else if (radius > 0) {
    const b2Vec2 end = o + distance * d;
    // This box covers the whole sweep and can propose pieces far from a diagonal path; consider
    // rejects those exactly.
    tree_.Query(&q, b2AABB{b2Min(o, end) - b2Vec2(radius, radius), b2Max(o, end) + b2Vec2(radius, radius)});
  } else {
    struct R {
      const PhysicsWorld* w;
      decltype(consider)* fn;
      const float* bestT;
      float distance;
      bool all;
      // Box2D clips the remaining walk to the returned fraction: a best hit at 4 in a cast of 20
      // returns 0.2, so boxes beyond that are skipped.
      float RayCastCallback(const b2RayCastInput& input, int32 id) {
        (*fn)(*static_cast<const ProxyPiece*>(w->tree_.GetUserData(id)));
        // Nearest only: nothing beyond the best hit matters (zero would stop the walk; ties still count).
        if (all || *bestT < 0) return input.maxFraction;
        return std::max(*bestT / distance, 1e-7f);
      }
    } rc{this, &consider, &bestT, distance, all};
    tree_.RayCast(&rc, b2RayCastInput{o, o + distance * d, 1.0f});
  }

  // Ties go to the lower registration id, so the result doesn't depend on the tree's visiting
  // order.
  auto before = [](const CastHit& a, const CastHit& b) {
    return a.t < b.t || (a.t == b.t && a.collider->proxy_->id < b.collider->proxy_->id);
  };
  if (all)
    std::sort(found_.begin(), found_.end(), before);
  else if (found_.size() > 1)
    std::iter_swap(found_.begin(), std::min_element(found_.begin(), found_.end(), before));
  return !found_.empty();
}

RaycastHit2D PhysicsWorld::ToHit(const CastHit& f, float length) {
  RaycastHit2D h;
  h.collider = f.collider;
  h.point = G(f.point);
  h.normal = G(f.normal);
  h.centroid = G(f.centroid);
  h.distance = f.t;
  // The guard gives a zero-length cast fraction 0 instead of dividing by zero.
  h.fraction = length > 0 ? f.t / length : 0;
  return h;
}

RaycastHit2D PhysicsWorld::CastFirst(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                                     int mask) {
  float length = 0;
  if (!Gather(origin, radius, direction, distance, mask, false, &length)) return {};
  // Gather returned true, so found_ has a front, and it is the nearest hit.
  return ToHit(found_.front(), length);
}

void PhysicsWorld::Cast(glm::vec2 origin, float radius, glm::vec2 direction, float distance, int mask,
                        std::vector<RaycastHit2D>& out) {
  out.clear();
  float length = 0;
  // out was cleared first, so a rejected or empty cast leaves no hits from an earlier call.
  if (!Gather(origin, radius, direction, distance, mask, true, &length)) return;
  out.reserve(found_.size());
  for (const CastHit& f : found_) out.push_back(ToHit(f, length));
}

}  // namespace hh
