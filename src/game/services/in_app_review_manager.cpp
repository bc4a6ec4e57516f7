#include "game/services/in_app_review_manager.h"

#include "engine/trace/trace.h"
#include "game/services/zorv_bridge.h"

namespace hh::game {

void InAppReviewManager::RequestReview() {
  if (trace::Enabled()) trace::Emit({{"type", "review"}, {"op", "request"}});
  ZorvBridge::RateGame();
}

}  // namespace hh::game
