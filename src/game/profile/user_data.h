#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace hh::game {

// The brushes the player has unlocked and the one in use; saved whole as "UserData".
class UserData {
 public:
  std::vector<int> boughtBrushes{0};  // brush 0 is owned from the start
  int currentBrushId = 0;

  // Each saves only when it changes something.
  void BuyBrush(int brushId);
  void UseBrush(int brushId);
  void Save();

  friend void to_json(nlohmann::json& j, const UserData& d);
  friend void from_json(const nlohmann::json& j, UserData& d);
};

}  // namespace hh::game
