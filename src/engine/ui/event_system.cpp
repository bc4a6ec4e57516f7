/*
 * Turns the frame's pointers into press, drag, release and click calls on interface components.
 * Update lays out the canvases first, then passes each touch by its phase to PointerDown,
 * PointerMove or PointerUp, which share one PointerState per pointer id from press to release. Hit
 * tests gather graphics in drawing order and reverse them, so the front one is the topmost, and
 * handlers are then sought from its object upwards.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace hh {
namespace {

// Climbs the parents until a component implements I. A disabled handler is passed over, so one
// further up can take the event; both results are null when none is found.
template <class I>
std::pair<Object*, I*> FindHandler(Object* from) {
  for (Object* o = from; o; o = o->parent())
    for (auto& c : o->components())
      if (c->isActiveAndEnabled())
        if (auto* h = dynamic_cast<I*>(c.get())) return {o, h};
  return {nullptr, nullptr};
}

bool Interactable(Object* o) {
  for (; o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
      // Tested before ignoreParentGroups, so a group that ignores its parents can still block its
      // own subtree.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

void Walk(Object* o, const std::function<void(Graphic&)>& fn) {
  if (!o->activeInHierarchy()) return;
  // Most nodes draw nothing; the remembered lookup says so without a cast per component. Like
  // GetComponent, it no longer sees a graphic destroyed during this frame.
  if (o->GetComponent<Graphic>())
    for (auto& c : o->components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled() && !g->destroyPending())
        fn(*g);
  for (int i = 0; i < o->childCount(); ++i) Walk(o->GetChild(i), fn);
}

}  // namespace

EventSystem& EventSystem::current() {
  World& world = World::Current();
  if (auto* es = world.system<EventSystem>()) return *es;
  return *world.AddSystem<EventSystem>();
}

namespace {
std::vector<Canvas*> RootsOf(const std::vector<Canvas*>& found) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : found)
    if (c->isRootCanvas() && c->isActiveAndEnabled()) canvases.push_back(c);
  // Stable, so canvases with equal sortingOrder keep the order they were found in and drawing and
  // hit tests agree on which is on top.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}
}  // namespace

std::vector<Canvas*> EventSystem::RootCanvases() {
  return RootsOf(Canvas::All());
}

void EventSystem::ForEachGraphic(const std::function<void(Graphic&)>& fn) {
  ForEachGraphic(Canvas::All(), fn);
}

void EventSystem::ForEachGraphic(const std::vector<Canvas*>& canvases, const std::function<void(Graphic&)>& fn) {
  for (Canvas* c : RootsOf(canvases)) Walk(c->gameObject(), fn);
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screen) {
  std::vector<Graphic*> hits;
  ForEachGraphic([&](Graphic& g) {
    if (g.Raycast(screen)) hits.push_back(&g);
  });
  std::reverse(hits.begin(), hits.end());
  return hits;
}

void EventSystem::PointerDown(int id, glm::vec2 screen) {
  PointerState& s = pointers_[id];
  // Drops whatever an earlier press with the same id left behind. If nothing is hit, the empty
  // state stays and later moves and the release do nothing.
  s = PointerState{};
  s.data.pointerId = id;
  s.data.position = s.data.pressPosition = screen;
  auto hits = RaycastAll(screen);
  if (hits.empty()) return;
  Object* hit = hits.front()->gameObject();
  s.data.pointerEnter = hit;
  if (!Interactable(hit)) return;
  auto [downObj, down] = FindHandler<IPointerDownHandler>(hit);
  auto [clickObj, click] = FindHandler<IPointerClickHandler>(hit);
  auto [dragObj, drag] = FindHandler<IDragHandler>(hit);
  // Falls back to the click handler, so a control that handles only clicks is still remembered as
  // pressed.
  s.press = downObj ? downObj : clickObj;
  s.drag = dragObj;
  s.data.pointerPress = s.press.get();
  if (down) down->OnPointerDown(s.data);
}

void EventSystem::PointerMove(int id, glm::vec2 screen) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  it->second.data.position = screen;
  // The drag stays with the object found at the press, even after the pointer has left it.
  if (Object* o = it->second.drag.get())
    if (auto [obj, drag] = FindHandler<IDragHandler>(o); drag) drag->OnDrag(it->second.data);
}

void EventSystem::PointerUp(int id, glm::vec2 screen) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Copied and erased before any handler runs, so a handler that changes pointers_ cannot pull
  // this state away.
  PointerState s = it->second;
  pointers_.erase(it);
  s.data.position = screen;
  Object* pressed = s.press.get();
  if (!pressed) return;
  if (auto [obj, up] = FindHandler<IPointerUpHandler>(pressed); up) up->OnPointerUp(s.data);
  // A click needs the release over the object that took the press.
  auto hits = RaycastAll(screen);
  // The press is asked for again because OnPointerUp may have destroyed its object.
  if (hits.empty() || !s.press) return;
  auto [clickObj, click] = FindHandler<IPointerClickHandler>(hits.front()->gameObject());
  auto [pressClickObj, pressClick] = FindHandler<IPointerClickHandler>(s.press.get());
  // Comparing click handlers, not the hit graphics, lets a press on a button's label and a release
  // on its icon count as one click when neither handles clicks itself.
  if (click && clickObj == pressClickObj && Interactable(clickObj)) click->OnPointerClick(s.data);
}

void EventSystem::Update(float, float) {
  const std::vector<Touch> pointers = Input::pointers();
  if (pointers.empty()) return;
  // Hit tests need this frame's rectangles; an idle frame leaves the layout to the canvases.
  Canvas::LayoutAll();
  for (const Touch& t : pointers) {
    switch (t.phase) {
      case TouchPhase::Began:
        PointerDown(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
        PointerMove(t.fingerId, t.position);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        PointerUp(t.fingerId, t.position);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
}

bool EventSystem::IsPointerOverUI() {
  const std::vector<Touch> pointers = Input::pointers();
  return !pointers.empty() && IsPointerOver(pointers.front().position);
}

}  // namespace hh
