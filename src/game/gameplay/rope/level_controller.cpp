/*
 * Start gathers the level's obstacle colliders, builds the mirrors in colls from them, and only
 * then lets the home start the rope. It also resets the camera and decides whether the hint shows.
 */
#include "game/gameplay/rope/level_controller.h"

#include <functional>

#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/object.h"
#include "game/core/camera_resize.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/end_point.h"
#include "game/gameplay/draw/obstacle_controller.h"
#include "game/gameplay/rope/home_controller.h"
#include "game/gameplay/rope/rope_controller.h"
#include "game/profile/user_config.h"

namespace hh::game::RopeRescue {
namespace {

// Components of type T on `o` and its descendants, depth first; inactive ones only when asked.
template <class T>
void Collect(Object* o, bool includeInactive, std::vector<Handle<T>>& out) {
  // An inactive object ends the search of its whole branch, not just itself.
  if (!includeInactive && !o->activeInHierarchy()) return;
  for (T* c : o->GetComponents<T>()) out.push_back(c);
  for (int i = 0; i < o->childCount(); ++i) Collect(o->GetChild(i), includeInactive, out);
}

}  // namespace

void LevelController::Start() {
  GameManager::Instance()->canControlUI = true;
  if (CameraResize* resize = CameraResize::instance()) resize->ResetOrthor();

  obstacles.clear();
  _colls.clear();
  Collect(gameObject(), false, obstacles);
  // Obstacles must be active, but colliders beneath them are taken even when inactive.
  for (auto& obstacle : obstacles) Collect(obstacle->gameObject(), true, _colls);

  colls.clear();
  // The mirrors take the rope's lineWidth2 as radius, or 0.1 without a rope.
  const float radius = rope ? rope->lineWidth2 : 0.1f;
  // A collider with three paths gives three mirrors.
  for (auto& c : _colls)
    for (int path = 0; path < c->pathCount(); ++path) colls.emplace_back(c.get(), radius, path);
  for (auto& mirror : colls) mirror.UpdateValue();

  if (goal) endPoint = goal->GetComponent<EndPoint>();
  if (home) home->Init(true);
  // The hint shows unasked while the profile's current level is 1.
  if (hint && (hintVisible || UserConfig::Instance().CurLevel() == 1)) hint->SetActive(true);
}

void LevelController::ActiveHint(bool active) {
  if (Object* h = hint.get()) h->SetActive(active);
}

void LevelController::RecycleLevel() {
  hh::Destroy(gameObject());
}

}  // namespace hh::game::RopeRescue
