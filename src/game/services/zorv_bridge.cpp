#include "game/services/zorv_bridge.h"

#include "engine/base/log.h"
#include "engine/sdk/ad_network.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "game/profile/user_config.h"
#include "game/services/iron_source_manager.h"
#include "game/ui/ui_manager.h"

namespace hh::game {

void ZorvBridge::Init() {
  lastTimeShowAd = Time::time();
  if (IronSourceManager* manager = IronSourceManager::Find()) manager->Init();
}

void ZorvBridge::ShowInterstitial(const std::string& placement, std::function<void()> onClose,
                                  bool skipCheckCappingTime) {
  ZorvBridge* bridge = instance();
  IronSourceManager* manager = bridge ? IronSourceManager::Find() : nullptr;
  const int levelShowAds = PlayerPrefs::GetInt("LevelShowAds", 3);
  const float timeShowAds = PlayerPrefs::GetFloat("TimeShowAds", 15);
  const bool requested = bridge && manager && !bridge->makeVideoQC &&
                         UserConfig::Instance().BestLevel() > levelShowAds &&
                         (skipCheckCappingTime || Time::time() - bridge->lastTimeShowAd > timeShowAds);
  if (requested) {
    manager->ShowInterstitialAd(placement, std::move(onClose));
    return;
  }
  if (onClose) onClose();
}

void ZorvBridge::ShowRewarded(const std::string& placement, std::function<void()> onCompleted,
                              std::function<void()>) {
  if (rewardedStandIn && rewardedStandIn(placement)) {
    if (onCompleted) onCompleted();
    return;
  }
  ZorvBridge* bridge = instance();
  if (bridge && bridge->makeVideoQC) {
    if (onCompleted) onCompleted();
    return;
  }
  IronSourceManager* manager = bridge ? IronSourceManager::Find() : nullptr;
  if (manager && manager->rewardedVideoAvailability()) {
    manager->ShowRewardedAd(placement, std::move(onCompleted));
    return;
  }
  if (UIManager* ui = UIManager::instance()) ui->ShowUnavailableAdsPopup();
}

void ZorvBridge::ReportAdRevenue(const sdk::ImpressionData& impression) {
  Debug::Log("revenue " + impression.ToString());
}

}  // namespace hh::game
