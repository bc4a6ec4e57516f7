#pragma once

#include <deque>
#include <map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace hh::game {

// Every effect, pickup, coin and list entry is spawned and removed through here. A template
// with a pool reuses its recycled instances, and those that switched themselves off (a one-shot
// effect's AutoDisable); one without behaves like plain instantiation and destruction.
class ObjectPool : public Component {
 public:
  enum class StartupPoolMode { Awake = 0, Start = 1, CallManually = 2 };
  struct StartupPool {
    int size = 0;
    const Template* prefab = nullptr;
  };

  StartupPoolMode startupPoolMode = StartupPoolMode::Awake;
  std::vector<StartupPool> startupPools;

  // The registered pool; else the first one in the world; else a new "ObjectPool" object.
  static ObjectPool* instance();

  void CreateStartupPools();
  void CreatePool(const Template* prefab, int initialPoolSize);

  Object* Spawn(const Template* prefab, Object* parent = nullptr, glm::vec3 position = glm::vec3(0),
                glm::quat rotation = glm::quat(1, 0, 0, 0));
  void Recycle(Object* obj);

  bool IsPooled(const Template* prefab) const { return pooledObjects.count(prefab) > 0; }
  // Inactive instances waiting in the template's pool.
  int CountPooled(const Template* prefab) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Spawned {
    Handle<Object> object;
    const Template* prefab;
  };

  Object* Place(Object* obj, Object* parent, glm::vec3 position, glm::quat rotation);
  Object* TakeSwitchedOff(const Template* prefab);

  static inline WorldSlot<ObjectPool> _instance;
  std::map<const Template*, std::deque<Handle<Object>>> pooledObjects;
  std::map<const Object*, Spawned> spawnedObjects;
  bool startupPoolsCreated = false;
};

// The pool's operations as free functions on a template or an object.
Object* Spawn(const Template* prefab, Object* parent = nullptr, glm::vec3 position = glm::vec3(0),
              glm::quat rotation = glm::quat(1, 0, 0, 0));
void Recycle(Object* obj);

}  // namespace hh::game
