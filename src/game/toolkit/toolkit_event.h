#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace hh::game {

// The listeners a scene sets up on a toolkit component, called in the order they were added.
template <class... Args>
class ToolkitEvent {
 public:
  void AddListener(std::function<void(Args...)> f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke(Args... args) const {
    const auto copy = listeners_;  // a listener may add or clear listeners
    for (auto& f : copy)
      if (f) f(args...);
  }
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace hh::game
