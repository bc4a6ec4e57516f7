#pragma once

#include <array>
#include <string>

#include "engine/scene/component.h"

namespace hh::sdk {
struct AdNotice;
}

namespace hh::game {

// Keeps one app-open advert loaded, walking down three advert units when loads fail, and
// shows it on a cold start and whenever the game comes back to the foreground.
class GA_AOAController : public Component {
 public:
  std::array<std::string, 3> adUnitIds = {"house_app_open_0", "house_app_open_1", "house_app_open_2"};
  bool firstOpen = false;
  int adId = 0;
  std::string currentAUId;
  bool isShowingAd = false;

  void Init();
  void RequestAndLoadAppOpenAd();
  void ShowAppOpenAd();
  void DestroyAppOpenAd();
  void reload();
  bool IsAppOpenAdAvailable() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnNotice(const sdk::AdNotice& notice);
  int subscription_ = 0;
};

}  // namespace hh::game
