/*
 * Asks GA_AOAController for an app-open advert when the network reports a return to the
 * foreground. The advert is held back while isShowingAd is set. IronSourceManager::SetIsShowingAd
 * keeps that flag current through SetShowAd.
 */
#include "game/services/for_aoa_only.h"

#include "engine/base/log.h"
#include "engine/sdk/ad_network.h"
#include "game/services/ga_aoa_controller.h"
#include "game/services/iron_source_manager.h"

namespace hh::game {

void ForAOAOnly::Awake() {
  // The callback keeps a handle instead of this, so a notice arriving after the component is gone
  // finds null and does nothing.
  Handle<ForAOAOnly> self(this);
  subscription_ = sdk::AdNetwork::Current().Subscribe([self](const sdk::AdNotice& n) {
    if (n.kind == sdk::AdNotice::Kind::AppState)
      if (ForAOAOnly* gate = self.get()) gate->OnAppStateChanged(n.foreground);
  });
}

void ForAOAOnly::OnDestroy() {
  if (subscription_) sdk::AdNetwork::Current().Unsubscribe(subscription_);
  subscription_ = 0;
}

void ForAOAOnly::OnAppStateChanged(bool foreground) {
  Debug::Log(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
  if (!foreground) return;
  IronSourceManager* manager = isManager.get();
  Debug::Log(std::string("aoa check is ishowingad ") +
             (manager && manager->IsShowingAd() ? "True" : "False"));
  // The decision rests on the copy pushed through SetShowAd; the manager read above only feeds the
  // log.
  if (!isShowingAd)
    if (GA_AOAController* controller = aoacontroller.get()) controller->ShowAppOpenAd();
}

}  // namespace hh::game
