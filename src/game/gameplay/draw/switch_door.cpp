#include "game/gameplay/draw/switch_door.h"

#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace hh::game {

void SwitchDoor::OnTriggerEnter2D(Collider2D& other) {
  if (other.CompareTag("Player") && !activation) Activation();
}

void SwitchDoor::Activation() {
  activation = true;
  if (switchRender) switchRender->sprite = offSpr;
  Object* d = door.get();
  if (!d) return;
  // The way is open the moment the switch is pressed, not when the door has slid away.
  if (Collider2D* blocker = d->GetComponent<Collider2D>()) blocker->SetEnabled(false);
  DOLocalMove(d, doorTargetPos, 0.2f).SetEase(Ease::Linear);
}

}  // namespace hh::game
