#include "game/audio/sound_manager.h"

#include "engine/scene/object.h"
#include "game/core/game_manager.h"

namespace hh::game {

void SoundManager::InitInstance(Object* parent) {
  if (instance_) return;
  Object* spawned = GameManager::Instance()->SpawnAsset("SoundManager");
  if (!spawned) return;
  instance_ = spawned->GetComponent<SoundManager>();
  spawned->SetParent(parent, true);
}

}  // namespace hh::game
