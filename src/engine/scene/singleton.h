#pragma once

#include <string>

#include "engine/base/type_name.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace hh {

// The scene-wide components. The first one created in a world becomes `instance` and, unless
// canDestroyOnLoad is set, survives scene loads; a later one destroys its own object. The slot
// belongs to the current world (its engine's run), so a fresh engine has none and ending one
// leaves nothing behind.
template <class T>
class Singleton : public Component {
 public:
  bool canDestroyOnLoad = false;

  static T* instance() {
    World* world = World::CurrentOrNull();
    return world ? static_cast<T*>(world->SingletonSlot(Index()).get()) : nullptr;
  }

  // The live instance; else an existing component of the type; else a new object named
  // after the type carrying a fresh one.
  static T* Instance() {
    if (T* live = instance()) return live;
    World& world = World::Current();
    if (T* found = world.FindObjectOfType<T>(true)) {
      world.SingletonSlot(Index()) = Handle<Component>(found);
      return found;
    }
    Object* o = Object::Create(TypeName<T>());
    return o->AddComponent<T>();
  }

 private:
  static size_t Index() {
    static const size_t index = World::NewSingletonIndex();
    return index;
  }

  void OnCreated() final {
    World* world = World::CurrentOrNull();
    if (!world) return;
    Handle<Component>& slot = world->SingletonSlot(Index());
    if (Component* live = slot.get(); live && live != this) {
      hh::Destroy(gameObject());
      return;
    }
    slot = Handle<Component>(static_cast<T*>(this));
    if (!canDestroyOnLoad) hh::DontDestroyOnLoad(gameObject());
  }
};

}  // namespace hh
