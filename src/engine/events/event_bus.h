#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/per_run.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {

// The game's publish/subscribe service, keyed by event name. Emitting stores the event's data
// under its name and calls the listeners at once, in the order they registered. A listener
// belongs to a component and is never called once that component is gone. Listeners may be
// added or removed while an event is being delivered: those added join the next emission.
class EventBus {
 public:
  static void AddListener(Component* owner, const std::string& name, std::function<void()> listener);
  // Removes every listener `owner` has on `name`.
  static void RemoveListener(Component* owner, const std::string& name);
  static void RemoveAllListeners(Component* owner);

  static void Emit(const std::string& name);
  static void Emit(const std::string& name, bool data);
  static void Emit(const std::string& name, std::vector<int> data);
  // Stores data under the name without calling anyone (a later Emit(name) carries it).
  static void SetData(const std::string& name, std::vector<int> data);

  // The data of the last emission under `name`: false / empty when there was none or it
  // carried another kind.
  static bool GetBool(const std::string& name);
  static std::vector<int> GetData(const std::string& name);

  static size_t ListenerCount(const std::string& name);
  static void Clear();

 private:
  struct Listener {
    Handle<Component> owner;
    std::function<void()> call;
    bool removed = false;
  };
  struct Channel {
    std::vector<Listener> listeners;
    enum class Kind { None, Bool, Ints } kind = Kind::None;
    bool boolData = false;
    std::vector<int> ints;
    int delivering = 0;
  };
  static void Deliver(const std::string& name, Channel& channel);

 public:
  // Each run has its own channels.
  struct State {
    std::map<std::string, Channel> channels;
  };

 private:
  static std::map<std::string, Channel>& Channels() { return PerRun<State>::get().channels; }
};

}  // namespace hh
