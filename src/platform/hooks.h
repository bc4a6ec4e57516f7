#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/pointer.h"
#include "platform/launch_options.h"

namespace hh::platform {

class FrameStats;

// The entry table of every mode: what the runner, the window and the tools need from the game
// and the other platform pieces. Each is filled where it is built (platform_setup.cpp); an empty
// one makes its script step or mode fail with a clear error.
struct HeadlessHooks {
  // Applies the launch options (data folder, preferences, screen, advert mode) and starts the
  // game: scene 0, or the level named by --level. Returns "" or an error.
  std::function<std::string(const LaunchOptions&)> start;
  // The one way a pointer reaches the game, from the window, a script or a replay.
  std::function<void(const Pointer& pointer)> pointer;
  std::function<glm::vec2(glm::vec2 world)> worldToScreen;
  std::function<void()> backKey;
  // A letter key: "h", "d" or "a".
  std::function<void(const std::string& key)> key;
  // Presses the active control whose object path ends with `path`; returns "" or an error.
  std::function<std::string(const std::string& path)> tap;
  // The current level's solution, one world polyline per character; nullopt without a level.
  std::function<std::optional<std::vector<std::vector<glm::vec2>>>()> solution;
  // Renders the current frame to a PNG; returns "" or an error.
  std::function<std::string(const std::string& file, int width, int height)> snapshot;
  std::function<void(const std::string& mode)> setAds;

  // Tools. Each returns the process exit code.
  std::function<int(const LaunchOptions&)> checkLevels;
  std::function<int(const LaunchOptions&)> renderLevel;
  std::function<int(const LaunchOptions&)> renderLevels;
  std::function<int(const LaunchOptions&)> generateLevels;
  std::function<int(const LaunchOptions&)> scoreLevels;
  std::function<int(const LaunchOptions&)> analyticsReport;
  std::function<int(const LaunchOptions&)> window;
  // The runner's script played with the window's frames: `afterFrame` shows each frame and says
  // whether the window is still open. Returns the runner's exit code.
  std::function<int(const LaunchOptions&, const std::function<bool(FrameStats&)>& afterFrame)> playScript;
};

HeadlessHooks& Hooks();

}  // namespace hh::platform
