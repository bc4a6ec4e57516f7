/*
 * Keeps the Box2D shapes and broad-phase boxes of registered colliders in step with their objects'
 * transforms. Register creates a collider's proxy and Unregister ends its contacts and frees it.
 * In between, Sync compares the object with what the proxy last saw, splits the world transform
 * into a rotation and a remainder baked into the shapes, and either moves the boxes in the tree or
 * has Rebuild remake them. EnsureSynced chooses between a full pass and the dirty list, then may
 * tighten the tree. The proxies, the tree and its two counters are shared state, so adding or
 * removing a tree leaf must also update the counters.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/object.h"
#include "engine/time/time.h"

namespace hh {
namespace {

struct Affine {
  glm::mat3 linear;
  glm::vec3 translation;
};

// The object's full world transform, composed from the local parts (cheaper than matrices).
Affine WorldAffine(const Object* o) {
  glm::mat3 l = glm::mat3_cast(o->localRotation());
  const glm::vec3 s = o->localScale();
  // Scaling the columns gives rotation * scale, so scale acts first, along the object's own axes.
  l[0] *= s.x;
  l[1] *= s.y;
  l[2] *= s.z;
  Affine a{l, o->localPosition()};
  if (const Object* p = o->parent()) {
    const Affine pa = WorldAffine(p);
    a.linear = pa.linear * a.linear;
    a.translation = pa.linear * a.translation + pa.translation;
  }
  return a;
}

// The tolerance is absolute near zero and relative for large entries: about 1e-6 at 0, about 1e-4
// at 100.
bool Near(const glm::mat2& a, const glm::mat2& b) {
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 2; ++r)
      if (std::abs(a[c][r] - b[c][r]) > 1e-6f * (1 + std::abs(a[c][r]))) return false;
  return true;
}

// Convex hull, counter-clockwise, without repeated or collinear points.
int Hull(std::vector<glm::vec2> pts, b2Vec2* out) {
  // Both chain passes below need this order, and std::unique only drops neighbours.
  std::sort(pts.begin(), pts.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end(),
                        [](glm::vec2 a, glm::vec2 b) { return glm::length(a - b) <= 1e-6f; }),
            pts.end());
  if (pts.size() < 3) return 0;
  std::vector<glm::vec2> h(pts.size() * 2);
  auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The upper chain runs back from the last point; t stops it from popping the finished lower
  // chain. It ends on the starting point again, hence k - 1 below: a unit square leaves k = 5 and
  // n = 4.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  const int n = int(k) - 1;
  if (n < 3 || n > b2_maxPolygonVertices) return 0;
  for (int i = 0; i < n; ++i) out[i] = {h[size_t(i)].x, h[size_t(i)].y};
  return n;
}

// Fills a polygon shape directly: b2PolygonShape::Set asserts on slivers that scale tweens
// produce (a hint growing from zero), and we want no skin around our polygons.
bool MakePolygon(const std::vector<glm::vec2>& points, b2PolygonShape& shape) {
  b2Vec2 v[b2_maxPolygonVertices];
  const int n = Hull(points, v);
  if (n < 3) return false;
  // Shoelace sums: for the unit square the crosses add up to 2, so the area is 1, and c is (3, 3),
  // which over 6 * area gives the centroid (0.5, 0.5).
  float area = 0;
  b2Vec2 c(0, 0);
  for (int i = 0; i < n; ++i) {
    const b2Vec2 a = v[i], b = v[(i + 1) % n];
    const float cr = b2Cross(a, b);
    area += cr;
    c += cr * (a + b);
  }
  area *= 0.5f;
  if (area <= 1e-10f) return false;
  shape.m_count = n;
  for (int i = 0; i < n; ++i) {
    shape.m_vertices[i] = v[i];
    b2Vec2 e = v[(i + 1) % n] - v[i];
    // This is (e.y, -e.x), which points outward only because Hull returns counter-clockwise
    // points: a bottom edge (1, 0) gives (0, -1).
    b2Vec2 normal = b2Cross(e, 1.0f);
    normal.Normalize();
    shape.m_normals[i] = normal;
  }
  shape.m_centroid = (1.0f / (6.0f * area)) * c;
  shape.m_radius = 0;
  return true;
}

b2AABB Union(const b2AABB& a, const b2AABB& b) {
  b2AABB u;
  u.Combine(a, b);
  return u;
}

}  // namespace

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
  // Set first so that Unregister sends no Exit messages; the loop walks a copy because Unregister
  // erases from colliders_.
  shuttingDown_ = true;
  for (Collider2D* c : std::vector<Collider2D*>(colliders_)) Unregister(c);
}

void PhysicsWorld::Register(Collider2D* c) {
  c->proxy_ = std::make_unique<ColliderProxy>();
  ColliderProxy& p = P(c);
  // Ids only grow, so appending keeps colliders_ sorted by id, as the binary search in Unregister
  // requires.
  p.id = nextId_++;
  p.body = c->GetComponentInParent<Rigidbody2D>();
  p.parent = c->gameObject()->parent();
  colliders_.push_back(c);
  Sync(c);
  // Often placed right after it wakes (a pooled object): the next query looks again.
  dirty_.push_back(c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
  if (!c->proxy_) return;
  ColliderProxy& p = P(c);
  for (ProxyPiece& piece : p.pieces) {
    if (piece.proxyId == b2_nullNode) continue;
    tree_.DestroyProxy(piece.proxyId);
    --treeLeaves_;
  }
  auto it = std::lower_bound(colliders_.begin(), colliders_.end(), p.id,
                             [](Collider2D* x, uint64_t id) { return x->proxy_->id < id; });
  if (it != colliders_.end() && *it == c) colliders_.erase(it);
  // A leftover entry would make EnsureSynced sync a collider whose proxy is gone.
  std::erase(dirty_, c);

  // Its contacts end now, while both sides still exist; the messages go out at once.
  std::vector<Event> exits;
  std::erase_if(contacts_, [&](const Contact& k) {
    if (k.a != c && k.b != c) return false;
    exits.push_back({ContactEvent::Exit, k.trigger, k.a, k.b, k.lo, k.hi, k.serial});
    return true;
  });
  // Sent after the contacts have left the list but before the proxy is released.
  if (!shuttingDown_) Deliver(exits);
  c->proxy_.reset();
}

// Only queues the work: the shapes are remade at the next Sync. An unregistered collider needs no
// mark, since a new proxy starts with shapeDirty set.
void PhysicsWorld::MarkShapeDirty(Collider2D* c) {
  if (!c->proxy_) return;
  P(c).shapeDirty = true;
  if (std::find(dirty_.begin(), dirty_.end(), c) == dirty_.end()) dirty_.push_back(c);
}

void PhysicsWorld::Rebuild(Collider2D* c) {
  ColliderProxy& p = P(c);
  for (ProxyPiece& piece : p.pieces) {
    if (piece.proxyId == b2_nullNode) continue;
    tree_.DestroyProxy(piece.proxyId);
    --treeLeaves_;
  }
  p.pieces.clear();
  std::vector<ConvexPiece> geometry;
  c->BuildPieces(p.k, geometry);
  p.pieces.reserve(geometry.size());
  for (const ConvexPiece& g : geometry) {
    ProxyPiece piece;
    piece.owner = c;
    if (g.circle) {
      // Written as !(radius > 0) so that a NaN radius is rejected along with zero and negative
      // ones.
      if (!(g.radius > 0) || !std::isfinite(g.radius) || !std::isfinite(g.center.x) ||
          !std::isfinite(g.center.y))
        continue;
      piece.isCircle = true;
      piece.circle.m_p = {g.center.x, g.center.y};
      piece.circle.m_radius = g.radius;
    } else if (!MakePolygon(g.points, piece.polygon)) {
      continue;  // no area at this scale
    }
    p.pieces.push_back(piece);
  }
  // A separate pass, because the tree keeps a pointer to each piece: p.pieces must not grow or
  // reallocate once the proxies exist.
  for (ProxyPiece& piece : p.pieces) {
    piece.shape().ComputeAABB(&piece.aabb, p.xf, 0);
    piece.proxyId = tree_.CreateProxy(piece.aabb, &piece);
    ++treeLeaves_;
    ++treeGrown_;
  }
  p.shapeDirty = false;
}

void PhysicsWorld::Sync(Collider2D* c) {
  ColliderProxy& p = P(c);
  const Object* o = c->gameObject();
  if (p.parent != o->parent()) {
    p.parent = o->parent();
    p.body = c->GetComponentInParent<Rigidbody2D>();
    p.changedSinceStep = true;
  }
  if (p.layer != o->layer()) {
    p.layer = o->layer();
    p.changedSinceStep = true;
  }
  if (p.trigger != c->isTrigger()) {
    p.trigger = c->isTrigger();
    p.changedSinceStep = true;
  }
  const Affine a = WorldAffine(o);
  const glm::mat2 linear(glm::vec2(a.linear[0]), glm::vec2(a.linear[1]));
  const glm::vec2 position(a.translation);
  // The comparison is exact, so any movement at all gets through, while an unmoved collider costs
  // only the transform walk.
  if (p.synced && !p.shapeDirty && linear == p.linear && position == p.position) return;
  const bool finite = std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(linear[0][0]) &&
                      std::isfinite(linear[0][1]) && std::isfinite(linear[1][0]) &&
                      std::isfinite(linear[1][1]);
  const bool linearChanged = !p.synced || linear != p.linear;
  p.linear = linear;
  p.position = position;
  p.synced = true;
  p.changedSinceStep = true;

  glm::mat2 k = p.k;
  if (linearChanged) {
    // linear = R(angle) * k, with k upper triangular: rotation goes to Box2D, the rest into the shapes.
    float angle = 0;
    if (!finite)
      angle = 0;
    else if (glm::length(linear[0]) > 0)
      angle = std::atan2(linear[0].y, linear[0].x);
    else if (glm::length(linear[1]) > 0)
      angle = std::atan2(linear[1].y, linear[1].x) - b2_pi * 0.5f;
    // Example: scale (2, 3) turned by 90 degrees has columns (0, 2) and (-3, 0). The angle is
    // pi/2, and unrotating leaves k with columns (2, 0) and (0, 3). A mirrored x axis comes out as
    // a half turn with a negative k[1][1]; Hull puts the winding right again.
    p.angle = angle;
    const float cs = std::cos(angle), sn = std::sin(angle);
    const glm::mat2 unrotate(glm::vec2(cs, -sn), glm::vec2(sn, cs));
    k = finite ? unrotate * linear : glm::mat2(0.0f);
  }
  const b2Transform old = p.xf;
  // Must be set before Rebuild, which computes the new boxes from p.xf.
  p.xf.Set(finite ? b2Vec2(position.x, position.y) : b2Vec2(0, 0), p.angle);
  // p.k changes only together with the pieces, so k is compared with what is really baked in and
  // small changes cannot add up unnoticed. Pure movement or rotation takes the cheaper branch.
  if (p.shapeDirty || !Near(k, p.k)) {
    p.k = k;
    Rebuild(c);
  } else {
    // MoveProxy uses the displacement to stretch the enlarged box in the direction of travel, so
    // steady motion reinserts the leaf less often.
    const b2Vec2 moved = p.xf.p - old.p;
    for (ProxyPiece& piece : p.pieces) {
      piece.shape().ComputeAABB(&piece.aabb, p.xf, 0);
      tree_.MoveProxy(piece.proxyId, piece.aabb, moved);
    }
  }
  if (p.pieces.empty()) {
    p.aabb.lowerBound = p.aabb.upperBound = p.xf.p;
  } else {
    p.aabb = p.pieces[0].aabb;
    for (const ProxyPiece& piece : p.pieces) p.aabb = Union(p.aabb, piece.aabb);
    // Only widens: the area a collider has left stays inside bounds_. Colliders without pieces add
    // nothing.
    bounds_ = hasBounds_ ? Union(bounds_, p.aabb) : p.aabb;
    hasBounds_ = true;
  }
}

void PhysicsWorld::SyncOne(Collider2D* c) {
  if (c->proxy_) Sync(c);
}

void PhysicsWorld::SyncAll() {
  if (bodiesDirty_) {
    // A body's type or flag decides pairings: every pair is looked at again.
    for (Collider2D* c : colliders_) {
      P(c).body = c->GetComponentInParent<Rigidbody2D>();
      P(c).changedSinceStep = true;
    }
    bodiesDirty_ = false;
  }
  for (Collider2D* c : colliders_) Sync(c);
  dirty_.clear();
  // Lets later EnsureSynced calls in this frame settle for the dirty list, unless
  // autoSyncTransforms is on.
  syncedFrame_ = Time::frameCount();
}

void PhysicsWorld::EnsureSynced() {
  if (Physics2D::autoSyncTransforms || syncedFrame_ != Time::frameCount()) {
    SyncAll();
  } else {
    // Goes by index, so an entry appended during a Sync would not invalidate the loop.
    for (size_t i = 0; i < dirty_.size(); ++i) Sync(dirty_[i]);
    dirty_.clear();
  }
  TightenTree();
}

// Box2D's whole-tree build takes time as the cube of the pieces: only a tree of a level's size is
// built again, and only once a quarter of it is new (a level loading, not a line growing).
void PhysicsWorld::TightenTree() {
  constexpr int kMaxLeaves = 128, kMinGrown = 8;
  // With 40 leaves, 10 new ones trigger a build (10 * 4 = 40) and 9 do not. Pieces remade by
  // Rebuild count as new too. Leaves keep their ids through the build, so the stored proxyIds stay
  // valid.
  if (treeGrown_ < kMinGrown || treeGrown_ * 4 < treeLeaves_ || treeLeaves_ > kMaxLeaves) return;
  tree_.RebuildBottomUp();
  treeGrown_ = 0;
}

}  // namespace hh
