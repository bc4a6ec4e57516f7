#include "engine/runtime/run_state.h"

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/resources.h"
#include "engine/sdk/ad_network.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/sequence.h"
#include "engine/time/time.h"

namespace hh {
namespace {

std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

RunState::RunState() {
  ResetAll();
  Resources::BeginRun();
}

RunState::~RunState() {
  ResetAll();
  Resources::EndRun();
}

void RunState::OnReset(void (*reset)()) {
  auto& resets = Resets();
  if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void RunState::ResetAll() {
  // The game's state first: its caches may still write through the store closed below.
  for (auto* reset : Resets()) reset();
  Time::Reset();
  Sequences::Clear();
  EventBus::Clear();
  Input::Reset();
  Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  Physics2D::queriesHitTriggers = true;
  Physics2D::autoSyncTransforms = false;
  sdk::AdStandIns::Current() = {};
  PlayerPrefs::Close();
  DataFolder::Set({});
  Debug::SetLogEnabled(true);
  Debug::SetStderrEcho(true);
}

}  // namespace hh
