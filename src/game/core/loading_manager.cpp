/*
 * Runs the start-up as a chain of delayed steps. Start prepares the run, then hands itself to the
 * consent popup, or goes straight to LoadData when there is none. From there a timed sequence and
 * a fill tween lead to the swap from scene1 to scene2, 8 seconds in all.
 */
#include "game/core/loading_manager.h"

#include "engine/base/log.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/sequence.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/profile/user_config.h"
#include "game/services/ga_aoa_controller.h"
#include "game/services/remote_config.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/popup_gdpr.h"

namespace hh::game {
namespace {
// The profile appends its owned lists on every Init, so a second visit to the loading scene
// in the same run must not load it again.
struct ProfileLoaded {
  bool yes = false;
};
}  // namespace

void LoadingManager::Start() {
  Debug::SetLogEnabled(false);
  Time::SetTargetFrameRate(60);
  if (bool& loaded = RunState::Current().Local<ProfileLoaded>().yes; !loaded) {
    UserConfig::Instance().Init();
    loaded = true;
  }
  if (Object* o = loadingObj.get()) o->SetActive(false);
  if (Object* o = vfx.get()) o->SetActive(true);
  if (PopupGDPR* popup = popupGDPR.get())
    popup->SetUp(this);
  else
    LoadData();
}

void LoadingManager::LoadData() {
  // Both consent buttons lead here; the start-up runs once.
  if (loading_) return;
  loading_ = true;
  StartSequence(this).Wait(kSplashSeconds).Then([this] {
    if (Object* o = loadingObj.get()) o->SetActive(true);
    if (Object* o = vfx.get()) o->SetActive(false);
    // The flag is written only after the splash, so a run closed during those 6 seconds leaves it
    // unset and the next one sends the properties.
    if (PlayerPrefs::GetInt("IsFirstOpen") == 0) {
      ZorvBridge::SetPropertyLevel("0");
      ZorvBridge::SetPropertyAppVersion();
      PlayerPrefs::SetInt("IsFirstOpen", 1);
    }
    RemoteConfig::Instance()->LoadLevelData();
    auto swap = [this] {
      if (Object* o = scene1.get()) o->SetActive(false);
      if (Object* o = scene2.get()) o->SetActive(true);
    };
    Image* bar = loadingImg.get();
    // With no bar there is no tween whose end could trigger the swap, so it happens now, at 6
    // seconds.
    if (!bar) {
      swap();
      return;
    }
    DOFillAmount(bar, 1, kFillSeconds).SetEase(Ease::Linear).OnComplete(swap);
  });
  // The sequence above only schedules its callback, so both Init calls run about 6 seconds before
  // LoadLevelData.
  if (ZorvBridge* bridge = ZorvBridge::instance()) bridge->Init();
  Debug::Log("call aoa init");
  if (GA_AOAController* aoa = aoaController.get()) aoa->Init();
}

}  // namespace hh::game
