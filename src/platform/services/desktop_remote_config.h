#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/sdk/remote_config_service.h"

namespace hh::platform {

// Remote configuration on a desktop: a JSON object of values, read from a file or fetched from
// an http(s) address with libcurl, on a thread of its own. The service throttles itself: it
// asks its source at most once per `minimumInterval`; a fetch inside that time ends as a
// throttled failure, as does one after a server answered 429 (for its Retry-After). A body
// over `maxBytes`, one that is not a JSON object, an error status or a source that does not
// answer within `timeout` is a failed fetch with one log line; the values in force stay.
class DesktopRemoteConfig : public sdk::RemoteConfigService {
 public:
  struct Settings {
    std::string source;  // a file path or an http(s):// address
    std::chrono::milliseconds timeout{10000};
    std::chrono::seconds minimumInterval{60};
    size_t maxBytes = 1 << 20;
  };

  explicit DesktopRemoteConfig(Settings settings);
  // A fetch still under way is cut short; nothing waits for a slow server.
  ~DesktopRemoteConfig() override;

 protected:
  void DoFetch(std::chrono::seconds cacheExpiration, std::function<void(Answer)> finish) override;

 private:
  Answer Read();
  Answer ReadFile();
  Answer ReadUrl();
  Answer Parse(const std::string& body);
  // One log line: "Remote config: SOURCE: why" (`named`), else `why` as it stands.
  Answer Failed(FailureReason reason, const std::string& why, bool named = true);

  Settings settings_;
  std::thread worker_;
  std::atomic<bool> busy_{false};
  std::atomic<bool> cancel_{false};
  // Main thread only.
  std::chrono::system_clock::time_point throttledUntil_{};
  std::atomic<long long> serverThrottleSeconds_{0};
};

}  // namespace hh::platform
