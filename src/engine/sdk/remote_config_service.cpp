/*
 * Carries a fetch through two hand-overs: DoFetch supplies an Answer, and work posted to
 * MainThread stores it in the service before telling the caller. New values wait in fetched_ until
 * Activate moves them to active_, the only map GetValue reads, so a finished fetch alone changes
 * no value the game sees.
 */
#include "engine/sdk/remote_config_service.h"

#include <memory>

#include "engine/sdk/main_thread.h"
#include "engine/trace/trace.h"

namespace hh::sdk {
namespace {

RemoteConfigService* g_installed = nullptr;

const char* TaskName(RemoteConfigService::TaskState state) {
  switch (state) {
    case RemoteConfigService::TaskState::Canceled:
      return "canceled";
    case RemoteConfigService::TaskState::Faulted:
      return "faulted";
    case RemoteConfigService::TaskState::Completed:
      return "completed";
  }
  return "faulted";
}

}  // namespace

const char* RemoteConfigService::StatusName(FetchStatus status) {
  switch (status) {
    case FetchStatus::Success:
      return "Success";
    case FetchStatus::Failure:
      return "Failure";
    case FetchStatus::Pending:
      return "Pending";
  }
  return "Failure";
}

void RemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiration,
                                     std::function<void(TaskState)> done) {
  if (trace::Enabled()) trace::Emit({{"type", "remote_config"}, {"op", "fetch"}});
  // The answer may come from another thread after this service is gone; it finds out here.
  if (!aliveToken_) aliveToken_ = std::make_shared<RemoteConfigService*>(this);
  std::weak_ptr<RemoteConfigService*> watch = aliveToken_;
  info_.lastFetchStatus = FetchStatus::Pending;
  DoFetch(cacheExpiration, [watch, done = std::move(done)](Answer answer) mutable {
    MainThread::Post([watch, done = std::move(done), answer = std::move(answer)]() mutable {
      auto alive = watch.lock();
      if (!alive) return;
      RemoteConfigService* self = *alive;
      self->info_ = answer.info;
      // An answer without values leaves an earlier fetch in place, so a failure does not discard
      // values still waiting for Activate.
      if (answer.values) self->fetched_ = std::move(answer.values);
      if (trace::Enabled())
        trace::Emit({{"type", "remote_config"},
                     {"op", "fetched"},
                     {"task", TaskName(answer.state)},
                     {"status", StatusName(answer.info.lastFetchStatus)}});
      if (done) done(answer.state);
    });
  });
}

bool RemoteConfigService::Activate() {
  if (!fetched_) return false;
  // The whole map is replaced, not merged: a key missing from the new fetch is gone afterwards.
  active_ = std::move(*fetched_);
  // A moved-from optional still counts as set; without the reset the next Activate would return
  // true and overwrite the active values.
  fetched_.reset();
  return true;
}

std::optional<nlohmann::json> RemoteConfigService::GetValue(std::string_view key) const {
  auto it = active_.find(key);
  if (it == active_.end()) return std::nullopt;
  return it->second;
}

void RemoteConfigService::DoFetch(std::chrono::seconds, std::function<void(Answer)> finish) {
  Answer answer;
  // The task completes although the fetch failed, so a caller has to look at the fetch status as
  // well as the TaskState.
  answer.state = TaskState::Completed;
  answer.info.lastFetchStatus = FetchStatus::Failure;
  answer.info.lastFetchFailureReason = FailureReason::Error;
  finish(std::move(answer));
}

RemoteConfigService& RemoteConfigService::Current() {
  static RemoteConfigService fallback;
  return g_installed ? *g_installed : fallback;
}

void RemoteConfigService::Install(RemoteConfigService* service) {
  g_installed = service;
}

}  // namespace hh::sdk
