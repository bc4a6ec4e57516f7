/*
 * Holds a mutex-guarded queue of callbacks that RunPending empties in posting order. A second
 * table under the same mutex records when outside work began, so RunPending can hold back until
 * that work ends or its settle time passes.
 */
#include "engine/sdk/main_thread.h"

#include <algorithm>
#include <condition_variable>
#include <map>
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

}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(g_mutex);
  g_pending.push_back(std::move(work));
}

void MainThread::RunPending() {
  std::vector<std::function<void()>> ready;
  {
    std::unique_lock lock(g_mutex);
    if (g_settle.count() > 0 && !g_working.empty()) {
      Clock::time_point latest{};
      for (const auto& [id, began] : g_working) latest = std::max(latest, began);
      // The wait releases the mutex, so Post and EndWork can get in. With a settle time of 50 ms
      // and work begun at 0 and 20 ms, it lasts until 70 ms at the latest.
      g_workDone.wait_until(lock, latest + g_settle, [] {
        const auto now = Clock::now();
        return std::all_of(g_working.begin(), g_working.end(),
                           [&](const auto& w) { return now >= w.second + g_settle; });
      });
    }
    if (g_pending.empty()) return;
    ready.swap(g_pending);
  }
  // Work may post more; that runs next frame, so a service answering itself cannot spin.
  for (auto& work : ready) work();
}

void MainThread::Drop() {
  // Declared before the lock so that it is destroyed after it: the dropped callbacks' destructors
  // then run with the mutex free.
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
