#include "game/ui/ads_unavailable_pop_up.h"

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/trace/trace.h"
#include "game/ui/popup.h"

namespace hh::game {

namespace {
// Under the name of its object ("AdsUnavailablePopUp", "ThanksPopUp").
void TraceMenu(const Object* o, const char* op) {
  if (trace::Enabled()) trace::Emit({{"type", "menu"}, {"name", o->name()}, {"op", op}});
}
}  // namespace

// Like every screen, it says when it comes and goes, so a script can wait for it.
void AdsUnavailablePopUp::OnEnable() {
  TraceMenu(gameObject(), "show");
  if (auto* anim = GetComponent<PopupAnimator>()) anim->SetBool("show", true);
}

void AdsUnavailablePopUp::OnDisable() {
  TraceMenu(gameObject(), "hide");
}

const Template* AdsUnavailablePopUpTemplate() {
  return Resources::Load(AdsUnavailablePopUp::kPath);
}

}  // namespace hh::game
