/*
 * Loads, shows and replaces the app-open advert, driven by the notices that OnNotice receives from
 * the ad network. The end of initialisation starts the first load, and a closed or failed show
 * starts the next. adId picks the unit to ask for and moves on when a load fails. ShowAppOpenAd
 * may be called at any time, since it checks for itself whether an advert is ready and the screen
 * is free.
 */
#include "game/services/ga_aoa_controller.h"

#include "engine/base/log.h"
#include "engine/sdk/ad_network.h"
#include "game/services/advert_gate.h"
#include "game/services/iron_source_manager.h"

namespace hh::game {
namespace {
using Kind = sdk::AdNotice::Kind;

sdk::AdNetwork& Network() {
  return sdk::AdNetwork::Current();
}
}  // namespace

void GA_AOAController::OnEnable() {
  // Zero means not subscribed. Without this check a second enable would deliver each notice twice,
  // and one failed load would skip a unit.
  if (subscription_) return;
  Handle<GA_AOAController> self(this);
  subscription_ = Network().Subscribe([self](const sdk::AdNotice& n) {
    if (n.format == sdk::AdFormat::AppOpen && n.kind != Kind::AppState)
      if (GA_AOAController* c = self.get()) c->OnNotice(n);
  });
}

void GA_AOAController::OnDisable() {
  if (subscription_) Network().Unsubscribe(subscription_);
  subscription_ = 0;
}

void GA_AOAController::Init() {
  Network().InitAppOpen();
}

bool GA_AOAController::IsAppOpenAdAvailable() const {
  return Network().IsAppOpenLoaded();
}

void GA_AOAController::DestroyAppOpenAd() {
  Network().DestroyAppOpen();
}

void GA_AOAController::RequestAndLoadAppOpenAd() {
  Debug::Log("Requesting App Open ad.");
  // The advert held so far is dropped before its replacement is requested, so IsAppOpenAdAvailable
  // has to be asked again after the Loaded notice.
  DestroyAppOpenAd();
  // An adId outside 0 to 2 leaves currentAUId at the unit used last and keeps the array index in
  // bounds.
  if (adId >= 0 && adId <= 2) currentAUId = adUnitIds[size_t(adId)];
  Network().LoadAppOpen(currentAUId);
}

void GA_AOAController::reload() {
  ++adId;
  if (adId <= 2)
    RequestAndLoadAppOpenAd();
  else
    adId = 0;
}

void GA_AOAController::ShowAppOpenAd() {
  IronSourceManager* manager = IronSourceManager::Find();
  const bool mediationShowing = manager && manager->IsShowingAd();
  Debug::Log(std::string("ShowAppOpenAd: showing ") + (isShowingAd ? "True" : "False") + ", loaded " +
             (IsAppOpenAdAvailable() ? "True" : "False") + ", mediation showing " +
             (mediationShowing ? "True" : "False"));
  // Never over play in progress (see GameplayBusy), nor over another advert.
  if (isShowingAd || !IsAppOpenAdAvailable() || mediationShowing || GameplayBusy()) return;
  Network().ShowAppOpen();
}

void GA_AOAController::OnNotice(const sdk::AdNotice& n) {
  switch (n.kind) {
    case Kind::InitComplete:
      Debug::Log("Initialization complete.");
      RequestAndLoadAppOpenAd();
      return;
    case Kind::Loaded:
      Debug::Log("App Open ad loaded. Please background the app and return.");
      // The next request starts again from the first unit, whichever one filled this time.
      adId = 0;
      if (!firstOpen) {
        // Set before the show, so the first load is the only one that shows at once. If
        // ShowAppOpenAd declines, that chance is spent and the advert waits for a return to the
        // foreground.
        firstOpen = true;
        ShowAppOpenAd();
      }
      return;
    case Kind::LoadFailed:
      Debug::Log(n.error.description.empty()
                     ? "App open ad failed to load."
                     : "App open ad failed to load with error: " + n.error.description);
      // With adId at 0, three failures in a row ask for units 1 and 2, then reach 3, which resets
      // to 0 and requests nothing more. This keeps a device without a connection from asking in an
      // endless loop.
      ++adId;
      if (adId <= 2)
        RequestAndLoadAppOpenAd();
      else
        adId = 0;
      return;
    case Kind::Opened:
      Debug::Log("Displayed app open ad");
      isShowingAd = true;
      return;
    case Kind::Closed:
      Debug::Log("Closed app open ad");
      isShowingAd = false;
      RequestAndLoadAppOpenAd();
      return;
    case Kind::ShowFailed:
      Debug::Log("Failed to present the ad (reason: " + n.error.description + ")");
      // Nothing came up, so nothing is on screen.
      isShowingAd = false;
      RequestAndLoadAppOpenAd();
      return;
    case Kind::PaidImpression:
      Debug::Log("Recorded ad impression");
      if (n.impression.revenue)
        Debug::Log("Received paid event. (currency: USD, value: " +
                   std::to_string(long(*n.impression.revenue * 1e6)));
      return;
    default:
      return;
  }
}

}  // namespace hh::game
