/*
 * Requests a review flow and launches it when the request succeeds; an error goes to
 * ZorvBridge::RateGame instead. If the manager is gone when the answer arrives, neither happens.
 */
#include "game/services/in_app_review_manager.h"

#include "engine/sdk/review_service.h"
#include "engine/trace/trace.h"
#include "game/services/zorv_bridge.h"

namespace hh::game {

void InAppReviewManager::RequestReview() {
  if (trace::Enabled()) trace::Emit({{"type", "review"}, {"op", "request"}});
  Handle<InAppReviewManager> self = this;
  sdk::ReviewService::Current().RequestReviewFlow([self](std::optional<std::string> error) {
    if (!self) return;
    if (error) {
      ZorvBridge::RateGame();
      return;
    }
    sdk::ReviewService::Current().LaunchReviewFlow(nullptr);
  });
}

}  // namespace hh::game
