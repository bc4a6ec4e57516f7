#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/sdk/ad_network.h"
#include "game/ui/feature_links.h"

namespace hh {
class Object;
}

namespace hh::platform {

class HouseAdCard;

// The desktop's advert network: house adverts for the game's own modes, skins and rooms,
// drawn by the game's interface over everything. It remembers nothing about the player,
// whatever the consent. How it answers is a mode: every load fills, none does, loads fill but
// every show fails, or loads take seconds.
class HouseAdNetwork : public sdk::AdNetwork {
 public:
  // Quiet is the headless default and has no name on the command line: loads wait unanswered,
  // so a script sees no advert and no advert event until it names a mode.
  enum class Mode { Fill, NoFill, Fail, Slow, Quiet };
  static std::optional<Mode> ParseMode(const std::string& text);

  struct Settings {
    float loadSeconds = 0.5f;
    float slowLoadSeconds = 4;
    float rewardedSeconds = 5;        // a rewarded card's countdown
    float closeDelay = 2;             // an interstitial's close button waits this long
    float rewardedRetrySeconds = 10;  // the network's own rewarded reload after a failed one
  };
  Settings settings;

  void SetMode(Mode mode);
  Mode mode() const { return mode_; }
  bool consentGiven() const { return consent_; }
  bool bannerShowing() const;
  // The banner strip's height in canvas units of the 1080x1920 reference screen; the game's
  // bottom controls sit above it.
  static constexpr float kBannerHeight = 120;

  static HouseAdNetwork& Instance();

 protected:
  void DoSetConsent(bool given) override { consent_ = given; }
  void DoInit(const std::string& appKey, const std::vector<sdk::AdFormat>& units) override;
  void DoLoadBanner() override;
  void DoDisplayBanner() override;
  void DoHideBanner() override;
  void DoLoadInterstitial() override;
  bool DoIsInterstitialReady() override { return interReady_; }
  void DoShowInterstitial(const std::string& placement) override;
  bool DoIsRewardedVideoAvailable() override { return rewardedReady_; }
  void DoShowRewardedVideo(const std::string& placement) override;
  void DoInitAppOpen() override;
  void DoLoadAppOpen(const std::string& unitId) override;
  bool DoIsAppOpenLoaded() override { return appOpenLoaded_; }
  void DoShowAppOpen() override;
  void DoDestroyAppOpen() override { appOpenLoaded_ = false; }
  void Update(float unscaledDt) override;
  void Reset() override;

 private:
  struct Load {
    sdk::AdFormat format;
    float remaining;
    std::string unit;
  };
  void StartLoad(sdk::AdFormat format, std::string unit = {});
  void Complete(const Load& load);
  void Notice(sdk::AdFormat format, sdk::AdNotice::Kind kind, const std::string& placement = {},
              sdk::AdError error = {});
  void Impression(sdk::AdFormat format, const std::string& placement);
  void ShowFailed(sdk::AdFormat format, const std::string& placement, const std::string& why);
  bool Loading(sdk::AdFormat format) const;
  Object* AdCanvas();
  bool CardOnScreen() const;

  Mode mode_ = Mode::Fill;
  bool consent_ = false;
  bool initialised_ = false, rewardedUnit_ = false;
  bool bannerLoaded_ = false, interReady_ = false, rewardedReady_ = false, appOpenLoaded_ = false;
  bool bannerPaid_ = false;
  float rewardedRetry_ = -1;
  std::vector<Load> loads_;
  Handle<Object> canvas_, banner_;
  Handle<HouseAdCard> card_;
  int offer_ = 0;
  // Where a card's "Play it!" leads, taken once the game has heard the card close (the closing
  // may start the caller's own screen transition, which this one then replaces).
  std::optional<game::feature_links::Feature> link_;
  bool linkArmed_ = false;
  void Go(game::feature_links::Feature feature);
};

}  // namespace hh::platform
