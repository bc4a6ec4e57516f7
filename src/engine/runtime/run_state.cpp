#include "engine/runtime/run_state.h"

#include <tuple>

#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/events/event_bus.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/ad_network.h"
#include "engine/sdk/main_thread.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/sequence.h"
#include "engine/time/time.h"
#include "engine/trace/trace.h"

namespace hh {
namespace {
RunState* g_current = nullptr;
}  // namespace

// Every service's state for one run, and what each held before the run bound its own.
struct RunState::Services {
  template <class... S>
  struct Bound {
    std::tuple<S...> states;
    std::tuple<S*...> outer;
    void Bind() { outer = {PerRun<S>::Bind(&std::get<S>(states))...}; }
    void Unbind() { (PerRun<S>::Bind(std::get<S*>(outer)), ...); }
  };
  Bound<Time::State, Sequences::State, EventBus::State, Input::State, Screen::State, Physics2D::State,
        PlayerPrefs::State, DataFolder::State, Debug::Switches, sdk::AdStandIns, SceneManager::State>
      bound;
  sdk::MainThread::State mainThread;
  sdk::MainThread::State* outerMainThread = nullptr;
};

RunState::RunState() : services_(std::make_unique<Services>()), outer_(g_current) {
  // The scenes the build registered carry in; which one is showing does not.
  std::get<SceneManager::State>(services_->bound.states).scenes = PerRun<SceneManager::State>::get().scenes;
  services_->bound.Bind();
  services_->outerMainThread = sdk::MainThread::Bind(&services_->mainThread);
  g_current = this;
  trace::SetNow(0, 0);
  Resources::BeginRun();
}

RunState::RunState(Program) {}

RunState::~RunState() {
  if (!services_) return;
  // The game's state first: it may still write through the store closed below.
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) locals_[*it].reset();
  // What may call back into a service goes while this run is still the current one.
  Sequences::Clear();
  EventBus::Clear();
  PlayerPrefs::Close();
  sdk::MainThread::Drop();
  Resources::EndRun();
  g_current = outer_;
  sdk::MainThread::Bind(services_->outerMainThread);
  services_->bound.Unbind();
  trace::SetNow(Time::time(), Time::frameCount());
}

RunState& RunState::Current() {
  if (g_current) return *g_current;
  // Never destroyed: what a module keeps in the program's run may be used until the very end.
  static RunState* const program = new RunState(Program{});
  return *program;
}

}  // namespace hh
