#include "game/ui/ads_unavailable_pop_up.h"

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/ui/popup.h"

namespace hh::game {

void AdsUnavailablePopUp::OnEnable() {
  if (auto* anim = GetComponent<PopupAnimator>()) anim->SetBool("show", true);
}

const Template* AdsUnavailablePopUpTemplate() {
  return Resources::Load(AdsUnavailablePopUp::kPath);
}

}  // namespace hh::game
