#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hh::sdk {

// The remote configuration service: values fetched from somewhere else, activated on request.
// Fetches are the service's business, throttling included; the game only asks and reads.
class RemoteConfigService {
 public:
  // How the fetch task itself ended.
  enum class TaskState { Canceled, Faulted, Completed };
  enum class FetchStatus { Success, Failure, Pending };
  enum class FailureReason { Invalid, Throttled, Error };
  struct FetchInfo {
    FetchStatus lastFetchStatus = FetchStatus::Pending;
    FailureReason lastFetchFailureReason = FailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{};
  };
  using Values = std::map<std::string, nlohmann::json, std::less<>>;

  virtual ~RemoteConfigService() = default;

  // Asks for fresh values unless they are younger than `cacheExpiration` or the service
  // throttles; `done` runs on the main thread from a later frame, with Info() up to date.
  void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskState)> done);
  // Makes the last fetched values the active ones; false when nothing new was fetched.
  bool Activate();
  const FetchInfo& Info() const { return info_; }
  // An active value; nullopt when the service has none of that name.
  std::optional<nlohmann::json> GetValue(std::string_view key) const;

  static RemoteConfigService& Current();
  // nullptr goes back to the default, which has no source: every fetch fails with an error.
  static void Install(RemoteConfigService* service);

  static const char* StatusName(FetchStatus status);

  // What an implementation's fetch ends with.
  struct Answer {
    TaskState state = TaskState::Faulted;
    FetchInfo info;
    std::optional<Values> values;  // set on a successful fetch
  };

 protected:
  // Starts a fetch; the implementation calls `finish` exactly once, from any thread.
  virtual void DoFetch(std::chrono::seconds cacheExpiration, std::function<void(Answer)> finish);

 private:
  FetchInfo info_;
  std::shared_ptr<RemoteConfigService*> aliveToken_;
  std::optional<Values> fetched_;
  Values active_;
};

}  // namespace hh::sdk
