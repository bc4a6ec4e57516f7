/*
 * Builds a game world for level tests and lets them wait on trace records instead of fixed times.
 * The constructor points storage at the temporary folder before the profile is read, then makes
 * the engine and installs itself as trace sink.
 */
#include "support/level_fixture.h"

#include <fstream>

#include "engine/scene/resources.h"
#include "engine/storage/data_folder.h"
#include "game/audio/sound_manager.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_loader.h"
#include "game/profile/user_config.h"
#include "platform/headless/script.h"

namespace hh::test {

LevelFixture::LevelFixture() {
  DataFolder::Set(dir_.path());
  game::UserConfig::Instance().Init();
  engine = std::make_unique<Engine>();
  game::LevelLoader::NameLayers();
  game::RegisterSoundTemplates();
  trace::Install(this);
}

LevelFixture::~LevelFixture() {
  // The engine goes first, so records written during its teardown still reach this sink.
  engine.reset();
  trace::Install(nullptr);
}

void LevelFixture::AddLevel(const std::string& resourcePath, const nlohmann::json& level) {
  std::string name = resourcePath;
  // Flattens the path so no subfolder is needed: "Level/Level2" becomes "Level_Level2.json".
  for (char& c : name) c = c == '/' ? '_' : c;
  const std::string file = dir_.path() + "/" + name + ".json";
  std::ofstream(file) << level.dump(2);
  ASSERT_TRUE(game::LevelLoader::RegisterLevelFile(file, resourcePath));
}

void LevelFixture::Play(const std::string& path) {
  ASSERT_EQ(game::LevelCheck::PlayLevel(path, false), "");
  engine->Step(1.0f / 60);
}

void LevelFixture::Draw(const std::vector<std::vector<float>>& line) {
  std::vector<glm::vec2> points;
  for (auto& p : line) points.push_back({p[0], p[1]});
  game::LevelCheck::Drag(*engine, points);
}

bool LevelFixture::RunUntil(const nlohmann::json& pattern, float seconds) {
  // Half a second is 30 frames. Records already in the trace count, so an earlier match returns at
  // once.
  for (int f = 0; f < int(seconds * 60); ++f) {
    if (Count(pattern) > 0) return true;
    engine->Step(1.0f / 60);
  }
  return Count(pattern) > 0;
}

int LevelFixture::Count(const nlohmann::json& pattern) const {
  int n = 0;
  for (auto& r : trace) n += platform::TraceMatches(pattern, r) ? 1 : 0;
  return n;
}

}  // namespace hh::test
