#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/profile/e_type_character.h"

namespace hh {
class Collider2D;
class Rigidbody2D;
class SkeletonAnimation;
class TextRenderer;
}  // namespace hh

namespace hh::game {
struct InfoItem;
}

namespace hh::game::RopeRescue {

// The character of a rope level: hangs from the rope and slides along it to the goal, drops,
// walks to the toilet and wins; a trap, a laser or running out of hit points kills it.
class CharacterController : public Component {
 public:
  // Where the character hangs from the rope: its hands on the line.
  static constexpr glm::vec3 kHangOffset{-0.135f, -1.516f, 0};
  static constexpr float kHurtSeconds = 0.5f;  // the shake of the stand-in left where it died

  game::eTypeCharacter eTypeCharacter = game::eTypeCharacter::Male;
  int hp = 1;
  Handle<TextRenderer> txt;
  Handle<SkeletonAnimation> anim;
  Handle<SkeletonAnimation> winAnim;
  Handle<Collider2D> coll2D;
  Handle<Rigidbody2D> rb2D;
  bool isDie = false;

  int HP() const { return hp; }
  void SetHP(int value);
  void Move(std::vector<glm::vec3> paths, float duration);
  void Explosion() { Die(); }
  void Die();
  void LoseGame();

  // True once it stands at its toilet: the level is won.
  bool atToilet() const { return atToilet_; }
  // True from the release on.
  bool moving() const { return moving_; }

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void DropAtGoal();
  void AtToilet();
  const InfoItem& WornSkin() const;

  bool atToilet_ = false;
  bool moving_ = false;
};

}  // namespace hh::game::RopeRescue
