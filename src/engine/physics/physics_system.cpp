#include "engine/physics/physics_system.h"

#include "engine/physics/physics_world.h"

namespace hh {
namespace {
// Queries run many times a frame; skip the search of the engine's systems.
Engine* g_cachedEngine = nullptr;
PhysicsSystem* g_cachedSystem = nullptr;
}  // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {}

PhysicsSystem::~PhysicsSystem() {
  if (g_cachedSystem == this) g_cachedEngine = nullptr, g_cachedSystem = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  if (engine == g_cachedEngine) return g_cachedSystem;
  PhysicsSystem* system = engine->system<PhysicsSystem>();
  if (!system) system = engine->AddSystem<PhysicsSystem>();
  g_cachedEngine = engine;
  g_cachedSystem = system;
  return system;
}

void PhysicsSystem::FixedStep(float) {
  world_->Step();
}

void PhysicsSystem::Shutdown() {
  world_->Shutdown();
}

}  // namespace hh
