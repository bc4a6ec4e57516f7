/*
 * Keeps instances of templates for reuse, so that repeated spawning need not build a new tree each
 * time. CreatePool registers a template, Spawn hands out instances and Recycle takes them back.
 * Two maps carry the state: pooledObjects holds the waiting instances per template, and
 * spawnedObjects remembers which template each handed-out instance came from. Templates without a
 * pool are never tracked, so their instances are built and destroyed normally.
 */
#include "game/core/object_pool.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace hh::game {

ObjectPool* ObjectPool::instance() {
  if (ObjectPool* live = _instance.get()) return live;
  if (ObjectPool* found = World::Current().FindObjectOfType<ObjectPool>(true)) {
    _instance = found;
    return found;
  }
  // Awake registers the new pool in _instance, so it is not stored here.
  Object* o = Object::Create("ObjectPool");
  return o->AddComponent<ObjectPool>();
}

void ObjectPool::Awake() {
  _instance = this;
  if (startupPoolMode == StartupPoolMode::Awake) CreateStartupPools();
}

void ObjectPool::Start() {
  if (startupPoolMode == StartupPoolMode::Start) CreateStartupPools();
}

void ObjectPool::OnDestroy() {
  if (_instance.get() == this) _instance.reset();
}

void ObjectPool::CreateStartupPools() {
  if (startupPoolsCreated) return;
  startupPoolsCreated = true;
  for (const StartupPool& pool : startupPools) CreatePool(pool.prefab, pool.size);
}

// A size of 0 still registers the template: the list is empty, but later instances are tracked and
// come back to it on Recycle. A second call for the same template changes nothing.
void ObjectPool::CreatePool(const Template* prefab, int initialPoolSize) {
  if (!prefab || pooledObjects.count(prefab)) return;
  auto& list = pooledObjects[prefab];
  for (int i = 0; i < initialPoolSize; ++i) {
    auto tree = prefab->build ? prefab->build() : nullptr;
    if (!tree) break;
    // Built inactive, so nothing in it wakes until it is spawned.
    tree->SetActive(false);
    list.push_back(gameObject()->world()->Adopt(std::move(tree), gameObject()));
  }
}

int ObjectPool::CountPooled(const Template* prefab) const {
  auto it = pooledObjects.find(prefab);
  if (it == pooledObjects.end()) return 0;
  int n = 0;
  for (auto& h : it->second) n += h ? 1 : 0;
  return n;
}

Object* ObjectPool::Place(Object* obj, Object* parent, glm::vec3 position, glm::quat rotation) {
  obj->SetParent(parent, false);
  obj->SetLocalPosition(position);
  obj->SetLocalRotation(rotation);
  return obj;
}

// Tries a waiting instance, then one that switched itself off, then a new build. With a pool of 2
// and both in use, a third call builds another and tracks it, so the pool can grow to 3.
Object* ObjectPool::Spawn(const Template* prefab, Object* parent, glm::vec3 position, glm::quat rotation) {
  if (!prefab || !prefab->build) return nullptr;
  World& world = parent && parent->world() ? *parent->world() : World::Current();
  auto pool = pooledObjects.find(prefab);
  if (pool != pooledObjects.end()) {
    auto& list = pool->second;
    while (!list.empty()) {
      Handle<Object> next = list.front();
      list.pop_front();
      if (!next || next->destroyPending()) continue;
      Object* obj = Place(next.get(), parent, position, rotation);
      obj->SetActive(true);
      spawnedObjects[obj] = {obj, prefab};
      return obj;
    }
    // This instance was never recycled and still has its entry in spawnedObjects, so none is
    // added.
    if (Object* done = TakeSwitchedOff(prefab)) {
      Place(done, parent, position, rotation);
      done->SetActive(true);
      return done;
    }
  }
  auto tree = prefab->build();
  if (!tree) return nullptr;
  tree->SetLocalPosition(position);
  tree->SetLocalRotation(rotation);
  Object* obj = world.Adopt(std::move(tree), parent);
  if (pool != pooledObjects.end()) spawnedObjects[obj] = {obj, prefab};
  return obj;
}

Object* ObjectPool::TakeSwitchedOff(const Template* prefab) {
  for (auto it = spawnedObjects.begin(); it != spawnedObjects.end();) {
    Object* obj = it->second.object.get();
    // Entries of objects that died some other way would pile up over a long session.
    if (!obj || obj->destroyPending()) {
      it = spawnedObjects.erase(it);
      continue;
    }
    // activeSelf is the object's own switch, so an instance hidden merely by an inactive parent is
    // not taken.
    if (it->second.prefab == prefab && !obj->activeSelf()) return obj;
    ++it;
  }
  return nullptr;
}

// Returns a tracked object to its pool and destroys one without an entry. The pool's object
// becomes its parent, so it no longer depends on the life of the old one.
void ObjectPool::Recycle(Object* obj) {
  if (!obj) return;
  auto it = spawnedObjects.find(obj);
  // An entry whose object died is a stale address that a new object may now share.
  if (it != spawnedObjects.end() && it->second.object == obj) {
    const Template* prefab = it->second.prefab;
    spawnedObjects.erase(it);
    pooledObjects[prefab].push_back(obj);
    obj->SetParent(gameObject(), true);
    obj->SetActive(false);
    return;
  }
  if (it != spawnedObjects.end()) spawnedObjects.erase(it);
  hh::Destroy(obj);
}

Object* Spawn(const Template* prefab, Object* parent, glm::vec3 position, glm::quat rotation) {
  return ObjectPool::instance()->Spawn(prefab, parent, position, rotation);
}

void Recycle(Object* obj) {
  ObjectPool::instance()->Recycle(obj);
}

}  // namespace hh::game
