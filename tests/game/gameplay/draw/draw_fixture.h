#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/trace/trace.h"
#include "game/audio/sound_manager.h"
#include "game/core/event_variables.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/character_controller.h"
#include "game/gameplay/draw/level_builder.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/gameplay/draw/level_data.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "support/run_game.h"

namespace hh::game::test {

constexpr float kFrame = 1.0f / 60.0f;

// Writes down every drawing-puzzle event with the time it came.
struct BusRecord {
  std::string name;
  bool data = false;
  float time = 0;
};

class BusRecorder : public Component {
 public:
  std::vector<BusRecord> records;

  void Awake() override {
    for (const char* name : {EventVariables::StartDraw, EventVariables::EndDraw, EventVariables::EndGame})
      EventBus::AddListener(this, name, [this, name] {
        records.push_back({name, EventBus::GetBool(name), Time::time()});
      });
  }
  int Count(const std::string& name, bool data) const {
    return int(std::count_if(records.begin(), records.end(),
                             [&](const BusRecord& r) { return r.name == name && r.data == data; }));
  }
  int Count(const std::string& name) const { return Count(name, false) + Count(name, true); }
};

inline LevelShape Box(glm::vec2 position, glm::vec2 size) {
  LevelShape s;
  s.position = position;
  s.size = size;
  return s;
}

inline LevelData::Character Person(int id, eTypeCharacter type, glm::vec2 position) {
  LevelData::Character c;
  c.ID = id;
  c.type = int(type);
  c.position = position;
  return c;
}

inline LevelData::Toilet Goal(eTypeToilet type, glm::vec2 position, glm::vec2 size = {1.2f, 1.6f}) {
  LevelData::Toilet t;
  t.type = int(type);
  t.position = position;
  t.size = size;
  return t;
}

// Keeps the trace records of sounds.
class SoundLog : public trace::Sink {
 public:
  std::vector<std::string> played;  // effect and medium channel plays, by clip name
  void Write(const nlohmann::json& r) override {
    if (r.value("type", "") == "sound" && r.value("op", "") == "play") played.push_back(r.value("name", ""));
  }
  int Count(const std::string& name) const { return int(std::count(played.begin(), played.end(), name)); }
};

inline const std::vector<std::string> kEffects = {"VFX/VFX_Confetti",   "VFX/VFX_Male_Win",
                                                  "VFX/VFX_Female_Win", "VFX/VFX_Fighting",
                                                  "VFX/VFX_Trap",       "VFX/VFX_ToiletGold"};

// A game manager, a camera and a level built in code, driven one frame at a time through the
// input module the way a finger would.
class DrawLevelTest : public testing::Test {
 protected:
  DrawLevelTest() {
    DataFolder::Set(dir_.path());
    Object* cam = Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    // Effects as bare objects named after their template, so a test can count them.
    for (const std::string& path : kEffects)
      Resources::Register(path, [name = path.substr(4)] { return Object::NewDetached(name); });
    RegisterSoundTemplates();
    UserConfig::Instance().SetSound(true);
    trace::Install(&sounds);
    ZorvBridge::Instance();
    gm = GameManager::Instance();
    bus = Object::Create("Recorder")->AddComponent<BusRecorder>();
    engine.Step(kFrame);  // the game manager starts the sound manager
  }
  ~DrawLevelTest() override {
    trace::Install(nullptr);
  }

  // `rigged`: the characters get skeletal bodies, as the game's rigs dress them.
  LevelController* Load(LevelData data, bool rigged = false) {
    auto level = std::make_shared<const LevelData>(std::move(data));
    Resources::Register(kPath, [level, rigged] {
      auto tree = LevelBuilder::Build(level, kPath);
      if (rigged)
        for (CharacterController* c : tree->GetComponentsInChildren<CharacterController>(true)) {
          if (c->skeletonAnimation) continue;  // the level dressed it already
          Object* body = c->gameObject()->FindDeep("Body");
          auto* rig = body->AddComponent<SkeletonAnimation>();
          const bool male = c->eTypeCharacter == eTypeCharacter::Male;
          rig->skeletonDataAsset = SkeletonDataAsset::Get(male ? "male" : "female");
          rig->startingAnimation = "idle";
          c->skeletonAnimation = rig;
        }
      return tree;
    });
    gm->LoadLevelAt(kPath);
    engine.Step(kFrame);
    return gm->currentLevel.get();
  }

  CharacterController* Character(int id) {
    for (auto& c : gm->currentLevel->characterControllers)
      if (c && c->ID == id) return c.get();
    return nullptr;
  }

  void Finger(TouchPhase phase, glm::vec2 world) {
    const glm::vec3 screen = Camera::main()->WorldToScreenPoint(glm::vec3(world, 0));
    Input::FeedPointer({0, phase, glm::vec2(screen)});
    engine.Step(kFrame);
  }
  void Down(glm::vec2 p) { Finger(TouchPhase::Began, p); }
  void Move(glm::vec2 p) { Finger(TouchPhase::Moved, p); }
  void Up(glm::vec2 p) { Finger(TouchPhase::Ended, p); }

  // Down at the first point, one move a frame along the polyline at a brisk 12 units a second,
  // up at the last point: what the headless solver does.
  void Drag(const std::vector<glm::vec2>& line) { LevelCheck::Drag(engine, line); }

  // Effects spawned so far from `path` ("VFX/VFX_Trap"), with where they stand.
  std::vector<glm::vec3> Effects(const std::string& path) const {
    std::vector<glm::vec3> out;
    for (auto& root : World::Current().roots())
      if (root->name() == path.substr(4) && !root->destroyPending()) out.push_back(root->position());
    return out;
  }

  // Steps until the level is decided or `seconds` have passed.
  void RunUntilDecided(float seconds) {
    const float end = Time::time() + seconds;
    while (gm->currentLevel && !gm->currentLevel->endGame && Time::time() < end) engine.Step(kFrame);
  }

  static constexpr const char* kPath = "Test/DrawLevel";

  hh::test::TempDir dir_;
  RunState run_;  // after the folder, so the run closes its store while the folder is still there
  SoundLog sounds;
  Engine engine;
  GameManager* gm = nullptr;
  BusRecorder* bus = nullptr;
};

}  // namespace hh::game::test
