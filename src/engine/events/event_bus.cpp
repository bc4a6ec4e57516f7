/*
 * Keeps one channel per event name in the current run's map, holding the listeners and the last
 * data. Callbacks take no arguments, so an emission stores its data first and listeners fetch it
 * with GetBool or GetData. Deliver may be re-entered by a listener that emits; while it runs,
 * removals only mark entries, and the outermost call on a channel sweeps them out.
 */
#include "engine/events/event_bus.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/trace/trace.h"

namespace hh {

// Duplicates are not looked for: a component that adds the same listener twice is called twice per
// emission.
void EventBus::AddListener(Component* owner, const std::string& name, std::function<void()> listener) {
  if (!owner || !listener) return;
  Channels()[name].listeners.push_back({owner, std::move(listener)});
}

void EventBus::RemoveListener(Component* owner, const std::string& name) {
  auto it = Channels().find(name);
  if (it == Channels().end()) return;
  for (auto& l : it->second.listeners)
    if (l.owner.get() == owner) l.removed = true;
  // Erasing during a delivery would shift the entries under Deliver's index, so then the mark
  // alone has to do.
  if (!it->second.delivering)
    std::erase_if(it->second.listeners, [](const Listener& l) { return l.removed; });
}

void EventBus::RemoveAllListeners(Component* owner) {
  for (auto& [name, channel] : Channels()) {
    for (auto& l : channel.listeners)
      if (l.owner.get() == owner) l.removed = true;
    if (!channel.delivering) std::erase_if(channel.listeners, [](const Listener& l) { return l.removed; });
  }
}

void EventBus::Deliver(const std::string& name, Channel& channel) {
  if (trace::Enabled()) {
    nlohmann::json r = {{"type", "bus"}, {"name", name}};
    if (channel.kind == Channel::Kind::Bool) r["data"] = channel.boolData;
    if (channel.kind == Channel::Kind::Ints) r["data"] = channel.ints;
    trace::Emit(std::move(r));
  }
  // Index loop over the count at the start: listeners added now wait for the next emission,
  // and the vector may grow (and move) under us.
  ++channel.delivering;
  // Stays within the vector throughout the loop, since entries are not erased while `delivering`
  // is above zero.
  const size_t n = channel.listeners.size();
  for (size_t i = 0; i < n; ++i) {
    Listener& l = channel.listeners[i];
    if (l.removed) continue;
    Component* owner = l.owner.get();
    if (!owner) {
      l.removed = true;
      continue;
    }
    // Destroyed earlier in this step: the object is still there, but it has stopped listening.
    if (owner->destroyPending() || owner->gameObject()->destroyPendingInHierarchy()) continue;
    auto call = l.call;  // the listener may remove itself
    // The callback may add a listener to this event and move the vector, so `l` must not be used
    // after this call.
    call();
  }
  // A count rather than a flag, because a listener may emit the same name again: the inner
  // delivery brings it from 2 to 1 and leaves the entries alone for the outer loop.
  if (--channel.delivering == 0)
    std::erase_if(channel.listeners, [](const Listener& l) { return l.removed || !l.owner; });
}

void EventBus::Emit(const std::string& name) {
  Channel& c = Channels()[name];
  // Data of kind Ints survives an emission without data, so SetData followed by this call delivers
  // it. A Bool is dropped: after Emit(name, true) and then Emit(name), GetBool gives false.
  c.kind = c.kind == Channel::Kind::Ints ? c.kind : Channel::Kind::None;
  Deliver(name, c);
}

void EventBus::Emit(const std::string& name, bool data) {
  Channel& c = Channels()[name];
  c.kind = Channel::Kind::Bool;
  c.boolData = data;
  Deliver(name, c);
}

void EventBus::Emit(const std::string& name, std::vector<int> data) {
  Channel& c = Channels()[name];
  c.kind = Channel::Kind::Ints;
  c.ints = std::move(data);
  Deliver(name, c);
}

void EventBus::SetData(const std::string& name, std::vector<int> data) {
  Channel& c = Channels()[name];
  c.kind = Channel::Kind::Ints;
  c.ints = std::move(data);
}

// The kind has to be checked, as `boolData` keeps its old value when another kind is stored. Using
// find keeps a mere question from creating a channel.
bool EventBus::GetBool(const std::string& name) {
  auto it = Channels().find(name);
  return it != Channels().end() && it->second.kind == Channel::Kind::Bool && it->second.boolData;
}

std::vector<int> EventBus::GetData(const std::string& name) {
  auto it = Channels().find(name);
  if (it == Channels().end() || it->second.kind != Channel::Kind::Ints) return {};
  return it->second.ints;
}

// Leaves out entries that are marked but not yet swept. Unlike Deliver it does not look at
// `destroyPending`, so it can count listeners that an emission would skip.
size_t EventBus::ListenerCount(const std::string& name) {
  auto it = Channels().find(name);
  if (it == Channels().end()) return 0;
  return size_t(std::count_if(it->second.listeners.begin(), it->second.listeners.end(),
                              [](const Listener& l) { return !l.removed && l.owner; }));
}

void EventBus::Clear() {
  Channels().clear();
}

}  // namespace hh
