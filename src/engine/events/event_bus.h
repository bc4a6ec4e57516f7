#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace hh {

class Component;

// What an event carries: nothing, a bool, or a data group of whole numbers.
using EventData = std::variant<std::monostate, bool, std::vector<int>>;

// The process-wide publish/subscribe service, keyed by event name. Emitting stores the data under
// the name, then calls the listeners at once in the order they registered; they read the data
// back with the typed getters. A listener belongs to a component and is never called once that
// component is gone. Listeners added while an event is being delivered hear the next emission,
// not this one; one removed mid-delivery is not called again.
class EventBus {
 public:
  using Listener = std::function<void()>;
  using ListenerId = std::uint64_t;

  // `owner` may be null for a listener that lives until it is removed.
  static ListenerId Listen(const std::string& name, Component* owner, Listener listener);
  static void Remove(ListenerId id);
  static void Remove(const std::string& name, Component* owner);
  static void RemoveAll(Component* owner);

  static void Emit(const std::string& name);  // with whatever data is stored under the name
  static void Emit(const std::string& name, bool value);
  static void Emit(const std::string& name, std::vector<int> group);

  static void SetData(const std::string& name, EventData data);
  static const EventData& GetData(const std::string& name);
  static bool HasData(const std::string& name);
  // false when the event has no bool stored.
  static bool GetBool(const std::string& name);
  // Empty when the event has no data group stored.
  static const std::vector<int>& GetInts(const std::string& name);

  static size_t listenerCount(const std::string& name);
  // Forgets every listener and all stored data; each new engine starts from here.
  static void Clear();
};

}  // namespace hh
