/*
 * Owns the PhysicsWorld, forwards fixed steps and shutdown to it, and looks up or adds the system
 * for the current world.
 */
#include "engine/physics/physics_system.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"

namespace hh {
namespace {
// Queries run many times a frame; skip the search of the world's systems.
World* g_cachedWorld = nullptr;
PhysicsSystem* g_cachedSystem = nullptr;
}  // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {}

PhysicsSystem::~PhysicsSystem() {
  // Without this, Current could return a destroyed system if a later World had the same address.
  if (g_cachedSystem == this) g_cachedWorld = nullptr, g_cachedSystem = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  // Holds a single pair; switching worlds repeats the lookup.
  if (world == g_cachedWorld) return g_cachedSystem;
  PhysicsSystem* system = world->system<PhysicsSystem>();
  if (!system) system = world->AddSystem<PhysicsSystem>();
  g_cachedWorld = world;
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
