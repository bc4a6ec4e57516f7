/*
 * Forwards overlap and cast queries to the world of whichever PhysicsSystem is current at the
 * call. Without a system a query returns an empty result and SyncTransforms does nothing. The
 * layer collision matrix takes another path: it lives in the per-run State, so it can be set and
 * read with no system present.
 */
#include "engine/physics/physics_2d.h"

#include <array>

#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"

namespace hh {
namespace {

PhysicsWorld* ActiveWorld() {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? &s->world() : nullptr;
}

}  // namespace

Collider2D* Physics2D::OverlapCircle(glm::vec2 point, float radius, int layerMask) {
  // Takes the front of the full ordered list, so every overlap is gathered even though one is
  // returned; OverlapPoint instead tells the world to keep only the first.
  auto found = OverlapCircleAll(point, radius, layerMask);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(glm::vec2 point, float radius, int layerMask) {
  std::vector<Collider2D*> out;
  if (PhysicsWorld* w = ActiveWorld()) w->OverlapCircle(point, radius, layerMask, true, out);
  return out;
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, int layerMask) {
  std::vector<Collider2D*> out;
  if (PhysicsWorld* w = ActiveWorld()) w->OverlapPoint(point, layerMask, false, out);
  return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(glm::vec2 point, int layerMask) {
  std::vector<Collider2D*> out;
  if (PhysicsWorld* w = ActiveWorld()) w->OverlapPoint(point, layerMask, true, out);
  return out;
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
  PhysicsWorld* w = ActiveWorld();
  // A ray is a circle cast of radius 0, so both share one path in the world.
  return w ? w->CastFirst(origin, 0, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                int layerMask) {
  std::vector<RaycastHit2D> out;
  if (PhysicsWorld* w = ActiveWorld()) w->Cast(origin, 0, direction, distance, layerMask, out);
  return out;
}

RaycastHit2D Physics2D::CircleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                                   int layerMask) {
  PhysicsWorld* w = ActiveWorld();
  return w ? w->CastFirst(origin, radius, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(glm::vec2 origin, float radius, glm::vec2 direction,
                                                   float distance, int layerMask) {
  std::vector<RaycastHit2D> out;
  if (PhysicsWorld* w = ActiveWorld()) w->Cast(origin, radius, direction, distance, layerMask, out);
  return out;
}

void Physics2D::SyncTransforms() {
  if (PhysicsWorld* w = ActiveWorld()) w->SyncAll();
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
  // The matrix is kept symmetric by writing both rows: ignoring layers 3 and 5 sets bit 5 of row 3
  // and bit 3 of row 5. The range check above also keeps the shifts and row indexes valid.
  const unsigned a = 1u << layer2, b = 1u << layer1;
  auto& rows = PerRun<State>::get().ignore;
  rows[size_t(layer1)] = ignore ? rows[size_t(layer1)] | a : rows[size_t(layer1)] & ~a;
  rows[size_t(layer2)] = ignore ? rows[size_t(layer2)] | b : rows[size_t(layer2)] & ~b;
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  // One row is enough because the setter writes both. The shift binds tighter than the &, so this
  // isolates bit layer2.
  return PerRun<State>::get().ignore[size_t(layer1)] >> layer2 & 1u;
}

void Physics2D::ResetLayerCollisions() {
  PerRun<State>::get().ignore.fill(0);
}

}  // namespace hh
