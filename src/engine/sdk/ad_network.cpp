/*
 * Carries advert requests out to the installed network and its notices back to the listeners. A
 * load or show request writes a trace record, then calls the matching Do hook. Notices come the
 * other way: Post queues them under queueMutex_, and Pump takes the queue and hands each one to
 * Deliver, which traces it and calls the listeners. Only the queue is locked, so Subscribe,
 * Unsubscribe, Pump and ForgetRun belong on one thread.
 */
#include "engine/sdk/ad_network.h"

#include <sstream>

#include "engine/base/per_run.h"
#include "engine/trace/trace.h"

namespace hh::sdk {

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      return "app_open";
  }
  return "unknown";
}

std::string ImpressionData::ToString() const {
  std::ostringstream s;
  s << "adUnit: " << adUnit << ", country: " << country << ", placement: " << placement
    << ", adNetwork: " << adNetwork << ", instanceName: " << instanceName << ", instanceId: " << instanceId
    << ", precision: " << precision << ", revenue: ";
  // A missing revenue prints as none, so it stays distinct from a reported 0.
  if (revenue)
    s << *revenue;
  else
    s << "none";
  return s.str();
}

namespace {

AdNetwork* g_installed = nullptr;

void Trace(AdFormat format, const char* op, const std::string& placement = {},
           nlohmann::json extra = nlohmann::json::object()) {
  if (!trace::Enabled()) return;
  nlohmann::json r = {{"type", "ad"}, {"format", FormatName(format)}, {"op", op}, {"placement", placement}};
  for (auto& [k, v] : extra.items()) r[k] = v;
  trace::Emit(std::move(r));
}

// Both failures share the op fail and are told apart by stage, load or show.
void TraceNotice(const AdNotice& n) {
  using K = AdNotice::Kind;
  const std::string error = n.error.description;
  switch (n.kind) {
    case K::InitComplete:
      // Formats other than AppOpen are written as mediation, so a notice left at its default
      // format does not read as interstitial.
      if (trace::Enabled())
        trace::Emit({{"type", "ad"},
                     {"format", n.format == AdFormat::AppOpen ? "app_open" : "mediation"},
                     {"op", "init"},
                     {"placement", ""}});
      return;
    case K::Loaded:
      return Trace(n.format, "ready", n.placement);
    case K::LoadFailed:
      return Trace(n.format, "fail", n.placement, {{"stage", "load"}, {"error", error}});
    case K::Opened:
      return Trace(n.format, "open", n.placement);
    case K::ShowSucceeded:
      return Trace(n.format, "shown", n.placement);
    case K::ShowFailed:
      return Trace(n.format, "fail", n.placement, {{"stage", "show"}, {"error", error}});
    case K::Started:
      return Trace(n.format, "start", n.placement);
    case K::Ended:
      return Trace(n.format, "end", n.placement);
    case K::Rewarded:
      return Trace(n.format, "reward", n.placement, {{"reward", n.rewardName}, {"amount", n.rewardAmount}});
    case K::Clicked:
      return Trace(n.format, "click", n.placement);
    case K::Closed:
      return Trace(n.format, "close", n.placement);
    case K::AvailabilityChanged:
      return Trace(n.format, "available", n.placement, {{"available", n.available}});
    case K::PaidImpression: {
      nlohmann::json extra = {{"network", n.impression.adNetwork}, {"unit", n.impression.adUnit}};
      if (n.impression.revenue) extra["revenue"] = *n.impression.revenue;
      return Trace(n.format, "impression", n.impression.placement, std::move(extra));
    }
    case K::AppState:
      if (trace::Enabled()) trace::Emit({{"type", "app_state"}, {"foreground", n.foreground}});
      return;
  }
}

}  // namespace

void AdNetwork::SetConsent(bool given) {
  if (trace::Enabled()) trace::Emit({{"type", "ad"}, {"op", "consent"}, {"given", given}});
  DoSetConsent(given);
}

void AdNetwork::Init(const std::string& appKey, const std::vector<AdFormat>& units) {
  DoInit(appKey, units);
}

