/*
 * Keeps the object tree: who owns whom, where each object stands and whether it is active. A
 * parent owns its children and the world owns the roots, so moving an object means moving its
 * unique_ptr between those lists. Only local position, rotation and scale are stored; world values
 * are worked out by walking up the parents on each call. Changes of activity are settled here,
 * then handed to the world's Wake and Sleep. An object without a world is detached: it keeps its
 * flags and components, but nothing is woken until it has one.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/world.h"

namespace hh {

std::unique_ptr<Object> Object::NewDetached(std::string name) {
  return std::unique_ptr<Object>(new Object(std::move(name)));
}

Object* Object::Create(std::string name, Object* parent) {
  // A child of a detached parent stays detached too, so a whole tree can be built without waking
  // anything.
  if (parent && !parent->world_) {
    auto child = NewDetached(std::move(name));
    child->parent_ = parent;
    parent->children_.push_back(std::move(child));
    return parent->children_.back().get();
  }
  World& world = parent ? *parent->world_ : World::Current();
  return world.CreateObject(std::move(name), parent);
}

Object::~Object() {
  // Components may look at their object while going away; drop them before the children.
  transformWatcher_ = nullptr;
  ForgetLookups();
  components_.clear();
  // Again, because a component's destructor may have looked something up since the first call.
  ForgetLookups();
  children_.clear();
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!world_) return;
  // The object's own flag is not enough: under an inactive parent, SetActive(true) is only
  // recorded, and the object wakes when the parent does.
  const bool now = active && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  if (now)
    world_->Wake(this);
  else
    world_->Sleep(this);
}

// Sets the flags from the top down and calls no hooks. A detached object counts as inactive, and
// so does everything below it.
void Object::RefreshActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = world_ && parentActive && activeSelf_;
  for (auto& c : children_) c->RefreshActiveInHierarchy(activeInHierarchy_);
}

Object* Object::GetChild(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[index].get();
}

// 0 also stands for a detached object without a parent, so it does not prove a first place.
int Object::GetSiblingIndex() const {
  if (!parent_) {
    if (!world_) return 0;
    auto& roots = world_->roots_;
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == this) return int(i);
    return 0;
  }
  auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return int(i);
  return 0;
}

void Object::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : world_->roots_;
  const int from = GetSiblingIndex();
  // The index is the final place, counted after the object is taken out: in A B C D, moving A to 2
  // gives B C A D. Values out of range go to the nearest end.
  index = std::clamp(index, 0, int(siblings.size()) - 1);
  if (from == index) return;
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + index, std::move(self));
}

void Object::SetAsLastSibling() {
  auto& siblings = parent_ ? parent_->children_ : world_->roots_;
  SetSiblingIndex(int(siblings.size()) - 1);
}

// Walks one level per name: "a/b" takes the first child called a, then its first child called b.
// It does not go back to try a second a. An empty path gives the object itself.
Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

// Depth first, without the object itself: a match deep under the first child wins over a direct
// second child.
Object* Object::FindDeep(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Object* o = c->FindDeep(name)) return o;
  }
  return nullptr;
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

std::string Object::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  assert(!parent || parent->world_ == world_);
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle

  // Read before relinking, since all three are worked out through the old parent.
  const glm::vec3 pos = position();
  const glm::quat rot = rotation();
  const glm::vec3 scale = lossyScale();

  std::unique_ptr<Object> self;
  auto& from = parent_ ? parent_->children_ : world_->roots_;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == this) {
      // Ownership is taken out before the erase, which would otherwise destroy this object.
      self = std::move(*it);
      from.erase(it);
      break;
    }
  assert(self);
  parent_ = parent;
  (parent ? parent->children_ : world_->roots_).push_back(std::move(self));

  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
    // A world scale of 2 under a parent scaled 4 becomes a local 0.5. Where the parent's scale is
    // zero, the axis keeps its world value instead of dividing by zero.
    auto safeDiv = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
    localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
  }
  // Told only now, so the watcher finds rotation and scale settled, and hears of the new parent
  // even if the local values were kept.
  if (transformWatcher_) transformWatcher_->OnTransformChanged();

  if (!world_) return;
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now != activeInHierarchy_) {
    if (now)
      world_->Wake(this);
    else
      world_->Sleep(this);
  }
}

// The angle comes back between -180 and 180: one set as 270 reads as -90.
float Object::localEulerZ() const {
  return glm::degrees(glm::eulerAngles(localRotation_).z);
}

// Replaces the whole rotation, so a tilt about x or y is lost.
void Object::SetLocalEulerZ(float degrees) {
  localRotation_ = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

glm::vec3 Object::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Object::SetPosition(glm::vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Object::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Object::SetRotation(glm::quat q) {
  // Takes the parent's rotation off first: a world angle of 90 under a parent turned 30 is stored
  // as 60.
  localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * q : q;
}

float Object::eulerZ() const {
  return glm::degrees(glm::eulerAngles(rotation()).z);
}

void Object::SetEulerZ(float degrees) {
  SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

// Multiplies axis by axis and ignores rotation, so it is only approximate when a turned child sits
// under an unevenly scaled parent.
glm::vec3 Object::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::mat4 Object::localToWorldMatrix() const {
  // Applied right to left: scale, turn, move. With scale 2, a quarter turn about z and position
  // (5, 0, 0), the local point (1, 0, 0) lands on (5, 2, 0).
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * m : m;
}

glm::mat4 Object::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

glm::vec3 Object::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Object::InverseTransformPoint(glm::vec3 world) const {
  const glm::mat4 m = localToWorldMatrix();
  if (std::abs(glm::determinant(m)) < 1e-20f) return world - position();  // a zero scale has no inverse
  return glm::vec3(glm::inverse(m) * glm::vec4(world, 1.0f));
}

glm::vec3 Object::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Object::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

void Object::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  components_.push_back(std::move(c));
  ForgetLookups();
  if (!world_) return;
  // Numbered on attaching, even on an inactive object, so the order follows attachment and not
  // waking.
  raw->order_ = ++world_->registrations_;
  raw->registered_ = true;
  if (activeInHierarchy_) world_->WakeComponent(raw);
}

// Component members that need the object's definition.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive or detached object only the flag changes.
  if (!object_ || !object_->world_ || !object_->activeInHierarchy_) return;
  if (enabled)
    object_->world_->WakeComponent(this);
  else
    object_->world_->SleepComponent(this);
}

bool Component::isActiveAndEnabled() const {
  // True from OnEnable to OnDisable, which is narrower than the enabled flag.
  return live_;
}
// Needs an attached component: in its constructor there is no object to ask yet.
const std::string& Component::name() const {
  return object_->name();
}
const std::string& Component::tag() const {
  return object_->tag();
}
bool Component::CompareTag(const std::string& tag) const {
  return object_->CompareTag(tag);
}

}  // namespace hh
