/*
 * Reads level files into templates by handing LevelFolder one parser and one builder, so a single
 * file and a whole folder take the same path through ReadFile.
 */
#include "game/gameplay/draw/level_loader.h"

#include "engine/physics/layer_mask.h"
#include "engine/scene/resources.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/level_file.h"
#include "game/gameplay/draw/level_folder.h"

namespace hh::game {

void LevelLoader::NameLayers() {
  LayerMask::SetLayerName(GameManager::kLayerCharacter, "Character");
  LayerMask::SetLayerName(GameManager::kLayerToilet, "Toilet");
  LayerMask::SetLayerName(GameManager::kLayerBlockLine, "BlockLine");
}

LevelFolder::Registrar LevelLoader::ReadFile(const std::string& file, const std::string& resourcePath) {
  return LevelFolder::Read(LevelFile::Read, file, resourcePath, LevelBuilder::Build);
}

bool LevelLoader::RegisterLevelFile(const std::string& file, const std::string& resourcePath) {
  // Dropped on return: the caller learns only whether the file was good, and problems_ stays
  // untouched.
  std::vector<std::string> logged;
  return ReadFile(file, resourcePath)(logged);
}

int LevelLoader::RegisterLevels(const std::string& levelsDir) {
  // RegisterLevelFile skips this step and leaves the layer names as they are.
  NameLayers();
  // Emptied once, before the loop, so the list covers all folders of this call and none of an
  // earlier one.
  problems_.clear();
  int good = 0;
  for (const std::string& folder : kFolders)
    good += LevelFolder::Register(levelsDir, folder, problems_, ReadFile);
  return good;
}

int LevelLoader::RegisterLevels() {
  return RegisterLevels(Resources::AssetsDir() + "/levels");
}

void RegisterLevels() {
  // The loader is a temporary, so its count and messages are gone after this line.
  LevelLoader().RegisterLevels();
}

}  // namespace hh::game
