#pragma once

#include <string>

#include "engine/base/type_name.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace hh {

// The scene-wide components. The first one created becomes `instance` and, unless
// canDestroyOnLoad is set, survives scene loads; a later one destroys its own object.
template <class T>
class Singleton : public Component {
 public:
  bool canDestroyOnLoad = false;

  static T* instance() { return instance_.get(); }

  // The live instance; else an existing component of the type; else a new object named
  // after the type carrying a fresh one.
  static T* Instance() {
    if (T* live = instance_.get()) return live;
    if (T* found = World::Current().FindObjectOfType<T>(true)) {
      instance_ = found;
      return found;
    }
    Object* o = Object::Create(TypeName<T>());
    return o->AddComponent<T>();
  }

 private:
  void OnCreated() final {
    T* self = static_cast<T*>(this);
    if (T* live = instance_.get(); live && live != self) {
      hh::Destroy(gameObject());
      return;
    }
    instance_ = self;
    if (!canDestroyOnLoad) hh::DontDestroyOnLoad(gameObject());
  }

  // Empties itself when the instance is destroyed.
  static inline Handle<T> instance_;
};

}  // namespace hh
