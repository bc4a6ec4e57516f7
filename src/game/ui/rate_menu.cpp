/*
 * Lights the chosen stars, records that the question was answered and shrinks the panel before the
 * menu is deactivated.
 */
#include "game/ui/rate_menu.h"

#include "engine/scene/object.h"
#include "game/profile/user_config.h"
#include "game/services/in_app_review_manager.h"
#include "game/ui/popup_tweens.h"

namespace hh::game {

void RateMenu::OnShow() {
  popup_tweens::Open(bg.get(), popup.get());
}

void RateMenu::OnHide() {
  Handle<Object> self(gameObject());
  popup_tweens::Close(bg.get(), popup.get(), [self] {
    if (self) self->SetActive(false);
  });
}

void RateMenu::PressedStarBtn(int index) {
  scoreRate = index;
  // A press with 3 lights entries 0, 1 and 2 and turns the others off, so a lower choice also
  // clears earlier stars.
  for (size_t i = 0; i < stars.size(); ++i)
    if (Object* star = stars[i].get()) star->SetActive(int(i) < index);
}

void RateMenu::PressedRateBtn() {
  UserConfig::Instance().SetRate(true);
  // The flag above is set for any score; 2 just closes the menu, while the untouched default of 5
  // asks for the review.
  if (scoreRate >= 3) InAppReviewManager::Instance()->RequestReview();
  Hide();
}

}  // namespace hh::game
