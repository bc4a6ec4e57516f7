#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {

class World;

// A node of the scene: name, tag, layer, active flag, parent and ordered children, a transform
// and ordered components. An object either lives in the world (its components get lifecycle
// calls) or is detached, being built by a template builder; Instantiate attaches it.
class Object : public Lifetime {
 public:
  // A detached object for template builders. Children made from it are detached too.
  static std::unique_ptr<Object> NewDetached(std::string name);
  // An object in the current world, as a root or under `parent` (which may be detached).
  static Object* Create(std::string name, Object* parent = nullptr);

  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Identity
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Activation
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy
  Object* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless told otherwise.
  void SetParent(Object* parent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  Object* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Object* Find(std::string_view path) const;      // child path "A/B/C"
  Object* FindDeep(std::string_view name) const;  // first descendant with this name
  Object* root();
  std::string path() const;  // "Root/Child/Name"
  Object* CreateChild(std::string name) { return Create(std::move(name), this); }

  // Transform. Local values are relative to the parent; the world ones are derived.
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    if (transformWatcher_) transformWatcher_->OnTransformChanged();
  }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat q) { localRotation_ = q; }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s) { localScale_ = s; }
  float localEulerZ() const;  // degrees
  void SetLocalEulerZ(float degrees);

  glm::vec3 position() const;
  void SetPosition(glm::vec3 p);
  glm::quat rotation() const;
  void SetRotation(glm::quat q);
  float eulerZ() const;  // degrees
  void SetEulerZ(float degrees);
  glm::vec3 lossyScale() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  // Components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Remembered per type until a component is added or destroyed: the interface asks for the
  // same few kinds on every node, every frame, and a failed dynamic_cast is not cheap.
  template <class T>
  T* GetComponent() const {
    const void* type = LookupKey<std::remove_cv_t<T>>();
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) {
        found = t;
        break;
      }
    lookups_.push_back({type, const_cast<void*>(static_cast<const void*>(found))});
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The one component told (Component::OnTransformChanged) when this object's local position is
  // set or its parent changes: a rectangle, whose canvas must then lay out again.
  Component* transformWatcher() const { return transformWatcher_; }
  void SetTransformWatcher(Component* watcher) { transformWatcher_ = watcher; }

  World* world() const { return world_; }
  bool inWorld() const { return world_ != nullptr; }
  bool destroyPending() const { return destroyPending_; }
  // This object or an ancestor was destroyed during the current step.
  bool destroyPendingInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
      if (o->destroyPending_) return true;
    return false;
  }
  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

 private:
  friend class World;
  friend class Component;
  explicit Object(std::string name) : name_(std::move(name)) {}

  void Attach(std::unique_ptr<Component> c);
  void RefreshActiveInHierarchy(bool parentActive);
  // Called whenever the component list changes or a component is marked for destruction.
  void ForgetLookups() const { lookups_.clear(); }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    // The remembered first one says cheaply whether there is any at all.
    if (GetComponent<T>())
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    for (auto& child : children_) child->CollectInChildren(out, includeInactive);
  }

  // One address per component type, the key of a remembered lookup.
  template <class T>
  static const void* LookupKey() {
    static const char key = 0;
    return &key;
  }
  struct Lookup {
    const void* type;
    void* found;  // a T*, or null for "none"
  };

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true only in the world
  bool destroyPending_ = false;
  bool dontDestroyOnLoad_ = false;
  World* world_ = nullptr;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
  Component* transformWatcher_ = nullptr;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}

}  // namespace hh
