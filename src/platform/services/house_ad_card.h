#pragma once

#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "game/ui/feature_links.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Object;
class Text;
}  // namespace hh

namespace hh::platform {

// A house advert on screen: a full-screen card drawn by the game's own interface, advertising
// something of the game itself. An interstitial may be closed once its delay has run; a
// rewarded card counts down and pays only when the count reaches zero, and an early close asks
// once whether the player really wants to give the reward up.
class HouseAdCard : public game::UIMenu {
 public:
  enum class Kind { Interstitial, Rewarded, AppOpen };

  struct Setup {
    Kind kind = Kind::Interstitial;
    std::string placement;
    float closeDelay = 2;  // interstitial and app-open: seconds before the close button shows
    float countdown = 5;   // rewarded: seconds to watch
    int offer = 0;         // which of the game's features the card shows
    std::function<void()> onReward;
    // `completed`: a rewarded card ran to its end.
    std::function<void(bool completed)> onClose;
    // "Play it!" went somewhere: after `onClose`, the feature to take the player to.
    std::function<void(game::feature_links::Feature)> onGo;
  };

  // Builds the card under `parent` (the advert canvas) and shows it.
  static HouseAdCard* Open(Object* parent, Setup setup);
  // The object name of each kind: "InterstitialAd", "RewardedAd", "AppOpenAd".
  static const char* ObjectName(Kind kind);
  // The reward a placement pays, as the card names it.
  static std::string RewardText(const std::string& placement);

  void PressedCloseBtn();
  void PressedKeepWatchingBtn();
  void PressedStopBtn();
  // "Play it!": closes the card and takes the player to the feature it shows when that is open
  // to them (and a rewarded card has paid), else says on the button when it opens.
  void PressedOffer();
  // The feature the card shows.
  game::feature_links::Feature feature() const;

  bool asking() const { return asking_; }
  bool completed() const { return completed_; }
  std::function<void()> onClick;

  void Update() override;

 private:
  void Refresh();
  void Finish(bool go = false);

  Setup setup_;
  float elapsed_ = 0;
  bool asked_ = false, asking_ = false, completed_ = false, closed_ = false;
  Handle<Object> closeBtn_, ask_;
  Handle<Text> timerText_, offerText_;
};

}  // namespace hh::platform
