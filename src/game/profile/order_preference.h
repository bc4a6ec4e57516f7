#pragma once

#include <functional>
#include <string>

namespace hh::game {

// Tells whether something changed since it was last acknowledged: `order` gives its current
// version as a string, and the last acknowledged one is stored under `key`.
class OrderPreference {
 public:
  OrderPreference(std::function<std::string()> order, std::string key)
      : order(std::move(order)), key(std::move(key)) {}

  bool hasNew() const;
  void Renew();

  const std::function<std::string()> order;
  const std::string key;
};

}  // namespace hh::game
