/*
 * Builds one game's world, drives it frame by frame and takes it down again. Construction makes
 * the engine and its world current, clears the services shared between engines, then adds the
 * built-in systems. Step spends the frame's game time on fixed steps first, then lets components,
 * sequences, queued main-thread work and systems act in turn. Engines nest: each remembers the one
 * it replaced and puts it back when destroyed, so they must end in the reverse order of their
 * creation.
 */
#include "engine/runtime/engine.h"

#include "engine/events/event_bus.h"
#include "engine/input/input.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/ad_network.h"
#include "engine/sdk/main_thread.h"
#include "engine/time/sequence.h"
#include "engine/time/time.h"
#include "engine/trace/trace.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

namespace hh {
namespace {
Engine* g_engine = nullptr;
}

namespace {
// Runs the installed advert network in the frame and delivers its notices; when the engine
// goes, so does what the network knew of this run.
class AdNetworkPump : public System {
 public:
  void Update(float, float unscaledDt) override { sdk::AdNetwork::Current().Pump(unscaledDt); }
  void Shutdown() override { sdk::AdNetwork::Current().ForgetRun(); }
};
}  // namespace

Engine::Engine() : previous_(g_engine) {
  g_engine = this;
  Resources::BeginRun();
  World::SetCurrent(&world_);
  Time::Reset();
  Sequences::Clear();
  EventBus::Clear();
  Input::Reset();
  sdk::MainThread::Drop();
  // Both run after the components' Update: the interface takes the frame's pointers, then
  // tweens move things, as sequences do.
  AddSystem<EventSystem>();
  AddSystem<TweenSystem>();
  AddSystem<AdNetworkPump>();
}

Engine::~Engine() {
  for (auto& s : world_.systems()) s->Shutdown();
  // Objects go first: their OnDestroy may still talk to systems.
  while (!world_.roots().empty()) world_.DestroyImmediate(world_.roots().back().get());
  Sequences::Clear();
  EventBus::Clear();
  sdk::MainThread::Drop();
  // Cleared here and not left to the member's destructor, so systems go while this engine and its
  // world are still current.
  world_.ClearSystems();
  Resources::EndRun();
  g_engine = previous_;
  World::SetCurrent(previous_ ? &previous_->world_ : nullptr);
}

Engine& Engine::Current() {
  return *g_engine;
}
Engine* Engine::CurrentOrNull() {
  return g_engine;
}

void Engine::Step(float realDt) {
  Time::BeginFrame(realDt);
  Input::BeginFrame();

  fixedAccumulator_ += Time::deltaTime();
  int steps = 0;
  // The slack lets a step run when rounding leaves the accumulator a hair short; it may then dip
  // below zero, which the next frame makes up. If a step were 0.02 s, 0.05 s would run two and
  // carry 0.01.
  while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-6f) {
    if (steps == kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;
      break;
    }
    Time::SetInFixedStep(true);
    world_.FixedUpdate();
    for (size_t i = 0; i < world_.systems().size(); ++i)
      world_.systems()[i]->FixedStep(Time::kFixedDeltaTime);
    Time::SetInFixedStep(false);
    // Flushed after each step, so the next one no longer meets what this one destroyed.
    world_.FlushDestroyed();
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    ++steps;
  }
  fixedStepsLastFrame_ = steps;

  world_.RunStarts();
  world_.Update();
  Sequences::Update(Time::deltaTime(), Time::unscaledDeltaTime());
  sdk::MainThread::RunPending();
  for (size_t i = 0; i < world_.systems().size(); ++i)
    world_.systems()[i]->Update(Time::deltaTime(), Time::unscaledDeltaTime());
  world_.LateUpdate();
  for (size_t i = 0; i < world_.systems().size(); ++i) world_.systems()[i]->LateUpdate();
  world_.FlushDestroyed();
  SceneManager::ProcessPending(world_);
  Input::EndFrame();
}

void Engine::Run(float seconds, float frameDt) {
  const float end = Time::time() + seconds - 1e-5f;
  while (Time::time() < end) Step(frameDt);
}

void Engine::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  if (trace::Enabled()) trace::Emit({{"type", "app"}, {"op", "quit"}});
}

}  // namespace hh
