/*
 * Finds the one active, clickable object that a path names and presses it at its centre through
 * the event system. TapControl gathers candidates from the current world's roots, insists on
 * exactly one, and checks that it is on top before sending anything. Each refusal comes back as
 * text, with no pointer event sent.
 */
#include "platform/headless/ui_tap.h"

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace hh::platform {
namespace {

// The finger a scripted tap uses; scripts draw with 0 and up.
constexpr int kTapFinger = 7;

// The last name is the control's; the names before it are ancestors, in order, with any
// layout objects between them ("WinMenu/NextBtn" finds WinMenu/Panel/NextBtn).
bool Matches(const Object* o, const std::vector<std::string>& names) {
  if (names.empty() || o->name() != names.back()) return false;
  // Counts down through the ancestors still to be found. For "WinMenu/NextBtn" it starts at 0, a
  // Panel parent leaves it there, and WinMenu takes it to -1, which means all were found.
  int want = int(names.size()) - 2;
  for (const Object* p = o->parent(); p && want >= 0; p = p->parent())
    if (p->name() == names[want]) --want;
  return want < 0;
}

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    names.push_back(path.substr(start, slash - start));
  names.push_back(path.substr(start));
  return names;
}

bool Clickable(const Object& o) {
  for (auto& c : o.components())
    if (c->isActiveAndEnabled() && dynamic_cast<IPointerClickHandler*>(c.get())) return true;
  return false;
}

void Collect(Object* o, const std::vector<std::string>& names, std::vector<Object*>& out) {
  // An inactive object ends the search of its whole subtree.
  if (!o->activeInHierarchy()) return;
  // Children are searched even below a match, so nested matches are both counted and reported as
  // ambiguous.
  if (Clickable(*o) && Matches(o, names)) out.push_back(o);
  for (int i = 0; i < o->childCount(); ++i) Collect(o->GetChild(i), names, out);
}

bool IsUnder(Object* o, const Object* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

std::string TapControl(const std::string& path) {
  // Layout runs first so that the corners and the raycast below use current positions.
  Canvas::LayoutAll();
  std::vector<Object*> found;
  const std::vector<std::string> names = Split(path);
  for (auto& r : World::Current().roots()) Collect(r.get(), names, found);
  if (found.empty()) return "no active control " + path;
  if (found.size() > 1) return path + " names " + std::to_string(found.size()) + " controls";
  Object* control = found.front();
  auto* rt = control->GetComponent<RectTransform>();
  if (!rt) return path + " is not an interface control";
  glm::vec2 corners[4];
  rt->GetWorldCorners(corners);
  const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
  // A finger lands on whatever is on top; a covered control cannot be pressed.
  auto hits = EventSystem::RaycastAll(centre);
  // A hit on a descendant, such as a button's label, counts as the control itself.
  if (hits.empty() || !IsUnder(hits.front()->gameObject(), control))
    return path + " is covered" +
           (hits.empty() ? std::string() : " by " + hits.front()->gameObject()->path());
  EventSystem& events = EventSystem::current();
  events.PointerDown(kTapFinger, centre);
  events.PointerUp(kTapFinger, centre);
  return "";
}

}  // namespace hh::platform
