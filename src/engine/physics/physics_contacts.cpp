/*
 * Works out which colliders touch at each step and tells the components on both sides. Step
 * carries over contacts whose colliders have not changed, tests changed colliders against the
 * tree, and merges the old and new lists into enter, stay and exit events, which Deliver passes to
 * Send once for each side. contacts_ stays sorted by the pair of proxy ids, because both the merge
 * and FindContact's binary search need that order. The new contacts and poses are stored before
 * any message goes out, so a handler that calls IsTouching sees the new state.
 */
#include <algorithm>
#include <cmath>

#include <box2d/b2_time_of_impact.h>

#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"

namespace hh {
namespace {

// A collider that jumps farther than this in one step was placed, not moved: no sweep.
constexpr float kMaxSweep = 5.0f;

// Brings an angle difference into -pi..pi so that a sweep turns the short way: from 3.1 to -3.1 is
// -6.2, which becomes about 0.08.
float WrapAngle(float a) {
  while (a > b2_pi) a -= 2 * b2_pi;
  while (a < -b2_pi) a += 2 * b2_pi;
  return a;
}

// A circle first with a polygon second has no branch and leaves zero points, so callers must pass
// the polygon first.
void Manifold(const ProxyPiece& a, const b2Transform& xa, const ProxyPiece& b, const b2Transform& xb,
              b2Manifold* m) {
  m->pointCount = 0;
  if (a.isCircle && b.isCircle)
    b2CollideCircles(m, &a.circle, xa, &b.circle, xb);
  else if (!a.isCircle && b.isCircle)
    b2CollidePolygonAndCircle(m, &a.polygon, xa, &b.circle, xb);
  else if (!a.isCircle && !b.isCircle)
    b2CollidePolygons(m, &a.polygon, xa, &b.polygon, xb);
}

}  // namespace

// The filter for queries. The collider must be registered, as its proxy is read without a check.
bool PhysicsWorld::Usable(const Collider2D* c, int mask) const {
  // Layer and trigger flag as they are now, not as last synced: both are cheap to read.
  const ColliderProxy& p = *c->proxy_;
  const int layer = c->gameObject()->layer();
  if (layer < 0 || layer >= LayerMask::kLayerCount || !(unsigned(mask) >> layer & 1u)) return false;
  if (c->isTrigger() && !Physics2D::queriesHitTriggers) return false;
  if (const Rigidbody2D* body = p.body.get(); body && !body->simulated()) return false;
  return true;
}

// Decides whether a pair may touch and as what. It uses the layer and trigger flag stored at the
// last sync, where Usable reads the live ones.
PhysicsWorld::Pairing PhysicsWorld::Eligible(Collider2D* a, Collider2D* b) const {
  if (a->gameObject() == b->gameObject()) return Pairing::None;
  const ColliderProxy& pa = P(a);
  const ColliderProxy& pb = P(b);
  const Rigidbody2D* ba = pa.body.get();
  const Rigidbody2D* bb = pb.body.get();
  // The null test matters: two colliders without a body have equal pointers but do not share a
  // body.
  if (ba && ba == bb) return Pairing::None;
  if ((ba && !ba->simulated()) || (bb && !bb->simulated())) return Pairing::None;
  const bool layersValid = pa.layer >= 0 && pa.layer < 32 && pb.layer >= 0 && pb.layer < 32;
  if (layersValid && Physics2D::GetIgnoreLayerCollision(pa.layer, pb.layer)) return Pairing::None;
  // Comes before the body test, so a trigger pair needs no moving body, while a solid pair needs
  // at least one body that is not static.
  if (pa.trigger || pb.trigger) return Pairing::Trigger;
  const bool movable =
      (ba && ba->bodyType() != RigidbodyType2D::Static) || (bb && bb->bodyType() != RigidbodyType2D::Static);
  return movable ? Pairing::Collision : Pairing::None;
}

bool PhysicsWorld::Overlapping(Collider2D* a, Collider2D* b) const {
  const ColliderProxy& pa = P(a);
  const ColliderProxy& pb = P(b);
  // Box tests come first, for the whole collider and then for each piece, so the costlier shape
  // test runs only on pieces that could meet.
  if (!b2TestOverlap(pa.aabb, pb.aabb)) return false;
  for (const ProxyPiece& x : pa.pieces)
    for (const ProxyPiece& y : pb.pieces)
      if (b2TestOverlap(x.aabb, y.aabb) && b2TestOverlap(&x.shape(), 0, &y.shape(), 0, pa.xf, pb.xf))
        return true;
  return false;
}

// Whether the two touched somewhere between the last step and now, moving in straight lines.
bool PhysicsWorld::SweptTouch(Collider2D* a, Collider2D* b) const {
  const ColliderProxy& pa = P(a);
  const ColliderProxy& pb = P(b);
  // Without a pose from an earlier step there is no path to sweep.
  if (!pa.hasStep || !pb.hasStep) return false;
  if (b2Distance(pa.stepXf.p, pa.xf.p) > kMaxSweep || b2Distance(pb.stepXf.p, pb.xf.p) > kMaxSweep)
    return false;
  b2TOIInput in;
  // Time 0 is the last step's pose and time 1 the present one; the zero local centre makes the
  // shape turn about its object's origin.
  in.sweepA = {
      b2Vec2(0, 0), pa.stepXf.p, pa.xf.p, pa.stepAngle, pa.stepAngle + WrapAngle(pa.angle - pa.stepAngle), 0};
  in.sweepB = {
      b2Vec2(0, 0), pb.stepXf.p, pb.xf.p, pb.stepAngle, pb.stepAngle + WrapAngle(pb.angle - pb.stepAngle), 0};
  in.tMax = 1;
  const b2Vec2 da = pa.xf.p - pa.stepXf.p, db = pb.xf.p - pb.stepXf.p;
  for (const ProxyPiece& x : pa.pieces) {
    b2AABB sx = x.aabb;
    // x.aabb is the box at the end of the move, so it is stretched back along the path: with da.x
    // = 3, a box from 10 to 11 becomes 7 to 11.
    sx.lowerBound -= b2Vec2(std::max(da.x, 0.0f), std::max(da.y, 0.0f));
    sx.upperBound -= b2Vec2(std::min(da.x, 0.0f), std::min(da.y, 0.0f));
    for (const ProxyPiece& y : pb.pieces) {
      b2AABB sy = y.aabb;
      sy.lowerBound -= b2Vec2(std::max(db.x, 0.0f), std::max(db.y, 0.0f));
      sy.upperBound -= b2Vec2(std::min(db.x, 0.0f), std::min(db.y, 0.0f));
      // The stretched boxes allow for straight movement but not for turning, so they can rule a
      // pair out only when neither collider has turned.
      if (pa.angle == pa.stepAngle && pb.angle == pb.stepAngle && !b2TestOverlap(sx, sy)) continue;
      in.proxyA.Set(&x.shape(), 0);
      in.proxyB.Set(&y.shape(), 0);
      b2TOIOutput out;
      b2TimeOfImpact(&out, &in);
      // A touch at time 0 was already there when the move began, so it does not count as one made
      // on the way.
      if (out.state == b2TOIOutput::e_touching && out.t > 0) return true;
    }
  }
  return false;
}

// `lo` must be the smaller id. The pointer leads into contacts_ and is good only until that list
// changes.
const PhysicsWorld::Contact* PhysicsWorld::FindContact(uint64_t lo, uint64_t hi) const {
  auto it = std::lower_bound(
      contacts_.begin(), contacts_.end(), std::make_pair(lo, hi),
      [](const Contact& k, std::pair<uint64_t, uint64_t> key) { return std::make_pair(k.lo, k.hi) < key; });
  return it != contacts_.end() && it->lo == lo && it->hi == hi ? &*it : nullptr;
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
  if (!a.proxy_ || !b.proxy_) return false;
  const uint64_t x = a.proxy_->id, y = b.proxy_->id;
  return FindContact(std::min(x, y), std::max(x, y)) != nullptr;
}

void PhysicsWorld::Step() {
  // Everything below compares synced poses and change marks, so this has to run first.
  SyncAll();

  std::vector<Contact> next;
  next.reserve(contacts_.size() + 8);
  // `k` is a copy: contacts_ must stay as the last step left it for FindContact and the merge.
  // Pairs with a changed collider are skipped here and tested afresh below.
  for (Contact k : contacts_) {
    if (P(k.a).changedSinceStep || P(k.b).changedSinceStep) continue;
    // A swept contact that does not really overlap lasts one step, so passing through something
    // gives an enter now and an exit at the next step.
    if (k.swept && !Overlapping(k.a, k.b)) continue;
    k.swept = false;
    next.push_back(k);
  }

  struct Query {
    const PhysicsWorld* world;
    std::vector<Collider2D*>* found;
    bool QueryCallback(int32 proxyId) {
      // The tree holds pieces, not colliders, so a collider with several pieces can be found
      // several times.
      found->push_back(static_cast<ProxyPiece*>(world->tree_.GetUserData(proxyId))->owner);
      return true;
    }
  };
  std::vector<Collider2D*> found;
  std::vector<std::pair<uint64_t, uint64_t>> tested;
  for (Collider2D* m : colliders_) {
    ColliderProxy& pm = P(m);
    if (!pm.changedSinceStep) continue;
    found.clear();
    Query q{this, &found};
    b2AABB box = pm.aabb;
    // Covers where the collider was as well as where it is, so that things it jumped over are
    // found: a move from 0..1 to 4..5 searches 0..5.
    if (pm.hasStep) box.Combine(pm.stepAabb);
    tree_.Query(&q, box);
    // Puts repeats side by side for unique, and makes the order depend on ids instead of on the
    // tree's layout.
    std::sort(found.begin(), found.end(),
              [](Collider2D* x, Collider2D* y) { return x->proxy_->id < y->proxy_->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (Collider2D* c : found) {
      if (c == m) continue;
      const ColliderProxy& pc = P(c);
      const uint64_t lo = std::min(pm.id, pc.id), hi = std::max(pm.id, pc.id);
      // When both colliders changed, the pair can turn up once from each side; when one did, only
      // that one searches.
      if (pc.changedSinceStep) {
        if (std::find(tested.begin(), tested.end(), std::make_pair(lo, hi)) != tested.end()) continue;
        tested.emplace_back(lo, hi);
      }
      const Pairing kind = Eligible(m, c);
      if (kind == Pairing::None) continue;
      const Contact* was = FindContact(lo, hi);
      const bool overlapping = Overlapping(m, c);
      // A pair that was touching and no longer overlaps simply ends; the sweep is only for pairs
      // that had no contact before.
      if (!overlapping && (was || !SweptTouch(m, c))) continue;
      // The lower id is always `a`, whichever collider found the pair, so the sides match `lo` and
      // `hi`.
      Collider2D* a = pm.id < pc.id ? m : c;
      Collider2D* b = a == m ? c : m;
      const bool trigger = kind == Pairing::Trigger;
      // The serial lasts as long as the contact keeps its kind. A changed serial for the same pair
      // is what the merge turns into an exit followed by an enter.
      const bool same = was && was->trigger == trigger;
      next.push_back({lo, hi, a, b, trigger, same ? was->serial : nextSerial_++, !overlapping});
    }
  }
  std::sort(next.begin(), next.end(),
            [](const Contact& x, const Contact& y) { return std::tie(x.lo, x.hi) < std::tie(y.lo, y.hi); });

  // Compare with the last step, in pair order.
  std::vector<Event> events;
  // Walks both sorted lists together: old pairs A, B against new pairs B, C give exit A, stay B
  // (if its serial is unchanged), enter C.
  size_t i = 0, j = 0;
  while (i < contacts_.size() || j < next.size()) {
    const bool takeOld =
        j == next.size() || (i < contacts_.size() &&
                             std::tie(contacts_[i].lo, contacts_[i].hi) < std::tie(next[j].lo, next[j].hi));
    const bool takeNew =
        i == contacts_.size() ||
        (j < next.size() && std::tie(next[j].lo, next[j].hi) < std::tie(contacts_[i].lo, contacts_[i].hi));
    if (takeOld) {
      const Contact& k = contacts_[i++];
      events.push_back({ContactEvent::Exit, k.trigger, k.a, k.b, k.lo, k.hi, k.serial});
    } else if (takeNew) {
      const Contact& k = next[j++];
      events.push_back({ContactEvent::Enter, k.trigger, k.a, k.b, k.lo, k.hi, k.serial});
    } else {
      const Contact& o = contacts_[i++];
      const Contact& k = next[j++];
      if (o.serial == k.serial) {
        events.push_back({ContactEvent::Stay, k.trigger, k.a, k.b, k.lo, k.hi, k.serial});
      } else {  // became a trigger contact or stopped being one
        events.push_back({ContactEvent::Exit, o.trigger, o.a, o.b, o.lo, o.hi, o.serial});
        events.push_back({ContactEvent::Enter, k.trigger, k.a, k.b, k.lo, k.hi, k.serial});
      }
    }
  }
  contacts_ = std::move(next);

  // The present pose becomes the start of the next sweep, and from here on only colliders changed
  // later are tested again.
  for (Collider2D* c : colliders_) {
    ColliderProxy& p = P(c);
    p.stepXf = p.xf;
    p.stepAngle = p.angle;
    p.stepAabb = p.aabb;
    p.hasStep = true;
    p.changedSinceStep = false;
  }
  Deliver(events);
}

void PhysicsWorld::Deliver(std::vector<Event>& events) {
  for (Event& e : events) {
    // Events hold handles, so a collider destroyed by an earlier message reads as null and its
    // event is dropped.
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b) continue;
    // An exit has already left contacts_, so only enter and stay can be checked against the list.
    if (e.kind != ContactEvent::Exit) {
      // A message earlier in this batch may have ended the contact (a collider disabled).
      const Contact* k = FindContact(e.lo, e.hi);
      if (!k || k->serial != e.serial) continue;
    }
    Send(a, b, e.kind, e.trigger);
    // The first side's handlers may have destroyed either collider, so both handles are read again
    // before the second side is told.
    if ((a = e.a.get()) && (b = e.b.get())) Send(b, a, e.kind, e.trigger);
  }
}

void PhysicsWorld::Send(Collider2D* self, Collider2D* other, ContactEvent kind, bool trigger) {
  Collision2D collision;
  // Trigger messages carry just the other collider, so the collision details are worked out for
  // solid contacts alone.
  if (!trigger) {
    collision.collider = other;
    collision.otherCollider = self;
    collision.gameObject = other->gameObject();
    if (other->proxy_) collision.rigidbody = other->proxy_->body.get();
    if (self->proxy_) collision.otherRigidbody = self->proxy_->body.get();
    if (kind != ContactEvent::Exit && self->proxy_ && other->proxy_) {
      const ColliderProxy& ps = P(self);
      const ColliderProxy& po = P(other);
      for (const ProxyPiece& x : po.pieces) {
        for (const ProxyPiece& y : ps.pieces) {
          if (!b2TestOverlap(&x.shape(), 0, &y.shape(), 0, po.xf, ps.xf)) continue;
          b2Manifold m;
          // Manifold needs the polygon first, so a circle meeting a polygon goes in reversed.
          // Initialize must then get the transforms and radii in that same order, and the normal
          // is turned round afterwards.
          bool swapped = x.isCircle && !y.isCircle;
          if (swapped)
            Manifold(y, ps.xf, x, po.xf, &m);
          else
            Manifold(x, po.xf, y, ps.xf, &m);
          b2WorldManifold wm;
          if (swapped)
            wm.Initialize(&m, ps.xf, y.shape().m_radius, po.xf, x.shape().m_radius);
          else
            wm.Initialize(&m, po.xf, x.shape().m_radius, ps.xf, y.shape().m_radius);
          // Box2D's normal points from its first shape to its second; ours from the other side to us.
          const b2Vec2 n = swapped ? -wm.normal : wm.normal;
          for (int p = 0; p < m.pointCount; ++p)
            collision.contacts.push_back({{wm.points[p].x, wm.points[p].y}, {n.x, n.y}, wm.separations[p]});
        }
      }
    }
  }

  // An object being torn down hears no exits of its own (the world tears it down still marked
  // active); until then a destroyed object hears the rest of its step, as destruction waits for it.
  auto doomed = [](const Object* o) {
    // Climbs the parents because destroying an ancestor takes this object with it.
    for (; o; o = o->parent())
      if (o->destroyPending()) return true;
    return false;
  };
  // Both the collider's own object and its body's object are told; the second slot stays null when
  // they are the same, so nobody hears a message twice.
  Object* targets[2] = {self->gameObject(), nullptr};
  if (self->proxy_)
    if (Rigidbody2D* body = self->proxy_->body.get(); body && body->gameObject() != targets[0])
      targets[1] = body->gameObject();
  Handle<Collider2D> otherAlive(other);
  for (Object* target : targets) {
    if (!target || (kind == ContactEvent::Exit && doomed(target))) continue;
    Handle<Object> alive(target);
    // A handler may destroy the target or change its component list, so the handle and the size
    // are read again on every round, the handle first.
    for (size_t i = 0; alive && i < target->components().size(); ++i) {
      // This ends the message for the whole side, body object included, once the other collider is
      // gone or the target is inactive.
      if (!otherAlive || !target->activeInHierarchy()) return;
      Component* c = target->components()[i].get();
      // Tested just before the call, so a component disabled by an earlier handler is passed over.
      if (!c->isActiveAndEnabled()) continue;
      if (trigger) {
        if (kind == ContactEvent::Enter)
          c->OnTriggerEnter2D(*other);
        else if (kind == ContactEvent::Stay)
          c->OnTriggerStay2D(*other);
        else
          c->OnTriggerExit2D(*other);
      } else {
        if (kind == ContactEvent::Enter)
          c->OnCollisionEnter2D(collision);
        else if (kind == ContactEvent::Stay)
          c->OnCollisionStay2D(collision);
        else
          c->OnCollisionExit2D(collision);
      }
    }
  }
}

}  // namespace hh
