#pragma once

#include "engine/scene/singleton.h"

namespace hh::game {

// The one door to adverts and analytics. Its presence tells the game manager that the start-up
// ran; the calls below report nothing until the services are built.
class ZorvBridge : public Singleton<ZorvBridge> {
 public:
  static void LogLevelStartWithParameter(int /*level*/, int /*currentGold*/) {}
  static void LogLevelRopeStartWithParameter(int /*level*/, int /*currentGold*/) {}
  static void LogLevelCompleteWithParameter(int /*level*/, float /*timePlay*/) {}
  static void LogLevelFailWithParameter(int /*level*/, float /*timePlay*/) {}
};

}  // namespace hh::game
