/*
 * Each frame Update casts a ray from pointStart along the object's local turn and hands the
 * closest hit to HitActivation, which ends the beam there and kills a character. Line point 0 is
 * set in Start; point 1 moves with the result.
 */
#include "game/gameplay/rope/laser.h"

#include <cmath>

#include "engine/render/line_renderer.h"
#include "engine/scene/object.h"
#include "game/gameplay/rope/character_controller.h"

namespace hh::game::RopeRescue {

void Laser::Start() {
  if (lineRenderer && pointStart) lineRenderer->SetPosition(0, pointStart->position());
}

void Laser::Update() {
  Object* start = pointStart.get();
  LineRenderer* line = lineRenderer.get();
  if (!start || !line) return;
  // Degrees to radians: a turn of 90 gives the direction (0, 1), straight up.
  const float a = gameObject()->localEulerZ() * 0.017453292f;
  const glm::vec2 d{std::cos(a), std::sin(a)};
  const glm::vec3 from = start->position();
  const std::vector<RaycastHit2D> hits =
      Physics2D::RaycastAll(glm::vec2(from), d, Physics2D::kInfinity, layerMaskBlockLaser);
  const RaycastHit2D* nearest = nullptr;
  float best = 0;
  for (const RaycastHit2D& hit : hits) {
    const float dist = glm::distance(from, glm::vec3(hit.point, 0));
    // Distances are compared here, so the order of the hits does not matter.
    if (!nearest || dist < best) {
      nearest = &hit;
      best = dist;
    }
  }
  if (nearest) {
    HitActivation(*nearest);
    return;
  }
  // Nothing in the way: the beam is drawn 15 units long, though the ray reaches further.
  line->SetPosition(1, from + glm::vec3(kFreeBeam * d, 0));
}

void Laser::HitActivation(const RaycastHit2D& hit) {
  if (LineRenderer* line = lineRenderer.get()) line->SetPosition(1, {hit.point, 0});
  if (Object* vfx = hitVfx.get()) vfx->SetPosition({hit.point, 0});
  if (hit.collider && hit.collider->CompareTag("Player"))
    if (auto* character = hit.gameObject()->GetComponent<CharacterController>()) character->Die();
}

}  // namespace hh::game::RopeRescue
