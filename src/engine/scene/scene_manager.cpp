/*
 * Keeps the list of scenes and swaps one in on request. LoadScene only notes the index as pending;
 * ProcessPending later empties the world of all but the survivors and runs the scene's builder.
 * The list and both indexes are reached through S(), so they belong to the run.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/trace/trace.h"

namespace hh {

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
  auto& scenes = Scenes();
  // An index names one scene: registering it again drops the earlier entry.
  std::erase_if(scenes, [&](const Scene& s) { return s.index == buildIndex; });
  scenes.push_back({buildIndex, std::move(name), std::move(build)});
}

void SceneManager::Clear() {
  S() = State{};
}

void SceneManager::LoadScene(int buildIndex) {
  for (auto& s : Scenes())
    if (s.index == buildIndex) {
      S().pending = buildIndex;
      return;
    }
  Debug::LogError("Scene: no scene with build index " + std::to_string(buildIndex));
}

void SceneManager::LoadScene(const std::string& name) {
  for (auto& s : Scenes())
    if (s.name == name) {
      S().pending = s.index;
      return;
    }
  Debug::LogError("Scene: no scene named " + name);
}

bool SceneManager::ProcessPending(World& world) {
  if (S().pending < 0) return false;
  const int index = S().pending;
  // Reset before any hook or builder runs, so a LoadScene made by one of them stays pending for
  // the next call.
  S().pending = -1;
  auto it = std::find_if(Scenes().begin(), Scenes().end(), [&](const Scene& s) { return s.index == index; });
  if (it == Scenes().end()) return false;
  world.DestroyAllExceptSurvivors();
  S().active = index;
  S().activeName = it->name;
  if (trace::Enabled())
    trace::Emit({{"type", "scene"}, {"op", "load"}, {"index", index}, {"name", it->name}});
  Builder build = it->build;  // the builder may register scenes
  build();
  return true;
}

int SceneManager::activeSceneIndex() {
  return S().active;
}
const std::string& SceneManager::activeSceneName() {
  return S().activeName;
}
int SceneManager::sceneCount() {
  return int(Scenes().size());
}

}  // namespace hh
