#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Object;
class Picture;
class SpriteRenderer;
}  // namespace hh

namespace hh::game {

enum class eTypeSwitch { Yellow = 0, Red = 1, Blue = 2 };

// A floor switch: the first character to walk over it opens its door.
class SwitchDoor : public Component {
 public:
  // Editor-set.
  game::eTypeSwitch eTypeSwitch = game::eTypeSwitch::Yellow;  // colour only; nothing reads it
  Handle<Object> door;                                        // carries the collider that blocks the way
  std::shared_ptr<const Picture> offSpr;                      // the switch once pressed
  Handle<SpriteRenderer> switchRender;
  glm::vec3 doorTargetPos{0.0f};  // local position of the open door

  bool activation = false;  // pressed

  void Activation();

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace hh::game
