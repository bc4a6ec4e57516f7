#pragma once

// Engine-internal: the Box2D side of the colliders. Game code includes physics_2d.h instead.

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace hh {

struct ProxyPiece {
  Collider2D* owner = nullptr;
  bool isCircle = false;
  b2CircleShape circle;
  b2PolygonShape polygon;
  int32 proxyId = b2_nullNode;
  b2AABB aabb{b2Vec2(0, 0), b2Vec2(0, 0)};
  const b2Shape& shape() const {
    return isCircle ? static_cast<const b2Shape&>(circle) : static_cast<const b2Shape&>(polygon);
  }
};

struct ColliderProxy {
  uint64_t id = 0;  // registration order: ties and message order follow it
  std::vector<ProxyPiece> pieces;
  b2Transform xf;
  float angle = 0;
  glm::mat2 linear{0.0f};  // the object's world 2D linear map, as last synced
  glm::vec2 position{0.0f};
  glm::mat2 k{0.0f};  // scale and shear baked into the pieces
  bool shapeDirty = true;
  bool synced = false;
  int layer = 0;
  bool trigger = false;
  b2AABB aabb{b2Vec2(0, 0), b2Vec2(0, 0)};
  // Where the collider was at the end of the last fixed step, for sweeps.
  b2Transform stepXf;
  float stepAngle = 0;
  b2AABB stepAabb{b2Vec2(0, 0), b2Vec2(0, 0)};
  bool hasStep = false;
  bool changedSinceStep = true;
  Handle<Rigidbody2D> body;
  const Object* parent = nullptr;  // a new parent may bring a new body
};

enum class ContactEvent : uint8_t { Enter, Stay, Exit };

// Colliders, the broad-phase tree, the contact list and the queries of one engine.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();

  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  void MarkShapeDirty(Collider2D* c);
  void BodiesChanged() { bodiesDirty_ = true; }
  void Shutdown() { shuttingDown_ = true; }

  void SyncAll();
  void SyncOne(Collider2D* c);
  void EnsureSynced();
  // One fixed step of contacts: pairs, then messages.
  void Step();

  bool IsTouching(const Collider2D& a, const Collider2D& b) const;

  // Queries; see Physics2D.
  void OverlapCircle(glm::vec2 p, float r, int mask, bool all, std::vector<Collider2D*>& out);
  void OverlapPoint(glm::vec2 p, int mask, bool all, std::vector<Collider2D*>& out);
  RaycastHit2D CastFirst(glm::vec2 origin, float radius, glm::vec2 dir, float distance, int mask);
  void Cast(glm::vec2 origin, float radius, glm::vec2 dir, float distance, int mask,
            std::vector<RaycastHit2D>& out);

  static bool PointInside(const ProxyPiece& piece, const b2Transform& xf, b2Vec2 p);
  // Distance from p to the piece's surface (0 inside) and the nearest surface point.
  static float DistanceTo(const ProxyPiece& piece, const b2Transform& xf, b2Vec2 p, b2Vec2* nearest);

 private:
  struct Contact {
    uint64_t lo, hi;  // ids, lo < hi
    Collider2D* a;    // lo
    Collider2D* b;    // hi
    bool trigger;
    uint32_t serial;
    bool swept;  // touched only on the way between two steps: looked at again next step
  };
  struct Event {
    ContactEvent kind;
    bool trigger;
    Handle<Collider2D> a, b;
    uint64_t lo, hi;
    uint32_t serial;
  };
  enum class Pairing { None, Trigger, Collision };
  struct CastHit {
    Collider2D* collider;
    float t;
    b2Vec2 point, normal, centroid;
  };
  // Fills found_ (the nearest first); false when nothing was hit.
  bool Gather(glm::vec2 origin, float radius, glm::vec2 dir, float distance, int mask, bool all,
              float* length);
  static RaycastHit2D ToHit(const CastHit& hit, float length);

  ColliderProxy& P(Collider2D* c) const { return *c->proxy_; }
  bool Usable(const Collider2D* c, int mask) const;
  void Rebuild(Collider2D* c);
  void Sync(Collider2D* c);
  Pairing Eligible(Collider2D* a, Collider2D* b) const;
  bool Overlapping(Collider2D* a, Collider2D* b) const;
  bool SweptTouch(Collider2D* a, Collider2D* b) const;
  const Contact* FindContact(uint64_t lo, uint64_t hi) const;
  void Deliver(std::vector<Event>& events);
  void Send(Collider2D* self, Collider2D* other, ContactEvent kind, bool trigger);
  void TightenTree();

  b2DynamicTree tree_;
  // A tree grown one insertion at a time is looser than one built over all its pieces at once, and
  // every query pays for that: the pieces in it, and how many came since it was last built whole.
  int treeLeaves_ = 0;
  int treeGrown_ = 0;
  std::vector<Collider2D*> colliders_;  // by id
  std::vector<Contact> contacts_;       // sorted by (lo, hi)
  std::vector<Collider2D*> dirty_;
  std::vector<CastHit> found_;  // scratch of the casts, which never call out while filling it
  uint64_t nextId_ = 1;
  uint32_t nextSerial_ = 1;
  long syncedFrame_ = -1;
  bool bodiesDirty_ = false;
  bool shuttingDown_ = false;
  bool hasBounds_ = false;
  b2AABB bounds_{b2Vec2(0, 0), b2Vec2(0, 0)};
};

}  // namespace hh
