#include "engine/events/event_bus.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/scene/object.h"
#include "engine/trace/trace.h"

namespace hh {
namespace {

struct Entry {
  EventBus::ListenerId id;
  Handle<Component> owner;
  bool owned;
  bool removed = false;
  EventBus::Listener fn;

  // An owner whose object is on its way out (destroyed this frame) no longer listens.
  bool live() const {
    if (removed) return false;
    if (!owned) return true;
    Component* c = owner.get();
    return c && !c->destroyPending() && !c->gameObject()->destroyPendingInHierarchy();
  }
};

struct Channel {
  EventData data;
  std::vector<std::shared_ptr<Entry>> entries;
};

std::unordered_map<std::string, Channel>& Channels() {
  static std::unordered_map<std::string, Channel> channels;
  return channels;
}
EventBus::ListenerId g_nextId = 1;

void Prune(Channel& channel) {
  std::erase_if(channel.entries, [](const std::shared_ptr<Entry>& e) { return !e->live(); });
}

nlohmann::json DataJson(const EventData& data) {
  if (auto* b = std::get_if<bool>(&data)) return *b;
  if (auto* g = std::get_if<std::vector<int>>(&data)) return *g;
  return nullptr;
}

}  // namespace

EventBus::ListenerId EventBus::Listen(const std::string& name, Component* owner, Listener listener) {
  Channel& channel = Channels()[name];
  Prune(channel);
  const ListenerId id = g_nextId++;
  channel.entries.push_back(
      std::make_shared<Entry>(Entry{id, Handle<Component>(owner), owner != nullptr, false, std::move(listener)}));
  return id;
}

void EventBus::Remove(ListenerId id) {
  for (auto& [name, channel] : Channels())
    for (auto& e : channel.entries)
      if (e->id == id) e->removed = true;
}

void EventBus::Remove(const std::string& name, Component* owner) {
  auto it = Channels().find(name);
  if (it == Channels().end()) return;
  for (auto& e : it->second.entries)
    if (e->owned && e->owner.get() == owner) e->removed = true;
}

void EventBus::RemoveAll(Component* owner) {
  for (auto& [name, channel] : Channels())
    for (auto& e : channel.entries)
      if (e->owned && e->owner.get() == owner) e->removed = true;
}

void EventBus::Emit(const std::string& name) {
  Channel& channel = Channels()[name];
  if (trace::Enabled()) {
    nlohmann::json record = {{"type", "bus"}, {"name", name}};
    if (!std::holds_alternative<std::monostate>(channel.data)) record["data"] = DataJson(channel.data);
    trace::Emit(std::move(record));
  }
  // Delivery works on a copy, so listeners may subscribe, unsubscribe or emit again.
  Prune(channel);
  const auto entries = channel.entries;
  for (auto& e : entries)
    if (e->live()) e->fn();
}

void EventBus::Emit(const std::string& name, bool value) {
  SetData(name, value);
  Emit(name);
}

void EventBus::Emit(const std::string& name, std::vector<int> group) {
  SetData(name, std::move(group));
  Emit(name);
}

void EventBus::SetData(const std::string& name, EventData data) { Channels()[name].data = std::move(data); }

const EventData& EventBus::GetData(const std::string& name) {
  static const EventData kNone;
  auto it = Channels().find(name);
  return it == Channels().end() ? kNone : it->second.data;
}

bool EventBus::HasData(const std::string& name) {
  return !std::holds_alternative<std::monostate>(GetData(name));
}

bool EventBus::GetBool(const std::string& name) {
  const bool* b = std::get_if<bool>(&GetData(name));
  return b && *b;
}

const std::vector<int>& EventBus::GetInts(const std::string& name) {
  static const std::vector<int> kEmpty;
  const auto* g = std::get_if<std::vector<int>>(&GetData(name));
  return g ? *g : kEmpty;
}

size_t EventBus::listenerCount(const std::string& name) {
  auto it = Channels().find(name);
  if (it == Channels().end()) return 0;
  return size_t(std::count_if(it->second.entries.begin(), it->second.entries.end(),
                              [](const std::shared_ptr<Entry>& e) { return e->live(); }));
}

void EventBus::Clear() { Channels().clear(); }

}  // namespace hh
