#include "engine/sdk/main_thread.h"

#include <mutex>
#include <vector>

namespace hh::sdk {
namespace {

std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;

}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(g_mutex);
  g_pending.push_back(std::move(work));
}

void MainThread::RunPending() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(g_mutex);
    if (g_pending.empty()) return;
    ready.swap(g_pending);
  }
  // Work may post more; that runs next frame, so a service answering itself cannot spin.
  for (auto& work : ready) work();
}

void MainThread::Drop() {
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(g_mutex);
  dropped.swap(g_pending);
}

}  // namespace hh::sdk
