/*
 * Gives an Escape press to one detector per world. Enabling puts a detector in a sorted list held
 * by its world, disabling or destroying takes it out, and each Update answers only for the last
 * entry.
 */
#include "game/toolkit/escape_detector.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace hh::game {

EscapeDetector::Escapers* EscapeDetector::Own() const {
  World* world = gameObject() ? gameObject()->world() : nullptr;
  return world ? &world->Local<Escapers>() : nullptr;
}

const std::vector<EscapeDetector*>& EscapeDetector::escapers() {
  static const std::vector<EscapeDetector*> none;
  World* world = World::CurrentOrNull();
  return world ? world->Local<Escapers>().list : none;
}

void EscapeDetector::OnEnable() {
  // Removing first keeps a detector from being listed twice.
  Remove();
  Escapers* own = Own();
  if (!own) return;
  own->list.push_back(this);
  // Stability keeps the newcomer behind its equals: adding a 0 to orders 0, 5 puts it second, and
  // 5 still answers.
  std::stable_sort(own->list.begin(), own->list.end(), [](const EscapeDetector* a, const EscapeDetector* b) {
    return a->invokeOrder < b->invokeOrder;
  });
}

void EscapeDetector::OnDisable() {
  Remove();
}

void EscapeDetector::OnDestroy() {
  Remove();
}

void EscapeDetector::Remove() {
  if (Escapers* own = Own()) own->list.erase(std::remove(own->list.begin(), own->list.end(), this), own->list.end());
}

void EscapeDetector::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  Escapers* own = Own();
  if (!own || own->list.empty() || own->list.back() != this) return;
  if (own->answeredFrame == Time::frameCount()) return;
  // Marked before Invoke, because a listener may change which detector is last during this frame.
  own->answeredFrame = Time::frameCount();
  onEscape.Invoke();
}

}  // namespace hh::game
