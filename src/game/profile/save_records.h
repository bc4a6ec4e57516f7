#pragma once

#include "game/profile/pet_mod_data.h"
#include "game/profile/user_data.h"

namespace hh::game {

// The two save records the game manager owns.
struct SaveRecords {
  UserData userData;
  PetModData petModData;
};

// The game manager's load at its creation, in its fixed order: "UserData", then "PetModData";
// each stored record, else a new one. Never fails: a damaged file is kept aside and replaced
// by a new record.
SaveRecords LoadSaveRecords();

}  // namespace hh::game
