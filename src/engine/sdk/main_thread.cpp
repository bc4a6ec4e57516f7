#include "engine/sdk/main_thread.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <iterator>
#include <mutex>
#include <vector>

namespace hh::sdk {
namespace {

using Clock = std::chrono::steady_clock;

std::mutex g_mutex;
std::condition_variable g_workDone;
std::vector<std::function<void()>> g_pending;
std::map<int, Clock::time_point> g_working;  // id -> when it began
int g_nextWork = 1;
std::chrono::milliseconds g_settle{0};
size_t g_ranLast = 0;
std::optional<size_t> g_expected;
std::chrono::milliseconds g_patience{0};
bool g_expectationMet = true;

}  // namespace

void MainThread::Post(std::function<void()> work) {
  {
    std::lock_guard lock(g_mutex);
    g_pending.push_back(std::move(work));
  }
  g_workDone.notify_all();
}

void MainThread::RunPending() {
  std::vector<std::function<void()>> ready;
  {
    std::unique_lock lock(g_mutex);
    if (g_expected) {
      const size_t want = *g_expected;
      g_expected.reset();
      g_workDone.wait_for(lock, g_patience, [want] { return g_pending.size() >= want; });
      g_expectationMet = g_pending.size() >= want;
      const size_t take = std::min(want, g_pending.size());
      ready.assign(std::make_move_iterator(g_pending.begin()), std::make_move_iterator(g_pending.begin() + long(take)));
      g_pending.erase(g_pending.begin(), g_pending.begin() + long(take));
    } else {
      if (g_settle.count() > 0 && !g_working.empty()) {
        Clock::time_point latest{};
        for (const auto& [id, began] : g_working) latest = std::max(latest, began);
        g_workDone.wait_until(lock, latest + g_settle, [] {
          const auto now = Clock::now();
          return std::all_of(g_working.begin(), g_working.end(),
                             [&](const auto& w) { return now >= w.second + g_settle; });
        });
      }
      ready.swap(g_pending);
    }
  }
  g_ranLast = ready.size();
  // Work may post more; that runs next frame, so a service answering itself cannot spin.
  for (auto& work : ready) work();
}

size_t MainThread::ranLastTime() {
  return g_ranLast;
}

void MainThread::Expect(std::optional<size_t> answers, std::chrono::milliseconds patience) {
  std::lock_guard lock(g_mutex);
  g_expected = answers;
  g_patience = patience;
  if (!answers) g_expectationMet = true;
}

bool MainThread::expectationMet() {
  std::lock_guard lock(g_mutex);
  return g_expectationMet;
}

void MainThread::Drop() {
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(g_mutex);
  dropped.swap(g_pending);
}

int MainThread::BeginWork() {
  std::lock_guard lock(g_mutex);
  const int id = g_nextWork++;
  g_working[id] = Clock::now();
  return id;
}

void MainThread::EndWork(int id) {
  {
    std::lock_guard lock(g_mutex);
    g_working.erase(id);
  }
  g_workDone.notify_all();
}

void MainThread::SetSettleTime(std::chrono::milliseconds settle) {
  std::lock_guard lock(g_mutex);
  g_settle = settle;
}

}  // namespace hh::sdk
