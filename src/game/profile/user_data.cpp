/*
 * Changes the player's brushes and writes the whole record after each real change, so a repeated
 * purchase or selection costs no save.
 */
#include "game/profile/user_data.h"

#include <algorithm>

#include "game/profile/save_load_system.h"

namespace hh::game {

void UserData::BuyBrush(int brushId) {
  if (std::find(boughtBrushes.begin(), boughtBrushes.end(), brushId) != boughtBrushes.end()) return;
  boughtBrushes.push_back(brushId);
  Save();
}

void UserData::UseBrush(int brushId) {
  if (brushId == currentBrushId) return;
  currentBrushId = brushId;
  Save();
}

void UserData::Save() {
  SaveLoadSystem::Save(*this, "UserData", "");
}

void to_json(nlohmann::json& j, const UserData& d) {
  j = {{"boughtBrushes", d.boughtBrushes}, {"currentBrushId", d.currentBrushId}};
}

// Reads the same two names to_json writes; renaming one on a single side loses that value on load.
void from_json(const nlohmann::json& j, UserData& d) {
  d.boughtBrushes = RecordSerializer::ReadIntList(j, "boughtBrushes");
  d.currentBrushId = RecordSerializer::ReadInt(j, "currentBrushId");
}

}  // namespace hh::game
