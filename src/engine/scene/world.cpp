/*
 * Carries objects and their components through their life in a world. CreateObject and Adopt bring
 * objects in, Wake runs the creation and enable hooks and queues starts, and RunStarts calls Start
 * and enlists the component in the phase lists that the update passes walk. Destroy marks and
 * queues; FlushDestroyed later runs the last hooks, unlinks and frees. Hooks can create, switch
 * off or destroy things while a loop is running, so the loops go by handle or index and test the
 * flags again.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cassert>

namespace hh {
namespace {
World* g_current = nullptr;
}

World::World() = default;

World::~World() {
  // Tear everything down with hooks, survivors included, so OnDestroy runs once for all.
  while (!roots_.empty()) DestroyImmediate(roots_.back().get());
  // Another world may have been installed since, and that one must stay current.
  if (g_current == this) g_current = nullptr;
}

World& World::Current() {
  assert(g_current && "no world installed: create an Engine first");
  return *g_current;
}
World* World::CurrentOrNull() {
  return g_current;
}
void World::SetCurrent(World* world) {
  g_current = world;
}

Object* World::CreateObject(std::string name, Object* parent) {
  // A child of a detached parent stays detached; it gets its world when the whole tree is adopted.
  if (parent && !parent->world_) return Object::Create(std::move(name), parent);
  auto o = std::unique_ptr<Object>(new Object(std::move(name)));
  Object* raw = o.get();
  raw->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(o));
  raw->world_ = this;
  ++objectCount_;
  raw->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
  return raw;
}

Object* World::Adopt(std::unique_ptr<Object> tree, Object* parent) {
  assert(tree && !tree->world_);
  assert(!parent || parent->world_ == this);
  Object* raw = tree.get();
  raw->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(tree));
  // The whole tree is registered before anything wakes, so the first hook already finds every
  // object in it with its world set.
  Register(raw);
  if (raw->activeSelf_ && (!parent || parent->activeInHierarchy_)) Wake(raw);
  return raw;
}

void World::Register(Object* o) {
  o->world_ = this;
  ++objectCount_;
  for (auto& c : o->components_) {
    // Numbers go to an object's own components first, then down through its children. Enlist sorts
    // by them, so they fix the order in which the update passes call components.
    c->order_ = ++registrations_;
    c->registered_ = true;
  }
  for (auto& child : o->children_) Register(child.get());
}

// Parents first; handles, because a hook may destroy what comes after it.
std::vector<Handle<Object>> World::ActiveSubtree(Object* o) {
  std::vector<Handle<Object>> order;
  auto collect = [&order](auto& self, Object* at) -> void {
    if (!at->activeInHierarchy_) return;
    order.emplace_back(at);
    for (auto& c : at->children_) self(self, c.get());
  };
  collect(collect, o);
  return order;
}

void World::Wake(Object* o) {
  // Flags first, so a hook sees the whole subtree as active, then the hooks parent first.
  o->RefreshActiveInHierarchy(!o->parent_ || o->parent_->activeInHierarchy_);
  for (auto& h : ActiveSubtree(o)) {
    Object* at = h.get();
    if (!at) continue;
    // The size is read again on each turn because a hook may add components, and the active test
    // ends the loop once a hook switches this object off.
    for (size_t i = 0; i < at->components_.size() && at->activeInHierarchy_; ++i)
      WakeComponent(at->components_[i].get());
  }
}

void World::Sleep(Object* o) {
  // Collected before the flags change: ActiveSubtree skips inactive objects, so it would find
  // nothing under an object just switched off.
  const auto subtree = ActiveSubtree(o);
  o->RefreshActiveInHierarchy(o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_));
  for (auto& h : subtree) {
    Object* at = h.get();
    if (!at) continue;
    for (size_t i = 0; i < at->components_.size(); ++i) {
      ++at->components_[i]->deactivations_;
      SleepComponent(at->components_[i].get());
    }
  }
}

// OnCreated and Awake run once, on the first wake, even for a component that is not enabled.
// OnEnable runs each time the component goes live.
void World::WakeComponent(Component* c) {
  if (c->destroyPending_) return;
  Object* o = c->object_;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->OnCreated();
    // OnCreated may destroy its own object, as a second Singleton does, and Awake must not follow.
    if (c->destroyPending_ || o->destroyPending_) return;
    c->Awake();
    // Awake may switch the object off; OnEnable then waits for the next wake.
    if (!o->activeInHierarchy_ || c->destroyPending_) return;
  }
  if (c->enabled_ && !c->live_) {
    c->live_ = true;
    c->OnEnable();
    // A component that goes off and on again before its Start is queued twice. RunStarts drops the
    // second entry because started_ is set by then.
    if (!c->started_) pendingStart_.emplace_back(c);
  }
}

void World::SleepComponent(Component* c) {
  if (!c->live_) return;
  // Cleared before the hook, so a nested call from OnDisable does not run it again.
  c->live_ = false;
  c->OnDisable();
}

void World::Destroy(Object* object) {
  if (!object || object->destroyPending_) return;
  if (!object->world_) {
    // A detached tree being built: nothing has woken, so it can go at once.
    if (object->parent_) {
      auto& siblings = object->parent_->children_;
      siblings.erase(
          std::remove_if(siblings.begin(), siblings.end(), [object](auto& c) { return c.get() == object; }),
          siblings.end());
    }
    // A detached root has no parent list to leave; it stays with whoever holds its unique_ptr.
    return;
  }
  object->destroyPending_ = true;
  destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  // GetComponent passes over components marked for destruction, so a remembered pointer to this
  // one has to go now, not at the flush.
  component->object_->ForgetLookups();
  componentDestroyQueue_.push_back(component);
}

void World::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  // DestroyAllExceptSurvivors tests the flag on roots only, so a survivor has to be one.
  if (object->parent_) object->SetParent(nullptr, true);
  object->dontDestroyOnLoad_ = true;
}

void World::DestroyAllExceptSurvivors() {
  for (auto& r : roots_)
    if (!r->dontDestroyOnLoad_) Destroy(r.get());
  // Destroy only queued the roots, which kept roots_ unchanged during the loop. Flushing here
  // removes them before ProcessPending runs the next scene's builder.
  FlushDestroyed();
}

void World::TearDownComponent(Component* c) {
  SleepComponent(c);
  // OnDestroy is owed only to a component that has woken, and clearing the flag first keeps it to
  // one call.
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
  if (c->registered_) {
    c->registered_ = false;
    // The phase lists may still hold the pointer. ForLive skips it by registered_, and this flag
    // tells the flush to compact the lists before the memory goes.
    hasNulls_ = true;
  }
}

void World::TearDown(Object* o) {
  if (o->activeInHierarchy_) Sleep(o);  // OnDisable for the subtree, while it is whole
  auto destroyHooks = [this](auto& self, Object* at) -> void {
    // Marked before its hooks run, so a Destroy of this object from one of them returns at once
    // instead of queueing it.
    at->destroyPending_ = true;
    for (size_t i = 0; i < at->components_.size(); ++i) TearDownComponent(at->components_[i].get());
    for (size_t i = 0; i < at->children_.size(); ++i) self(self, at->children_[i].get());
    --objectCount_;
  };
  destroyHooks(destroyHooks, o);
}

void World::Unworld(Object* o) {
  o->world_ = nullptr;
  for (auto& c : o->children_) Unworld(c.get());
}

std::unique_ptr<Object> World::Detach(Object* o) {
  auto& from = o->parent_ ? o->parent_->children_ : roots_;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == o) {
      auto owned = std::move(*it);
      from.erase(it);
      return owned;
    }
  return nullptr;
}

void World::DestroyImmediate(Object* object) {
  if (!object) return;
  TearDown(object);
  auto owned = Detach(object);
  Unworld(object);
  // Nothing queued may point into the tree once it is freed.
  CompactUnregistered();
  // Unworld has cleared world_ across the tree, which is how its queued entries are recognised.
  // Both filters read the objects, so they must run before owned is released.
  std::erase_if(destroyQueue_, [](Object* q) { return q->world_ == nullptr; });
  std::erase_if(componentDestroyQueue_, [](Component* c) { return !c->object_->world_; });
  hasNulls_ = false;
  owned.reset();
}

void World::FlushDestroyed() {
  // Holds what was torn down until the function returns, because the queues may still point at it.
  // If a parent and then its child are queued, the child leaves with the parent, yet its world_ is
  // still read when its own turn comes.
  std::vector<std::unique_ptr<Object>> graveyard;
  std::vector<std::unique_ptr<Component>> componentGraveyard;
  // OnDestroy may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Moved out first, so a Destroy made by a hook goes to an empty queue for the next round and
    // not into the list being walked.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      TearDownComponent(c);
      Object* o = c->object_;
      auto& list = o->components_;
      o->ForgetLookups();
      if (o->transformWatcher_ == c) o->transformWatcher_ = nullptr;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          componentGraveyard.push_back(std::move(*it));
          list.erase(it);
          break;
        }
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (Object* o : objects) {
      if (!o->world_) continue;  // went with an ancestor earlier in this flush
      TearDown(o);
      auto owned = Detach(o);
      Unworld(o);
      if (owned) graveyard.push_back(std::move(owned));
    }
  }
  if (hasNulls_) {
    CompactUnregistered();
    hasNulls_ = false;
  }
  // Freed last, after no list points at them.
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  // The two lists trade places, so waiting components cost no allocation each frame.
  std::vector<Handle<Component>> batch = std::move(startBatch_);
  // pendingStart_ now has the spare, empty buffer. Components queued by a Start in the loop land
  // there and wait for the next call.
  batch.swap(pendingStart_);
  pendingStart_.clear();
  for (auto& h : batch) {
    Component* c = h.get();
    if (!c || c->started_ || !c->live_) {
      if (c && !c->started_) pendingStart_.push_back(h);  // disabled before its Start: later
      continue;
    }
    c->started_ = true;
    c->Start();
    if (c->registered_) Enlist(c);
  }
  batch.clear();
  startBatch_ = std::move(batch);
}

void World::Enlist(Component* c) {
  // In registration order, wherever it started: the passes call components in that order.
  const auto earlier = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
  // With orders 3 and 7 in the list, a component of order 5 goes between them. It joins all the
  // lists; ForLive drops it from those where it proves idle.
  for (auto& list : phases_) list.insert(std::upper_bound(list.begin(), list.end(), c, earlier), c);
}

void World::CompactUnregistered() {
  const auto gone = [](Component* c) { return !c->registered_; };
  for (auto& list : phases_) std::erase_if(list, gone);
}

// Skipping a component whose hook is the default changes nothing: it did nothing. The others are
// called in registration order, as if the list held every component.
template <class Fn>
void World::ForLive(Phase phase, Fn&& fn) {
  auto& list = phases_[phase];
  // The mask for this phase in idlePhases_: phase 2 gives 1 << 2, which is 4.
  const auto bit = uint8_t(1u << phase);
  bool idle = false;
  for (size_t i = 0, n = list.size(); i < n && i < list.size(); ++i) {
    Component* c = list[i];
    // Tested just before each call, since a hook earlier in the same pass may have disabled this
    // component.
    if (!(c->live_ && c->started_ && c->registered_)) continue;
    fn(c);
    idle = idle || (c->idlePhases_ & bit);
  }
  // Nothing leaves the world during a pass (destroys wait for the flush), so every entry is whole.
  if (idle) std::erase_if(list, [bit](Component* c) { return (c->idlePhases_ & bit) != 0; });
}

void World::Update() {
  ForLive(kUpdate, [](Component* c) { c->Update(); });
}
void World::LateUpdate() {
  ForLive(kLateUpdate, [](Component* c) { c->LateUpdate(); });
}
void World::FixedUpdate() {
  ForLive(kFixedUpdate, [](Component* c) { c->FixedUpdate(); });
}

// Sees active objects only. Among equal names the first in child order need not win: if A and B
// under one root each have an "X", B was pushed last and is searched first, so B's is returned.
Object* World::Find(std::string_view name) const {
  for (auto& r : roots_) {
    if (!r->activeInHierarchy_) continue;
    if (r->name() == name) return r.get();
    std::vector<Object*> stack{r.get()};
    while (!stack.empty()) {
      Object* at = stack.back();
      stack.pop_back();
      for (auto& c : at->children_) {
        if (!c->activeInHierarchy_) continue;
        if (c->name() == name) return c.get();
        stack.push_back(c.get());
      }
    }
  }
  return nullptr;
}

void Destroy(Object* object) {
  if (object && object->world())
    object->world()->Destroy(object);
  else if (World* w = World::CurrentOrNull())
    w->Destroy(object);
}
void Destroy(Component* component) {
  if (!component) return;
  // A component on a detached object is left as it is.
  if (World* w = component->gameObject()->world()) w->Destroy(component);
}
void DontDestroyOnLoad(Object* object) {
  if (object && object->world()) object->world()->DontDestroyOnLoad(object);
}

}  // namespace hh