void AdNetwork::LoadBanner() {
  Trace(AdFormat::Banner, "load");
  DoLoadBanner();
}

void AdNetwork::DisplayBanner() {
  Trace(AdFormat::Banner, "show");
  DoDisplayBanner();
}

void AdNetwork::HideBanner() {
  Trace(AdFormat::Banner, "hide");
  DoHideBanner();
}

void AdNetwork::LoadInterstitial() {
  Trace(AdFormat::Interstitial, "load");
  DoLoadInterstitial();
}

bool AdNetwork::IsInterstitialReady() {
  return DoIsInterstitialReady();
}

void AdNetwork::ShowInterstitial(const std::string& placement) {
  Trace(AdFormat::Interstitial, "show", placement);
  DoShowInterstitial(placement);
}

bool AdNetwork::IsRewardedVideoAvailable() {
  return DoIsRewardedVideoAvailable();
}

void AdNetwork::ShowRewardedVideo(const std::string& placement) {
  Trace(AdFormat::Rewarded, "show", placement);
  DoShowRewardedVideo(placement);
}

void AdNetwork::OnApplicationPause(bool paused) {
  DoOnApplicationPause(paused);
}

void AdNetwork::InitAppOpen() {
  DoInitAppOpen();
}

void AdNetwork::LoadAppOpen(const std::string& unitId) {
  Trace(AdFormat::AppOpen, "load", "", {{"unit", unitId}});
  DoLoadAppOpen(unitId);
}

bool AdNetwork::IsAppOpenLoaded() {
  return DoIsAppOpenLoaded();
}

void AdNetwork::ShowAppOpen() {
  Trace(AdFormat::AppOpen, "show");
  DoShowAppOpen();
}

void AdNetwork::DestroyAppOpen() {
  DoDestroyAppOpen();
}

// Ids start at 1 and ForgetRun does not reset them, so an id kept from an earlier run cannot
// remove a newer listener.
int AdNetwork::Subscribe(Listener listener) {
  listeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

// Blanks the entry instead of erasing it, so the indices Deliver is walking stay put; Pump erases
// it at the end. An unknown id does nothing.
void AdNetwork::Unsubscribe(int id) {
  for (auto& s : listeners_)
    if (s.id == id) s.listener = nullptr;  // removed after the delivery that may be running
}

void AdNetwork::Post(AdNotice notice) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(notice));
}

void AdNetwork::Pump(float unscaledDt) {
  // Runs before the swap, so notices it posts on this thread go out in the same call.
  Update(unscaledDt);
  std::vector<AdNotice> batch;
  {
    std::lock_guard lock(queueMutex_);
    // Swapping under the lock and delivering after it lets a listener call Post without
    // deadlocking; what it posts waits for the next Pump.
    batch.swap(queue_);
  }
  for (const AdNotice& n : batch) Deliver(n);
  std::erase_if(listeners_, [](const Subscription& s) { return !s.listener; });
}

// The listener is copied before the call, because subscribing may reallocate listeners_ and
// unsubscribing may blank the function that is running. The size is read again each round, so a
// listener added during the delivery also gets this notice.
void AdNetwork::Deliver(const AdNotice& notice) {
  TraceNotice(notice);
  // By index: a listener may subscribe another while this runs.
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (Listener l = listeners_[i].listener) l(notice);
}

void AdNetwork::ForgetRun() {
  // Comes first, so that notices posted by Reset are cleared as well.
  Reset();
  {
    std::lock_guard lock(queueMutex_);
    queue_.clear();
  }
  listeners_.clear();
}

// Subscriptions live in each network object, so listeners added to the silent one do not move over
// on Install.
AdNetwork& AdNetwork::Current() {
  static AdNetwork silent;
  return g_installed ? *g_installed : silent;
}

void AdNetwork::Install(AdNetwork* network) {
  g_installed = network;
}

AdStandIns& AdStandIns::Current() {
  return PerRun<AdStandIns>::get();
}

}  // namespace hh::sdk
