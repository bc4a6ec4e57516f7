#pragma once

#include <nlohmann/json.hpp>

namespace hh::game {

// Pet-mode progress and the chosen pet skin set; saved whole as "PetModData" on every change.
class PetModData {
 public:
  int currentLevelId = 0;  // 0-based: level id k is "LevelPet/Level" k + 1
  int currentSkinId = 0;

  void Save();
  void FinishCurrentLevel();
  void UserSkinSet(int skinSetId);
  void RestartLevels();

  friend void to_json(nlohmann::json& j, const PetModData& d);
  friend void from_json(const nlohmann::json& j, PetModData& d);
};

}  // namespace hh::game
