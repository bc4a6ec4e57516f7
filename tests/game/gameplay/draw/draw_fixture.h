#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/character_controller.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/gameplay/draw/level_data.h"
#include "game/gameplay/draw/level_loader.h"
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
    for (const char* name : {"StartDraw", "EndDraw", "EndGame"})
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

// A game manager, a camera and a level built in code, driven one frame at a time through the
// input module the way a finger would.
class DrawLevelTest : public testing::Test {
 protected:
  DrawLevelTest() {
    DataFolder::Set(dir_.path());
    Screen::SetSize(1080, 1920);
    Object* cam = Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    ZorvBridge::Instance();
    gm = GameManager::Instance();
    bus = Object::Create("Recorder")->AddComponent<BusRecorder>();
  }
  ~DrawLevelTest() override {
    Resources::Unregister(kPath);
    PlayerPrefs::Close();
    UserConfig::ResetInstance();
    DataFolder::Set("");
  }

  LevelController* Load(LevelData data) {
    auto level = std::make_shared<const LevelData>(std::move(data));
    Resources::Register(kPath, [level] { return LevelLoader::Build(level, kPath); });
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
    Input::FeedTouch(0, phase, glm::vec2(screen));
    engine.Step(kFrame);
  }
  void Down(glm::vec2 p) { Finger(TouchPhase::Began, p); }
  void Move(glm::vec2 p) { Finger(TouchPhase::Moved, p); }
  void Up(glm::vec2 p) { Finger(TouchPhase::Ended, p); }

  // Down at the first point, one move a frame along the polyline at a brisk 12 units a second,
  // up at the last point: what the headless solver does.
  void Drag(const std::vector<glm::vec2>& line) {
    std::vector<float> along{0};
    for (size_t i = 1; i < line.size(); ++i) along.push_back(along.back() + glm::distance(line[i - 1], line[i]));
    const int frames = std::max(1, int(std::lround(along.back() / 12.0f * 60)));
    Down(line.front());
    size_t seg = 1;
    for (int f = 1; f <= frames; ++f) {
      const float target = along.back() * float(f) / float(frames);
      while (seg + 1 < line.size() && along[seg] < target) ++seg;
      const float len = along[seg] - along[seg - 1];
      const float t = len > 0 ? std::clamp((target - along[seg - 1]) / len, 0.0f, 1.0f) : 1.0f;
      Move(glm::mix(line[seg - 1], line[seg], t));
    }
    Up(line.back());
  }

  // Steps until the level is decided or `seconds` have passed.
  void RunUntilDecided(float seconds) {
    const float end = Time::time() + seconds;
    while (gm->currentLevel && !gm->currentLevel->endGame && Time::time() < end) engine.Step(kFrame);
  }

  static constexpr const char* kPath = "Test/DrawLevel";

  hh::test::TempDir dir_;
  Engine engine;
  GameManager* gm = nullptr;
  BusRecorder* bus = nullptr;
};

}  // namespace hh::game::test
