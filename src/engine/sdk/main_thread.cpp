#include "engine/sdk/main_thread.h"

#include <mutex>
#include <vector>

#include "engine/runtime/engine.h"

namespace hh::sdk {
namespace {

std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;

void Drop() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(g_mutex);
    dropped.swap(g_pending);
  }
}

class MainThreadPump : public System {
 public:
  void Update(float, float) override { MainThread::RunPending(); }
  void Shutdown() override { Drop(); }
};

}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(g_mutex);
  g_pending.push_back(std::move(work));
}

void MainThread::Attach() {
  if (Engine* engine = Engine::CurrentOrNull())
    if (!engine->system<MainThreadPump>()) engine->AddSystem<MainThreadPump>();
}

void MainThread::RunPending() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(g_mutex);
    ready.swap(g_pending);
  }
  // Work may post more; that runs next frame, so a service answering itself cannot spin.
  for (auto& work : ready) work();
}

}  // namespace hh::sdk
