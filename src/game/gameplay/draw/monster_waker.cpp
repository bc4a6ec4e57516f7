/*
 * Start queues a timed wake for entries whose wakeAfter is zero or more, while Update polls the
 * level until walking() first turns true, then latches walkSeen_. An entry may use both ways,
 * since each ends in SetActive(true).
 */
#include "game/gameplay/draw/monster_waker.h"

#include "engine/scene/object.h"
#include "engine/time/sequence.h"
#include "game/gameplay/draw/level_controller.h"

namespace hh::game {

void MonsterWaker::Start() {
  for (const Entry& e : monsters) {
    if (e.wakeAfter < 0) continue;
    Handle<Object> monster = e.monster;
    StartSequence(this).Wait(e.wakeAfter).Then([monster] {
      if (monster) monster->SetActive(true);
    });
  }
}

void MonsterWaker::Update() {
  if (walkSeen_) return;
  LevelController* level = GetComponent<LevelController>();
  if (!level || !level->walking()) return;
  walkSeen_ = true;
  for (const Entry& e : monsters)
    if (e.wakeOnWalk && e.monster) e.monster->SetActive(true);
}

}  // namespace hh::game
