#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Object;
class AudioSource;
class SkeletonAnimation;
}  // namespace hh

namespace hh::game {

enum class eTypeMonster { Blue = 0, Green = 1, Orange = 2 };

// Hides itself when the level starts; once the level shows it again it sleeps until a
// character comes within radius, then eases after that character. It kills only through a
// "Trap" tag on its collider, which the level decides.
class Monster : public Component {
 public:
  // Editor-set.
  game::eTypeMonster eTypeMonster = game::eTypeMonster::Blue;  // picks the wake-up sound
  glm::vec2 targetPos{0.0f};                                   // unused
  float duration = 1;                                          // unused
  float radius = 1;                                            // wake-up distance
  float speed = 0.5f;  // unused: the chase closes a fixed half of the gap per second
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string walkClip;  // chase sound, without its 1..2 suffix
  Handle<AudioSource> asMonster;

  Handle<Object> target;  // the character chased
  bool activation = false;
  bool playSound = false;

  void Activation(Object* target);
  // Stops the chase.
  void EndGame();

  void Start() override;
  void Update() override;
};

}  // namespace hh::game
