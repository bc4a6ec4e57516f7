/*
 * Stands in for an advert service by running timers and drawing its own adverts. StartLoad queues
 * a load, Update counts it down, and Complete turns it into a ready flag and a notice, or into a
 * failure under NoFill. A show call checks that flag, the mode and the screen, then spends the
 * flag, opens a HouseAdCard and turns the card's callbacks back into notices. Everything the game
 * hears goes out through Post. Banner and cards share one canvas and one offer_ counter, and
 * rewarded videos reload themselves while the other formats wait to be asked.
 */
#include "platform/services/house_ad_network.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "game/core/canvas_adapter.h"
#include "game/ui/animated_button.h"
#include "game/ui/ui_kit.h"
#include "platform/services/house_ad_card.h"

namespace hh::platform {
namespace {

using sdk::AdFormat;
using Kind = sdk::AdNotice::Kind;
using game::ui::Theme;

// Goes out with the LoadFailed notices; kShowFail goes with the ShowFailed ones.
constexpr int kNoFill = 509;
constexpr int kShowFail = 520;
// Over every canvas of the game, the fade included.
constexpr int kAdCanvasOrder = 1000;

// Made-up prices, in dollars, of one impression of each format.
double Revenue(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return 0.0006;
    case AdFormat::Interstitial:
      return 0.0123;
    case AdFormat::Rewarded:
      return 0.0215;
    case AdFormat::AppOpen:
      return 0.0071;
  }
  // Reached only by a value that matches no case above; its impression then counts as worth
  // nothing.
  return 0;
}

const char* UnitName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "house_banner";
    case AdFormat::Interstitial:
      return "house_interstitial";
    case AdFormat::Rewarded:
      return "house_rewarded_video";
    case AdFormat::AppOpen:
      return "house_app_open";
  }
  return "house";
}

}  // namespace

// The match is exact and case-sensitive, so "Fill" gives nullopt and the caller decides what to do
// about it.
std::optional<HouseAdNetwork::Mode> HouseAdNetwork::ParseMode(const std::string& text) {
  if (text == "fill") return Mode::Fill;
  if (text == "nofill") return Mode::NoFill;
  if (text == "fail") return Mode::Fail;
  if (text == "slow") return Mode::Slow;
  return std::nullopt;
}

HouseAdNetwork& HouseAdNetwork::Instance() {
  static HouseAdNetwork network;
  return network;
}

// Loads already queued keep the time they were given, but the mode in force when they finish
// decides the result: a load begun under Fill fails if NoFill is set before its time is up.
// Switching to Fail leaves the ready flags alone, so an advert can be ready and still refuse to
// show.
void HouseAdNetwork::SetMode(Mode mode) {
  mode_ = mode;
  if (mode == Mode::NoFill) {
    // What was loaded is gone; the listeners hear of it as a failed refresh and retry.
    if (bannerLoaded_) {
      bannerLoaded_ = false;
      DoHideBanner();
      Notice(AdFormat::Banner, Kind::LoadFailed, {}, {kNoFill, "No ads to show"});
    }
    if (interReady_) {
      interReady_ = false;
      Notice(AdFormat::Interstitial, Kind::LoadFailed, {}, {kNoFill, "No ads to show"});
    }
    if (rewardedReady_) {
      // Rewarded video reports losing its advert as a change of availability, not as a failed
      // load, and the network itself tries again later instead of waiting for a listener to ask.
      rewardedReady_ = false;
      sdk::AdNotice n;
      n.format = AdFormat::Rewarded;
      n.kind = Kind::AvailabilityChanged;
      n.available = false;
      Post(n);
      rewardedRetry_ = settings.rewardedRetrySeconds;
    }
    return;
  }
  // Filling again: the network's own rewarded reload does not wait for its retry.
  if (initialised_ && rewardedUnit_ && !rewardedReady_ && !Loading(AdFormat::Rewarded) && !CardOnScreen()) {
    rewardedRetry_ = -1;
    StartLoad(AdFormat::Rewarded);
  }
}

// A second call does nothing until Reset. Only rewarded video starts loading here, and only when
// it is among the units; the other formats load on request.
void HouseAdNetwork::DoInit(const std::string&, const std::vector<AdFormat>& units) {
  if (initialised_) return;
  initialised_ = true;
  rewardedUnit_ = std::find(units.begin(), units.end(), AdFormat::Rewarded) != units.end();
  // Notices of the whole mediation go out under the banner's name; listeners look at the kind.
  Notice(AdFormat::Banner, Kind::InitComplete);
  if (rewardedUnit_) StartLoad(AdFormat::Rewarded);
}

