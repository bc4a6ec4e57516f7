#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh::game {

class HomeAdmissionPoint;
class HomeExitPointController;
class RopeController;

// The home the rope leaves from: its exit point anchors the rope, and a rope end brought back
// into its admission circle counts as connected to it.
class HomeController : public Component {
 public:
  Handle<HomeExitPointController> exitPoint;
  Handle<HomeAdmissionPoint> admissionPoint;
  bool isFirstHome = false;
  Handle<RopeController> _connectedRope;

  RopeController* connectedRope() const { return _connectedRope.get(); }
  // Logs "connected" or "AtHome" when the value changes.
  void SetConnectedRope(RopeController* rope);

  void Init(bool isFirstHome);
};

// A part of a home; finds its home on first use.
class HomeChild : public Component {
 public:
  Handle<HomeController> _main;
  HomeController* main();
};

class HomeAdmissionPoint : public HomeChild {
 public:
  float admissionRadius = 0.5f;
  bool isFit(glm::vec2 worldPosition) const;
};

class HomeExitPointController : public HomeChild {
 public:
  float initAngle = 0;  // degrees: the way the rope leaves the home
};

}  // namespace hh::game
