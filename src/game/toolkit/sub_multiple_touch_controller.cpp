/*
 * Keeps a list of touch handlers for each world and picks the one that should take a new touch.
 * Handlers join the list in SetUp, which Start runs, and leave it in OnDestroy; Choose filters
 * them by tag and isMatch. SingleObjectDrag is a handler that moves its object with the finger.
 */
#include "game/toolkit/sub_multiple_touch_controller.h"

#include <algorithm>

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace hh::game {

void SubMultipleTouchController::Start() {
  SetUp();
}

namespace {
struct Live {
  std::vector<SubMultipleTouchController*> list;
};
}  // namespace

const std::vector<SubMultipleTouchController*>& SubMultipleTouchController::subTouchs() {
  // Gives callers a valid empty list to refer to when there is no current world.
  static const std::vector<SubMultipleTouchController*> none;
  World* world = World::CurrentOrNull();
  return world ? world->Local<Live>().list : none;
}

void SubMultipleTouchController::SetUp() {
  // An override of SetUp has to call this one, or Choose will not find the handler.
  if (World* world = gameObject()->world()) world->Local<Live>().list.push_back(this);
}

void SubMultipleTouchController::OnDestroy() {
  if (World* world = gameObject()->world()) {
    auto& list = world->Local<Live>().list;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

SubMultipleTouchController* SubMultipleTouchController::Choose(const std::string& touchTag, glm::vec2 p) {
  std::vector<SubMultipleTouchController*> matches;
  const auto live = subTouchs();  // isMatch may set up or destroy others
  for (SubMultipleTouchController* s : live)
    if (s->parentTag == touchTag && s->isMatch(p)) matches.push_back(s);
  // Ascending and stable, so the winner is at the back: with orders 5, 1, 5 in set-up order, the
  // third handler is taken.
  std::stable_sort(matches.begin(), matches.end(),
                   [](const auto* a, const auto* b) { return a->order < b->order; });
  return matches.empty() ? nullptr : matches.back();
}

void SingleObjectDrag::SetUp() {
  SubMultipleTouchController::SetUp();
  colliders = GetComponent<Collider2D>();
  // The drag callback holds a handle, not a pointer, because a touch can outlive the object.
  Handle<Object> self = gameObject();
  registerNewTouch = [self](const MultipleTouchController::TouchRef& touch) {
    // Empty on purpose: the controller drops a touch that has no onTouchStart, so setting one is
    // what claims it.
    touch->onTouchStart = [](glm::vec2) {};
    touch->onDragging = [self](glm::vec2 p) {
      Camera* camera = Camera::main();
      if (!self || !camera) return;
      const glm::vec3 w = camera->ScreenToWorldPoint({p, 0});
      self->SetPosition({w.x, w.y, 0});
    };
    touch->onTouchEnd = [](glm::vec2) {};
  };
}

bool SingleObjectDrag::isMatch(glm::vec2) {
  Camera* camera = Camera::main();
  Collider2D* c = colliders.get();
  if (!camera || !c) return false;
  // The mouse view (the first finger on a phone), not the position given: what a drag of the
  // object has always been matched by.
  const glm::vec3 w = camera->ScreenToWorldPoint({Input::mousePosition(), 0});
  // Looks through every collider at the point, so the object matches even when another overlaps
  // it.
  for (Collider2D* hit : Physics2D::OverlapPointAll({w.x, w.y}, Physics2D::AllLayers))
    if (hit == c) return true;
  return false;
}

}  // namespace hh::game
