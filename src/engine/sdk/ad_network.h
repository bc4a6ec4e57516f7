#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hh::sdk {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
// "banner", "interstitial", "rewarded", "app_open": the names the trace and the analytics use.
const char* FormatName(AdFormat format);

// What the network reports for one paid impression. Every field is text, as the networks
// send them; the revenue may be missing.
struct ImpressionData {
  std::string adUnit, country, placement, adNetwork, instanceName, instanceId, precision;
  std::optional<double> revenue;
  std::string ToString() const;
};

struct AdError {
  int code = 0;
  std::string description;
};

// One callback of the network. Notices are queued where they happen and delivered on the main
// thread from the frame loop, so a listener may call the network and touch the scene freely.
struct AdNotice {
  enum class Kind {
    InitComplete,
    Loaded,
    LoadFailed,
    Opened,
    ShowSucceeded,
    ShowFailed,
    Started,
    Ended,
    Rewarded,
    Clicked,
    Closed,
    AvailabilityChanged,  // rewarded: `available`
    PaidImpression,       // `impression`
    AppState,             // `foreground`: the app came back (true) or went away (false)
  };
  AdFormat format = AdFormat::Interstitial;
  Kind kind = Kind::Loaded;
  std::string placement;
  AdError error;
  bool available = false;
  bool foreground = false;
  ImpressionData impression;
  std::string rewardName;
  int rewardAmount = 0;
};

// The advertising networks the game talks to: the mediation network (banner, interstitial,
// rewarded) and the app-open network, behind one door. The public calls write the trace and
// forward to the implementation; a platform installs its own network, and without one no
// advert ever loads and no call is answered.
class AdNetwork {
 public:
  using Listener = std::function<void(const AdNotice&)>;

  virtual ~AdNetwork() = default;

  // Mediation.
  void SetConsent(bool given);
  void Init(const std::string& appKey, const std::vector<AdFormat>& units);
  void LoadBanner();
  void DisplayBanner();
  void HideBanner();
  void LoadInterstitial();
  bool IsInterstitialReady();
  void ShowInterstitial(const std::string& placement);
  bool IsRewardedVideoAvailable();
  void ShowRewardedVideo(const std::string& placement);
  // The app went to the background (true) or came back.
  void OnApplicationPause(bool paused);

  // App-open.
  void InitAppOpen();
  void LoadAppOpen(const std::string& unitId);
  bool IsAppOpenLoaded();
  void ShowAppOpen();
  void DestroyAppOpen();

  // Listeners get every delivered notice; the returned id unsubscribes. Subscribing or
  // unsubscribing from inside a delivery is safe.
  int Subscribe(Listener listener);
  void Unsubscribe(int id);

  // From any thread: queues a notice for the next delivery.
  void Post(AdNotice notice);
  // The frame loop: the network's own work, then every queued notice, each delivered once.
  void Pump(float unscaledDt);
  // The running game is going away: its adverts, notices and listeners with it.
  void ForgetRun();

  static AdNetwork& Current();
  // nullptr goes back to the default. The caller keeps ownership.
  static void Install(AdNetwork* network);

 protected:
  virtual void DoSetConsent(bool) {}
  virtual void DoInit(const std::string&, const std::vector<AdFormat>&) {}
  virtual void DoLoadBanner() {}
  virtual void DoDisplayBanner() {}
  virtual void DoHideBanner() {}
  virtual void DoLoadInterstitial() {}
  virtual bool DoIsInterstitialReady() { return false; }
  virtual void DoShowInterstitial(const std::string&) {}
  virtual bool DoIsRewardedVideoAvailable() { return false; }
  virtual void DoShowRewardedVideo(const std::string&) {}
  virtual void DoOnApplicationPause(bool) {}
  virtual void DoInitAppOpen() {}
  virtual void DoLoadAppOpen(const std::string&) {}
  virtual bool DoIsAppOpenLoaded() { return false; }
  virtual void DoShowAppOpen() {}
  virtual void DoDestroyAppOpen() {}
  virtual void Update(float /*unscaledDt*/) {}
  // The running game is going away: forget its adverts and anything on screen.
  virtual void Reset() {}

 private:
  void Deliver(const AdNotice& notice);

  std::mutex queueMutex_;
  std::vector<AdNotice> queue_;
  struct Subscription {
    int id;
    Listener listener;
  };
  std::vector<Subscription> listeners_;
  int nextId_ = 1;
};

// What the run answers in place of an advert network, for a run that plays none (a test, a tool).
// Empty answers fall through to the network; each run has its own, empty at its start.
struct AdStandIns {
  // Decides a rewarded request before any network is asked (true: the reward is earned).
  std::function<bool(const std::string& placement)> rewarded;

  static AdStandIns& Current();
};

}  // namespace hh::sdk
