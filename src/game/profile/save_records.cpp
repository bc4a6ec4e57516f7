/*
 * Builds both records by asking the save system for each one by name, so callers need no key.
 */
#include "game/profile/save_records.h"

#include "game/profile/save_load_system.h"

namespace hh::game {

SaveRecords LoadSaveRecords() {
  SaveRecords records;
  records.userData = SaveLoadSystem::LoadOrNew<UserData>("UserData", "");
  records.petModData = SaveLoadSystem::LoadOrNew<PetModData>("PetModData", "");
  return records;
}

}  // namespace hh::game
