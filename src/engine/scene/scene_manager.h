#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/per_run.h"

namespace hh {

class World;

// Scenes by build index and name. A scene is a builder that fills the world. Loading is
// deferred to the end of the frame, then replaces everything but the survivors. Each run has its
// own list, which starts as the one of the run it begins in (the build's registrations carry in),
// and its own active and pending scene.
class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(int buildIndex, std::string name, Builder build);
  static void Clear();
  static void LoadScene(int buildIndex);
  static void LoadScene(const std::string& name);
  // The frame loop calls this after the frame's destroys; returns true when a scene loaded.
  static bool ProcessPending(World& world);

  static int activeSceneIndex();
  static const std::string& activeSceneName();
  static int sceneCount();

 private:
  struct Scene {
    int index;
    std::string name;
    Builder build;
  };

 public:
  struct State {
    std::vector<Scene> scenes;
    int active = -1, pending = -1;
    std::string activeName;
  };

 private:
  static State& S() { return PerRun<State>::get(); }
  static std::vector<Scene>& Scenes() { return S().scenes; }
};

}  // namespace hh
