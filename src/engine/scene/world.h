#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/system.h"

namespace hh {

// Owns every live object and runs the components' hooks. Destruction is deferred to
// FlushDestroyed, which the frame loop calls after each step, so a step never sees a
// half-destroyed tree.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world objects are created in; the engine context installs it.
  static World& Current();
  static World* CurrentOrNull();
  static void SetCurrent(World* world);

  Object* CreateObject(std::string name, Object* parent = nullptr);
  // Brings a detached tree into the world under `parent` (or as a root) and wakes it.
  Object* Adopt(std::unique_ptr<Object> tree, Object* parent = nullptr);

  void Destroy(Object* object);
  void Destroy(Component* component);
  // For teardown and scene loads: destroys now, outside any step.
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(Object* object);
  // Scene load: destroys every root not marked to survive.
  void DestroyAllExceptSurvivors();

  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  Object* Find(std::string_view name) const;  // active objects only, like the engine we mirror

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& r : roots_)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& r : roots_)
      for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }

  // Frame phases, called by the frame loop.
  void RunStarts();
  void Update();
  void LateUpdate();
  void FixedUpdate();
  void FlushDestroyed();

  size_t objectCount() const { return objectCount_; }

  // The frame's systems, in the order they run; the engine adds its own and a module adds
  // its system on first use.
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  template <class T, class... Args>
  T* AddSystem(Args&&... args) {
    systems_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T*>(systems_.back().get());
  }
  const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }
  void ClearSystems() { systems_.clear(); }

  // The scene-wide components' slots (`Singleton<T>`): each type's index is the program's, the
  // slot is this world's, so a fresh engine starts with none.
  static size_t NewSingletonIndex() { return nextIndex_++; }
  Handle<Component>& SingletonSlot(size_t index) {
    if (index >= singletons_.size()) singletons_.resize(index + 1);
    return singletons_[index];
  }

  // What a module keeps for the run rather than for the program: one T per world, made on first
  // use and gone with the world (after its objects, whose OnDestroy may still read it).
  template <class T>
  T& Local() {
    static const size_t index = nextIndex_++;
    if (index >= locals_.size()) locals_.resize(index + 1);
    if (!locals_[index]) locals_[index] = std::make_shared<T>();
    return *static_cast<T*>(locals_[index].get());
  }

 private:
  friend class Object;
  friend class Component;

  void Register(Object* o);  // the object and its subtree enter the world
  void Wake(Object* o);      // Awake/OnEnable for an object that became active
  void Sleep(Object* o);     // OnDisable for an object that became inactive
  void WakeComponent(Component* c);
  void SleepComponent(Component* c);
  void TearDown(Object* o);  // OnDisable + OnDestroy for a subtree, then unregister
  void TearDownComponent(Component* c);
  std::unique_ptr<Object> Detach(Object* o);
  static void Unworld(Object* o);
  static std::vector<Handle<Object>> ActiveSubtree(Object* o);
  // The per-frame hooks, in the bit order of Component::idlePhases_.
  enum Phase : uint8_t { kUpdate, kLateUpdate, kFixedUpdate, kPhases };
  template <class Fn>
  void ForLive(Phase phase, Fn&& fn);
  void Enlist(Component* c);   // a component started: every phase calls it, for now
  void CompactUnregistered();  // the lists lose the components that left the world

  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<std::unique_ptr<System>> systems_;
  // Per phase, the started components in registration order, less those whose hook for it is
  // the default: a still screen's frame would otherwise touch every component of every hidden
  // menu three times to do nothing. The ones that left the world are compacted on flush.
  std::vector<Component*> phases_[kPhases];
  uint64_t registrations_ = 0;
  std::vector<Handle<Component>> pendingStart_, startBatch_;
  std::vector<Object*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  size_t objectCount_ = 0;
  bool hasNulls_ = false;
  std::vector<Handle<Component>> singletons_;
  std::vector<std::shared_ptr<void>> locals_;
  static inline std::atomic<size_t> nextIndex_{0};
};

// A class's one live component, kept in the current world's slot rather than the program's: the
// hand-kept `instance` of a scene-wide component. Reads give nullptr without a world; a fresh
// engine starts empty and one made inside another sees none of the outer one's.
template <class T>
class WorldSlot {
 public:
  T* get() const {
    World* world = World::CurrentOrNull();
    return world ? static_cast<T*>(world->SingletonSlot(index_).get()) : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  WorldSlot& operator=(T* live) {
    if (World* world = World::CurrentOrNull()) world->SingletonSlot(index_) = Handle<Component>(live);
    return *this;
  }
  void reset() { *this = nullptr; }

 private:
  size_t index_ = World::NewSingletonIndex();
};

// Engine-style free functions on the current world.
void Destroy(Object* object);
void Destroy(Component* component);
void DontDestroyOnLoad(Object* object);

}  // namespace hh