// Looks at queued loads only. Update takes a finished load out of the queue before Complete runs,
// so by then it no longer counts as loading.
bool HouseAdNetwork::Loading(AdFormat format) const {
  return std::any_of(loads_.begin(), loads_.end(), [format](const Load& l) { return l.format == format; });
}

void HouseAdNetwork::StartLoad(AdFormat format, std::string unit) {
  // The duration is fixed when the load starts: with the default settings 4 seconds under Slow and
  // 0.5 otherwise.
  const float seconds = mode_ == Mode::Slow ? settings.slowLoadSeconds : settings.loadSeconds;
  loads_.push_back({format, seconds, std::move(unit)});
}

// Disarming makes a new link wait its full turn even if it replaces one that was about to be
// followed.
void HouseAdNetwork::Go(game::feature_links::Feature feature) {
  link_ = feature;
  linkArmed_ = false;
}

void HouseAdNetwork::Update(float unscaledDt) {
  // Update runs before the waiting notices go out: the close goes out on this pump, the link
  // follows on the next.
  if (link_) {
    if (linkArmed_) {
      // Copied and cleared before GoTo runs, so a link set during that call is not wiped
      // afterwards.
      const game::feature_links::Feature feature = *link_;
      link_.reset();
      game::feature_links::GoTo(feature);
    } else {
      linkArmed_ = true;
    }
  }
  // Quiet freezes the load timers and the rewarded retry. The link is handled above this line, so
  // it is followed in every mode.
  if (mode_ == Mode::Quiet) return;
  for (Load& l : loads_) l.remaining -= unscaledDt;
  // Finished loads are moved out first, so loads_ is not being walked while Complete runs.
  std::vector<Load> done;
  for (auto it = loads_.begin(); it != loads_.end();) {
    // The small tolerance absorbs rounding: thirty frames of 1/60 s may leave a sliver of a 0.5
    // second load, which would otherwise cost one more frame.
    if (it->remaining <= 1e-4f) {
      done.push_back(*it);
      it = loads_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Load& l : done) Complete(l);
  // A value of -1 means no retry is waiting. A retry set by Complete just above already loses this
  // frame's time here.
  if (rewardedRetry_ > 0) {
    rewardedRetry_ -= unscaledDt;
    if (rewardedRetry_ <= 1e-4f) {
      rewardedRetry_ = -1;
      if (!rewardedReady_ && !Loading(AdFormat::Rewarded)) StartLoad(AdFormat::Rewarded);
    }
  }
}

// Only NoFill makes a load fail; under Fail it fills as usual and the show is what goes wrong.
void HouseAdNetwork::Complete(const Load& load) {
  if (mode_ == Mode::NoFill) {
    Notice(load.format, Kind::LoadFailed, load.unit, {kNoFill, "No ads to show"});
    // While NoFill lasts this repeats: with the default settings, 10 seconds of waiting, a 0.5
    // second load, then another failure.
    if (load.format == AdFormat::Rewarded) rewardedRetry_ = settings.rewardedRetrySeconds;
    return;
  }
  switch (load.format) {
    case AdFormat::Banner:
      bannerLoaded_ = true;
      // A fresh banner may be paid for once; hiding and showing the same one again adds no second
      // impression.
      bannerPaid_ = false;
      break;
    case AdFormat::Interstitial:
      interReady_ = true;
      break;
    case AdFormat::Rewarded: {
      rewardedReady_ = true;
      sdk::AdNotice n;
      n.format = AdFormat::Rewarded;
      n.kind = Kind::AvailabilityChanged;
      n.available = true;
      Post(n);
      // Returns early because rewarded video announces itself by availability and sends no Loaded
      // notice.
      return;
    }
    case AdFormat::AppOpen:
      appOpenLoaded_ = true;
      break;
  }
  Notice(load.format, Kind::Loaded, load.unit);
}

// Complete passes a load's unit as the placement, so for load results that field names the unit.
void HouseAdNetwork::Notice(AdFormat format, Kind kind, const std::string& placement, sdk::AdError error) {
  sdk::AdNotice n;
  n.format = format;
  n.kind = kind;
  n.placement = placement;
  n.error = std::move(error);
  Post(std::move(n));
}

void HouseAdNetwork::Impression(AdFormat format, const std::string& placement) {
  sdk::AdNotice n;
  n.format = format;
  n.kind = Kind::PaidImpression;
  // The values are matched to the impression's fields by position, so their order must follow its
  // declaration.
  n.impression = {UnitName(format),        "ZZ", placement,   "house",
                  sdk::FormatName(format), "0",  "estimated", Revenue(format)};
  Post(std::move(n));
}

void HouseAdNetwork::ShowFailed(AdFormat format, const std::string& placement, const std::string& why) {
  Notice(format, Kind::ShowFailed, placement, {kShowFail, why});
}

bool HouseAdNetwork::CardOnScreen() const {
  // No close callback clears card_, so this relies on the handle going empty when the card is
  // destroyed.
  return bool(card_);
}

// Built on first use and kept across scene changes. If the canvas is gone, the next call builds a
// new one.
Object* HouseAdNetwork::AdCanvas() {
  if (Object* c = canvas_.get()) return c;
  Object* o = Object::Create("AdCanvas");
  o->AddComponent<RectTransform>();
  auto* scaler = o->AddComponent<CanvasScaler>();
  auto* adapter = o->AddComponent<game::CanvasAdapter>();
  auto* canvas = o->AddComponent<Canvas>();
  canvas->sortingOrder = kAdCanvasOrder;
  adapter->canvasScaler = scaler;
  adapter->canvas = canvas;
  DontDestroyOnLoad(o);
  canvas_ = o;
  return o;
}

void HouseAdNetwork::DoLoadBanner() {
  // A banner that is already loaded may be loaded again, which serves as a refresh;
  // DoLoadInterstitial skips that case.
  if (!Loading(AdFormat::Banner)) StartLoad(AdFormat::Banner);
}

bool HouseAdNetwork::bannerShowing() const {
  return bool(banner_);
}

// A strip along the bottom: the game's own art and one line about one of its features.
void HouseAdNetwork::DoDisplayBanner() {
  if (!bannerLoaded_ || banner_) return;
  Object* strip =
      game::ui::Node("BannerAd", AdCanvas(), {0, 0}, {1, 0}, {0, kBannerHeight}, {0, 0}, {0.5f, 0});
  // The strip takes the touches for the button added to it below, while the tag lets them through.
  game::ui::AddImage(strip, Color::Hex(0x2E5E8C))->raycastTarget = true;
  Object* tag = game::ui::Node("Tag", strip, {0, 0.5f}, {0, 0.5f}, {90, 60}, {70, 0});
  game::ui::AddImage(tag, Theme::kGold, {}, 14)->raycastTarget = false;
  game::ui::AddText(game::ui::Stretch("Text", tag), Tr("ad.tag"), 38);
  static const char* kLines[] = {"ad.banner.rope", "ad.banner.skins", "ad.banner.room"};
  game::ui::AddText(game::ui::Node("Text", strip, {0.5f, 0.5f}, {0.5f, 0.5f}, {820, 70}, {40, 0}),
                    Tr(kLines[offer_++ % 3]), 40, Color::White());
  auto* button = strip->AddComponent<game::AnimatedButton>();
  button->onClick.AddListener([this] { Notice(AdFormat::Banner, Kind::Clicked); });
  banner_ = strip;
  if (!bannerPaid_) {
    bannerPaid_ = true;
    Impression(AdFormat::Banner, "");
  }
}

// Leaves bannerLoaded_ set, so the banner can return without a new load. Clearing the handle at
// once lets DoDisplayBanner build a new strip straight away.
void HouseAdNetwork::DoHideBanner() {
  if (Object* b = banner_.get()) Destroy(b);
  banner_ = nullptr;
}

void HouseAdNetwork::DoLoadInterstitial() {
  if (!interReady_ && !Loading(AdFormat::Interstitial)) StartLoad(AdFormat::Interstitial);
}

// The checks come before the flag is spent, so a refused show keeps the advert ready for another
// try.
void HouseAdNetwork::DoShowInterstitial(const std::string& placement) {
  if (!interReady_) return ShowFailed(AdFormat::Interstitial, placement, "no interstitial is loaded");
  if (mode_ == Mode::Fail)
    return ShowFailed(AdFormat::Interstitial, placement, "the advert could not be shown");
  if (CardOnScreen()) return ShowFailed(AdFormat::Interstitial, placement, "another advert is on screen");
  interReady_ = false;
  HouseAdCard::Setup setup;
  setup.kind = HouseAdCard::Kind::Interstitial;
  setup.placement = placement;
  setup.closeDelay = settings.closeDelay;
  setup.offer = offer_++;
  setup.onClose = [this, placement](bool) { Notice(AdFormat::Interstitial, Kind::Closed, placement); };
  setup.onGo = [this](game::feature_links::Feature f) { Go(f); };
  card_ = HouseAdCard::Open(AdCanvas(), std::move(setup));
  // Setup has no click callback, so it is attached to the card once Open has made it.
  if (HouseAdCard* card = card_.get())
    card->onClick = [this, placement] { Notice(AdFormat::Interstitial, Kind::Clicked, placement); };
  Notice(AdFormat::Interstitial, Kind::Opened, placement);
  Notice(AdFormat::Interstitial, Kind::ShowSucceeded, placement);
  Impression(AdFormat::Interstitial, placement);
}

void HouseAdNetwork::DoShowRewardedVideo(const std::string& placement) {
  if (!rewardedReady_) return ShowFailed(AdFormat::Rewarded, placement, "no rewarded video is loaded");
  if (mode_ == Mode::Fail) return ShowFailed(AdFormat::Rewarded, placement, "the advert could not be shown");
  if (CardOnScreen()) return ShowFailed(AdFormat::Rewarded, placement, "another advert is on screen");
  rewardedReady_ = false;
  // Tells listeners that the video is used up before any notice about the card itself.
  sdk::AdNotice gone;
  gone.format = AdFormat::Rewarded;
  gone.kind = Kind::AvailabilityChanged;
  gone.available = false;
  Post(gone);
  HouseAdCard::Setup setup;
  setup.kind = HouseAdCard::Kind::Rewarded;
  setup.placement = placement;
  setup.countdown = settings.rewardedSeconds;
  setup.offer = offer_++;
  // Ended goes out before Rewarded, and both carry the placement the show was asked for.
  setup.onReward = [this, placement] {
    Notice(AdFormat::Rewarded, Kind::Ended, placement);
    sdk::AdNotice n;
    n.format = AdFormat::Rewarded;
    n.kind = Kind::Rewarded;
    n.placement = placement;
    n.rewardName = "reward";
    n.rewardAmount = 1;
    Post(n);
  };
  // Runs whether or not the video was watched to its end, so the next one starts loading after an
  // early close too.
  setup.onClose = [this, placement](bool) {
    Notice(AdFormat::Rewarded, Kind::Closed, placement);
    if (!rewardedReady_ && !Loading(AdFormat::Rewarded)) StartLoad(AdFormat::Rewarded);
  };
  setup.onGo = [this](game::feature_links::Feature f) { Go(f); };
  card_ = HouseAdCard::Open(AdCanvas(), std::move(setup));
  if (HouseAdCard* card = card_.get())
    card->onClick = [this, placement] { Notice(AdFormat::Rewarded, Kind::Clicked, placement); };
  Notice(AdFormat::Rewarded, Kind::Opened, placement);
  Notice(AdFormat::Rewarded, Kind::Started, placement);
  Impression(AdFormat::Rewarded, placement);
}

// App-open adverts have their own InitComplete, sent under their own format and independent of
// DoInit.
void HouseAdNetwork::DoInitAppOpen() {
  Notice(AdFormat::AppOpen, Kind::InitComplete);
}

void HouseAdNetwork::DoLoadAppOpen(const std::string& unitId) {
  // The unit id travels with the load and comes back in its Loaded or LoadFailed notice.
  StartLoad(AdFormat::AppOpen, unitId);
}

void HouseAdNetwork::DoShowAppOpen() {
  if (!appOpenLoaded_) return ShowFailed(AdFormat::AppOpen, "", "no app-open advert is loaded");
  if (mode_ == Mode::Fail) return ShowFailed(AdFormat::AppOpen, "", "the advert could not be shown");
  if (CardOnScreen()) return ShowFailed(AdFormat::AppOpen, "", "another advert is on screen");
  appOpenLoaded_ = false;
  HouseAdCard::Setup setup;
  setup.kind = HouseAdCard::Kind::AppOpen;
  // Replaces the card's default of 2 seconds, so closing an app-open card needs no wait.
  setup.closeDelay = 0;
  setup.offer = offer_++;
  setup.onClose = [this](bool) { Notice(AdFormat::AppOpen, Kind::Closed); };
  setup.onGo = [this](game::feature_links::Feature f) { Go(f); };
  card_ = HouseAdCard::Open(AdCanvas(), std::move(setup));
  if (HouseAdCard* card = card_.get()) card->onClick = [this] { Notice(AdFormat::AppOpen, Kind::Clicked); };
  Notice(AdFormat::AppOpen, Kind::Opened);
  Impression(AdFormat::AppOpen, "");
}

// Clears the progress of loads and shows but keeps mode_, consent_ and settings. The handles are
// let go without destroying the objects they point to.
void HouseAdNetwork::Reset() {
  initialised_ = rewardedUnit_ = false;
  bannerLoaded_ = interReady_ = rewardedReady_ = appOpenLoaded_ = bannerPaid_ = false;
  rewardedRetry_ = -1;
  loads_.clear();
  canvas_ = nullptr;
  banner_ = nullptr;
  card_ = nullptr;
  offer_ = 0;
  link_.reset();
  linkArmed_ = false;
}

}  // namespace hh::platform
