#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/handle.h"

namespace hh {

class Object;
class Collider2D;
struct Collision2D;

// Base of everything attached to an Object. The engine calls the hooks in this order:
// Awake (once, when the object is first active), OnEnable, Start (once, before the first Update),
// Update, LateUpdate, FixedUpdate (physics steps), OnDisable, OnDestroy (once, if Awake ran).
class Component : public Lifetime {
 public:
  virtual ~Component() = default;

  Object* gameObject() const { return object_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyPending() const { return destroyPending_; }
  // How often the object was deactivated under this component; what a timed sequence started
  // before then uses to know it must end, even if the object is active again.
  unsigned deactivations() const { return deactivations_; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults do nothing, and say so: the world then stops calling them (see World::ForLive).
  virtual void Update() { idlePhases_ |= 1u << 0; }
  virtual void LateUpdate() { idlePhases_ |= 1u << 1; }
  virtual void FixedUpdate() { idlePhases_ |= 1u << 2; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Sent to its object's transform watcher (Object::SetTransformWatcher) when the object's local
  // position is set or its parent changes.
  virtual void OnTransformChanged() {}

  // Physics messages, delivered after the step in which the contact changed.
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}

 protected:
  Component() = default;

 private:
  friend class Object;
  friend class World;
  template <class T>
  friend class Singleton;

  // Runs before Awake; a singleton checks for a duplicate here so that derived classes keep
  // their Awake to themselves.
  virtual void OnCreated() {}

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // between OnEnable and OnDisable
  bool destroyPending_ = false;
  bool registered_ = false;
  uint8_t idlePhases_ = 0;  // the per-frame hooks found to be the defaults, one bit per World::Phase
  uint64_t order_ = 0;      // when it was registered, in its world
  unsigned deactivations_ = 0;
};

}  // namespace hh
