/*
 * Holds the scene builders and at most one pending load. LoadScene only records an index;
 * ProcessPending later clears the old scene from the world, sets the new active index and name,
 * and runs the builder. A second request before then replaces the first.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/trace/trace.h"

namespace hh {
namespace {
int g_active = -1;
// Negative means no request, so a scene needs an index of zero or more to load.
int g_pending = -1;
std::string g_activeName;
}  // namespace

std::vector<SceneManager::Scene>& SceneManager::Scenes() {
  static std::vector<Scene> scenes;
  return scenes;
}

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
  auto& scenes = Scenes();
  std::erase_if(scenes, [&](const Scene& s) { return s.index == buildIndex; });
  scenes.push_back({buildIndex, std::move(name), std::move(build)});
}

void SceneManager::Clear() {
  Scenes().clear();
  g_active = g_pending = -1;
  g_activeName.clear();
}

void SceneManager::LoadScene(int buildIndex) {
  for (auto& s : Scenes())
    if (s.index == buildIndex) {
      g_pending = buildIndex;
      return;
    }
  Debug::LogError("Scene: no scene with build index " + std::to_string(buildIndex));
}

// Names need not be unique: the first match in registration order wins.
void SceneManager::LoadScene(const std::string& name) {
  for (auto& s : Scenes())
    if (s.name == name) {
      g_pending = s.index;
      return;
    }
  Debug::LogError("Scene: no scene named " + name);
}

bool SceneManager::ProcessPending(World& world) {
  if (g_pending < 0) return false;
  const int index = g_pending;
  // Cleared before any hook or builder runs, so a LoadScene made from one of them stays queued for
  // the next call.
  g_pending = -1;
  auto it = std::find_if(Scenes().begin(), Scenes().end(), [&](const Scene& s) { return s.index == index; });
  if (it == Scenes().end()) return false;
  world.DestroyAllExceptSurvivors();
  g_active = index;
  g_activeName = it->name;
  if (trace::Enabled())
    trace::Emit({{"type", "scene"}, {"op", "load"}, {"index", index}, {"name", it->name}});
  Builder build = it->build;  // the builder may register scenes
  build();
  return true;
}

int SceneManager::activeSceneIndex() {
  return g_active;
}
const std::string& SceneManager::activeSceneName() {
  return g_activeName;
}
int SceneManager::sceneCount() {
  return int(Scenes().size());
}

}  // namespace hh
