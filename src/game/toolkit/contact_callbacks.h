#pragma once

#include "engine/scene/component.h"
#include "game/toolkit/toolkit_event.h"

namespace hh {
class Collider2D;
class Object;
struct Collision2D;
}  // namespace hh

namespace hh::game {

// Relays this object's trigger contacts to listeners. A contact from an object whose nearest
// relay (on it or an ancestor) is Viewless raises nothing: that side asked not to be seen.
class TriggerCallback2D : public Component {
 public:
  ToolkitEvent<Object*, Collider2D&> onTriggerEnter, onTriggerStay, onTriggerExit;
  bool Viewless = false;

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

// The same for collisions; Viewless hides only the enter, so stay and exit still pair up with
// whatever the listener started.
class CollisionCallback2D : public Component {
 public:
  ToolkitEvent<Object*, const Collision2D&> onCollisionEnter, onCollisionStay, onCollisionExit;
  bool Viewless = false;

  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionStay2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
};

}  // namespace hh::game
