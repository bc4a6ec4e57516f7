#include "game/services/zorv_bridge.h"

#include "engine/time/time.h"
#include "game/ui/ui_manager.h"

namespace hh::game {

void ZorvBridge::Init() {
  lastTimeShowAd = Time::time();
}

void ZorvBridge::ShowInterstitial(const std::string&, std::function<void()> onClose, bool) {
  if (onClose) onClose();
}

void ZorvBridge::ShowRewarded(const std::string& placement, std::function<void()> onCompleted,
                              std::function<void()>) {
  if (rewardedStandIn && rewardedStandIn(placement)) {
    if (onCompleted) onCompleted();
    return;
  }
  if (UIManager* ui = UIManager::instance()) ui->ShowUnavailableAdsPopup();
}

}  // namespace hh::game
