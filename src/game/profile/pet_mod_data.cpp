/*
 * Each change sets its field and then writes the whole record through SaveLoadSystem, in the JSON
 * form defined at the end. The save's result is dropped, so after a failed write the new value
 * lives in memory only.
 */
#include "game/profile/pet_mod_data.h"

#include "game/profile/save_load_system.h"

namespace hh::game {

void PetModData::Save() {
  SaveLoadSystem::Save(*this, "PetModData", "");
}

void PetModData::FinishCurrentLevel() {
  currentLevelId += 1;
  Save();
}

void PetModData::UserSkinSet(int skinSetId) {
  currentSkinId = skinSetId;
  Save();
}

void PetModData::RestartLevels() {
  currentLevelId = 0;
  Save();
}

void to_json(nlohmann::json& j, const PetModData& d) {
  j = {{"currentLevelId", d.currentLevelId}, {"currentSkinId", d.currentSkinId}};
}

void from_json(const nlohmann::json& j, PetModData& d) {
  d.currentLevelId = RecordSerializer::ReadInt(j, "currentLevelId");
  d.currentSkinId = RecordSerializer::ReadInt(j, "currentSkinId");
}

}  // namespace hh::game
