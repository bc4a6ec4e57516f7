/*
 * Queues closures from any thread and runs them on the thread that calls RunPending. The calls
 * work on the State that g_current points to, under g_mutex, and the closures run after the lock
 * is released. Expect makes the next run wait for a given count, while BeginWork, EndWork and
 * SetSettleTime let an ordinary run wait for unfinished work.
 */
#include "engine/sdk/main_thread.h"

#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <mutex>

namespace hh::sdk {
namespace {

using Clock = std::chrono::steady_clock;

std::mutex g_mutex;
std::condition_variable g_workDone;
int g_nextWork = 1;  // ids stay unique across runs, so a late EndWork never ends another's work
MainThread::State g_program;
MainThread::State* g_current = &g_program;  // guarded by g_mutex

}  // namespace

MainThread::State* MainThread::Bind(State* state) {
  std::lock_guard lock(g_mutex);
  State* previous = g_current;
  g_current = state ? state : &g_program;
  return previous;
}

void MainThread::Post(std::function<void()> work) {
  {
    std::lock_guard lock(g_mutex);
    g_current->pending.push_back(std::move(work));
  }
  g_workDone.notify_all();
}

void MainThread::RunPending() {
  std::vector<std::function<void()>> ready;
  State* s = nullptr;
  {
    std::unique_lock lock(g_mutex);
    s = g_current;
    if (s->expected) {
      const size_t want = *s->expected;
      s->expected.reset();
      g_workDone.wait_for(lock, s->patience, [s, want] { return s->pending.size() >= want; });
      s->expectationMet = s->pending.size() >= want;
      // With 3 wanted and 5 pending, 3 run and 2 stay queued; with only 2 there when patience runs
      // out, both run and expectationMet turns false.
      const size_t take = std::min(want, s->pending.size());
      ready.assign(std::make_move_iterator(s->pending.begin()),
                   std::make_move_iterator(s->pending.begin() + long(take)));
      s->pending.erase(s->pending.begin(), s->pending.begin() + long(take));
    } else {
      if (s->settle.count() > 0 && !s->working.empty()) {
        Clock::time_point latest{};
        for (const auto& [id, began] : s->working) latest = std::max(latest, began);
        // With a settle time of 50 ms and work begun at 0 and 30 ms, the deadline is 80 ms. The
        // wait ends sooner once EndWork empties the map, since all_of holds for an empty one.
        g_workDone.wait_until(lock, latest + s->settle, [s] {
          const auto now = Clock::now();
          return std::all_of(s->working.begin(), s->working.end(),
                             [&](const auto& w) { return now >= w.second + s->settle; });
        });
      }
      ready.swap(s->pending);
    }
    s->ranLast = ready.size();
  }
  // Work may post more; that runs next frame, so a service answering itself cannot spin.
  for (auto& work : ready) work();
}

size_t MainThread::ranLastTime() {
  std::lock_guard lock(g_mutex);
  return g_current->ranLast;
}

void MainThread::Expect(std::optional<size_t> answers, std::chrono::milliseconds patience) {
  std::lock_guard lock(g_mutex);
  g_current->expected = answers;
  g_current->patience = patience;
  if (!answers) g_current->expectationMet = true;
}

bool MainThread::expectationMet() {
  std::lock_guard lock(g_mutex);
  return g_current->expectationMet;
}

void MainThread::Drop() {
  // Declared before the lock, so it is destroyed after the unlock; a closure's destructor may then
  // call Post without deadlocking.
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(g_mutex);
  dropped.swap(g_current->pending);
}

int MainThread::BeginWork() {
  std::lock_guard lock(g_mutex);
  const int id = g_nextWork++;
  g_current->working[id] = Clock::now();
  return id;
}

// Call it after posting the answer, or a waiting RunPending may wake with no work left and leave
// the answer for a later run.
void MainThread::EndWork(int id) {
  {
    std::lock_guard lock(g_mutex);
    g_current->working.erase(id);
  }
  g_workDone.notify_all();
}

void MainThread::SetSettleTime(std::chrono::milliseconds settle) {
  std::lock_guard lock(g_mutex);
  g_current->settle = settle;
}

}  // namespace hh::sdk
