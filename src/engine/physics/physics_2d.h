#pragma once

#include <array>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/per_run.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/handle.h"

namespace hh {

// One hit of a ray or circle cast. Empty (false) when nothing was hit.
struct RaycastHit2D {
  Handle<Collider2D> collider;
  glm::vec2 point{0.0f};     // on the hit surface
  glm::vec2 normal{0.0f};    // unit, out of the hit surface
  glm::vec2 centroid{0.0f};  // where the cast shape's centre is at the hit (the point, for a ray)
  float distance = 0;        // travelled from the origin, never negative
  float fraction = 0;        // distance over the cast's length; 0 for a zero-length cast

  explicit operator bool() const { return bool(collider); }
  Object* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

// The queries of the current engine's colliders. Every query takes a layer mask, skips disabled
// colliders and inactive objects, and counts edges as inside (a touch is a hit).
//
// Queries see colliders where their objects stood at the first query of the frame, at the last
// fixed step, or at the last SyncTransforms, whichever came last; a collider enabled or edited
// since is seen at once. Call SyncTransforms after moving objects to query them in the same frame.
//
// Casts: the direction need not be unit. A negative distance casts backwards (along -direction,
// over |distance|); the hit's distance is still the positive length travelled. An infinite
// distance reaches past every collider. A zero direction or zero distance tests the origin only.
// A cast that starts overlapping a collider hits it at distance 0 and fraction 0: its point is
// the nearest point of that collider's surface (the origin when the origin is inside) and its
// normal points from that point to the origin, or against the direction when the origin is inside.
class Physics2D {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The settings, each run's own: the flags below and the layers that ignore each other.
  struct State {
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = false;
    std::array<unsigned, 32> ignore{};  // bit j of row i: layers i and j make no contacts
    bool warnedCast = false, warnedOverlap = false, warnedRadius = false;  // a broken query, said once
  };
  static inline PerRunField<State, bool, &State::queriesHitTriggers> queriesHitTriggers;
  static inline PerRunField<State, bool, &State::autoSyncTransforms> autoSyncTransforms;  // sync before every query (slower)

  // The collider with the lowest registration order among those overlapping; nullptr if none.
  static Collider2D* OverlapCircle(glm::vec2 point, float radius, int layerMask = DefaultRaycastLayers);
  // Ordered by registration order (stable from run to run).
  static std::vector<Collider2D*> OverlapCircleAll(glm::vec2 point, float radius,
                                                   int layerMask = DefaultRaycastLayers);
  static Collider2D* OverlapPoint(glm::vec2 point, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, int layerMask = DefaultRaycastLayers);

  // The nearest hit; equal distances go to the collider registered first.
  static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                              int layerMask = DefaultRaycastLayers);
  // One hit per collider, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                              float distance = kInfinity,
                                              int layerMask = DefaultRaycastLayers);
  static RaycastHit2D CircleCast(glm::vec2 origin, float radius, glm::vec2 direction,
                                 float distance = kInfinity, int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit2D> CircleCastAll(glm::vec2 origin, float radius, glm::vec2 direction,
                                                 float distance = kInfinity,
                                                 int layerMask = DefaultRaycastLayers);

  static void SyncTransforms();

  // The layer collision matrix for contacts (queries use their masks only). All pairs touch at start.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static void ResetLayerCollisions();
};

}  // namespace hh
