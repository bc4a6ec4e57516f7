/*
 * Runs a monster that waits for a player, then follows it. Until it is activated, Update searches
 * a circle around it for colliders tagged "Player"; Activation stores the target, and later
 * updates move towards it. EndGame drops the target but leaves the activation flag set, so the
 * monster stops and does not search again.
 */
#include "game/gameplay/draw/monster.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"

namespace hh::game {

namespace {

const char* WakeSound(eTypeMonster type) {
  switch (type) {
    case eTypeMonster::Green:
      return "Green xuat hien";
    case eTypeMonster::Orange:
      return "Orange xuat hien";
    case eTypeMonster::Blue:
      break;
  }
  // Blue ends up here, as would a value outside the enum, so there is always a name to play.
  return "Blue xuat hien";
}

}  // namespace

void Monster::Start() {
  Debug::Log("tat monster");
  // The level brings it out when it wants it.
  gameObject()->SetActive(false);
}

void Monster::Update() {
  if (!activation) {
    const glm::vec2 at(gameObject()->position());
    for (Collider2D* c : Physics2D::OverlapCircleAll(at, radius))
      if (c->CompareTag("Player")) Activation(c->gameObject());
  }
  Object* chased = target.get();
  if (!chased) return;
  if (!playSound) {
    // Set before the source is looked up, so the walking sound is tried once per monster, even if
    // no source or sound manager is found.
    playSound = true;
    if (AudioSource* source = asMonster.get(); source && SoundManager::instance.get()) {
      source->SetClip(
          SoundManager::instance.get()->GetCatchedAudioClip(walkClip + std::to_string(Random::Range(1, 2))));
      source->SetLoop(true);
      source->Play();
    }
  }
  // Closes half the remaining gap per second: an easing approach that never overshoots.
  const float t = std::clamp(Time::deltaTime() * 0.5f, 0.0f, 1.0f);
  const glm::vec3 p = gameObject()->position();
  // At a frame time of 0.02 s, t is 0.01 and the monster covers 1% of the gap. All three
  // coordinates move, z included.
  gameObject()->SetPosition(p + (chased->position() - p) * t);
}

void Monster::Activation(Object* newTarget) {
  // Stops the tweens on this object without completing them, so they do not compete with the chase
  // for its position.
  DOTween::Kill(gameObject(), false);
  if (SoundManager* sound = SoundManager::instance.get())
    sound->PlaySound(std::string(WakeSound(eTypeMonster)) + std::to_string(Random::Range(1, 2)));
  target = newTarget;
  activation = true;
  if (skeletonAnimation) skeletonAnimation->AnimationState().SetAnimation(0, "walk", true);
}

void Monster::EndGame() {
  target.reset();
}

}  // namespace hh::game
