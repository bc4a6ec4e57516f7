/*
 * Stands in for the advert network so a test can play both sides of the conversation. Requests
 * from the game arrive in the Do overrides, which mostly note a text in calls, while the readiness
 * questions return flags set by the test. Answers go the other way, through Notice.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/sdk/ad_network.h"

namespace hh::testing {

// A network that answers nothing by itself: it records every call and the test posts the
// notices a real one would. Installed while it lives.
class FakeAdNetwork : public sdk::AdNetwork {
 public:
  // Installation is global and the destructor clears it whatever is installed, so two of these
  // must not overlap in time.
  FakeAdNetwork() { Install(this); }
  ~FakeAdNetwork() override { Install(nullptr); }

  std::vector<std::string> calls;  // "init", "consent:1", "load:banner", "show:interstitial:WinLevel", ...
  // A load request doesn't change these; the test sets them. Only DoDestroyAppOpen resets one,
  // appOpenLoaded.
  bool interstitialReady = false, rewardedAvailable = false, appOpenLoaded = false;

  // Compares whole texts: "show:rewarded" doesn't count "show:rewarded:HintLevel".
  int Count(const std::string& call) const {
    int n = 0;
    for (auto& c : calls) n += c == call;
    return n;
  }

  void Notice(sdk::AdFormat format, sdk::AdNotice::Kind kind, bool available = false) {
    sdk::AdNotice n;
    n.format = format;
    n.kind = kind;
    n.available = available;
    // Filled in for every kind, so notices of success carry an error too.
    n.error = {1, "test"};
    Post(n);
  }

 protected:
  void DoSetConsent(bool given) override { calls.push_back(std::string("consent:") + (given ? "1" : "0")); }
  void DoInit(const std::string&, const std::vector<sdk::AdFormat>&) override { calls.push_back("init"); }
  void DoLoadBanner() override { calls.push_back("load:banner"); }
  void DoDisplayBanner() override { calls.push_back("display:banner"); }
  void DoLoadInterstitial() override { calls.push_back("load:interstitial"); }
  bool DoIsInterstitialReady() override { return interstitialReady; }
  void DoShowInterstitial(const std::string& p) override { calls.push_back("show:interstitial:" + p); }
  bool DoIsRewardedVideoAvailable() override { return rewardedAvailable; }
  void DoShowRewardedVideo(const std::string& p) override { calls.push_back("show:rewarded:" + p); }
  void DoInitAppOpen() override { calls.push_back("init:app_open"); }
  void DoLoadAppOpen(const std::string& unit) override { calls.push_back("load:app_open:" + unit); }
  bool DoIsAppOpenLoaded() override { return appOpenLoaded; }
  void DoShowAppOpen() override { calls.push_back("show:app_open"); }
  void DoDestroyAppOpen() override { appOpenLoaded = false; }
};

}  // namespace hh::testing
