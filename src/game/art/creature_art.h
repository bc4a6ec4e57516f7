#pragma once

namespace hh::game::art {

// Parts of the pets, the monsters and the toilet models.
void RegisterCreatureArt();

}  // namespace hh::game::art
