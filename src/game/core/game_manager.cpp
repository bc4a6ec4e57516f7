/*
 * Loads the saved records, counts the levels of each mode and then runs the level cycle. A load
 * first goes through ResetForLoad, which discards the level being played, and then spawns the next
 * one by its resource path. Drawing levels and rope levels have separate handles, and spawning one
 * kind clears the handle of the other. The catalogue pointers set in Awake feed the pet skin
 * getters, which fall back to a default for an index out of range.
 */
#include "game/core/game_manager.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/time/time.h"
#include "engine/trace/trace.h"
#include "game/audio/sound_manager.h"
#include "game/core/object_pool.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/gameplay/rope/level_controller.h"
#include "game/gameplay/rope/rope_console_controller.h"
#include "game/profile/save_load_system.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/shop/catalogues.h"
#include "game/ui/choose_skin_pet_mod_ui.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_menu.h"

namespace hh::game {

void GameManager::Awake() {
  if (instance() != this) return;  // a second copy, already on its way out
  userData = SaveLoadSystem::LoadOrNew<UserData>("UserData", "");
  petModData = SaveLoadSystem::LoadOrNew<PetModData>("PetModData", "");
  // A catalogue chosen before waking stays in use; the game's own is only the fallback.
  UseCatalogues(catalogues ? catalogues : &Catalogues::Game());
  if (!petSDA) petSDA = SkeletonDataAsset::Get("pet");
  // The brush effects come with the art, one template per brush id.
  if (brushPSTemplates.empty())
    for (int i = 0; const Template* t = Resources::Load("VFX/Brush" + std::to_string(i)); ++i)
      brushPSTemplates.push_back(t);
  MAX_LEVEL = CountLevels<LevelController>("Level");
  MAX_LEVEL_ROPE = CountLevels<RopeRescue::LevelController>("RopeRescue");
  MAX_LEVEL_PET = CountLevels<LevelController>("LevelPet");
  MAX_LEVEL_BONUS = CountLevels<LevelController>("LevelBonus");
  // Uses the counts just taken, so it has to stay below them.
  UserConfig::Instance().KeepLevelsWithin(MAX_LEVEL, MAX_LEVEL_ROPE, MAX_LEVEL_BONUS);
  // A main scene opened without the start-up goes back through it.
  if (!ZorvBridge::instance()) SceneManager::LoadScene(0);
}

// `unreachable` is the number of listed templates less the playable ones: with Level1 to Level7,
// Level9 and Level10 listed, it names Level8 and reports 2 more after the gap.
void GameManager::ReportLevelGap(const std::string& folder, int playable, int unreachable) {
  Debug::LogWarning("Level: " + folder + "/Level" + std::to_string(playable + 1) +
                    " is missing or unplayable, so the mode has " + std::to_string(playable) +
                    " levels and " + std::to_string(unreachable) + " more after the gap are never played");
}

void GameManager::Start() {
  // Set before InitInstance, so that the sound manager's own template already goes through
  // SpawnAsset. The lambda looks the game manager up at each call and so holds no pointer to this
  // one.
  SoundManager::spawnAsset() = [](const std::string& path) {
    return GameManager::Instance()->SpawnAsset(path);
  };
  SoundManager::InitInstance(gameObject()->parent());
  if (SoundManager* sound = SoundManager::instance.get())
    sound->PlayBGMusic("Music" + std::to_string(Random::Range(1, 2)), true, true);
}

// The four asset pointers point into `c` and are cleared together when it is null; GetPetSkinData
// then returns an empty record. The profile is given the same catalogue, so that both read one
// source.
void GameManager::UseCatalogues(const Catalogues* c) {
  catalogues = c;
  shopSkinAsset = c ? &c->shopSkinAsset : nullptr;
  shopToiletAsset = c ? &c->shopToiletAsset : nullptr;
  roomAsset = c ? &c->roomAsset : nullptr;
  skinSetAsset = c ? &c->skinSetAsset : nullptr;
  UserConfig::Instance().SetCatalogue(c);
}

PetSkinData GameManager::GetPetSkinData(int skinSetId) const {
  return skinSetAsset ? skinSetAsset->GetPetSkinData(skinSetId) : PetSkinData{};
}

// With no catalogue the list is empty, so any index falls through to "skin1".
std::string GameManager::GetPetSkinName(int sexId) const {
  const PetSkinData data = currentPetSkinData();
  if (sexId < 0 || sexId >= int(data.skinNames.size())) return "skin1";
  return data.skinNames[sexId];
}

// Returns a copy, because the record it reads from is a local that ends with the call.
std::vector<Pair<std::string, std::string>> GameManager::GetPetAttachments(int sexId) const {
  const PetSkinData data = currentPetSkinData();
  if (sexId < 0 || sexId >= int(data.attachments.size())) return {};
  return data.attachments[sexId].attachments;
}

std::vector<Pair<std::string, std::string>> GameManager::GetPetHomeAttachments(int skinId) const {
  const PetSkinData data = currentPetSkinData();
  if (skinId < 0 || skinId >= int(data.homeAttachments.size())) return {};
  return data.homeAttachments[skinId].attachments;
}

// Has to run before a spawn: RecycleLevel finds the old level through the handles that the spawn
// overwrites. The control flags come back on here, so a level that ended with input locked does
// not lock the next one.
void GameManager::ResetForLoad() {
  toiletGold = 0;
  canControlUI = true;
  canControl = true;
  RecycleLevel();
}

// Returns null when nothing could be spawned or the root has no LevelController, so callers test
// the result before reading the level.
LevelController* GameManager::SpawnLevel(const std::string& path) {
  Object* level = SpawnAsset(path);
  currentRopeLevel.reset();
  if (!level) {
    currentLevel.reset();
    return nullptr;
  }
  currentLevel = level->GetComponent<LevelController>();
  currentLevelPath_ = path;
  if (trace::Enabled()) trace::Emit({{"type", "level"}, {"op", "load"}, {"path", path}});
  return currentLevel.get();
}

void GameManager::SpawnRopeLevel(const std::string& path) {
  // When one rope level follows another, RecycleLevel has just switched the console off, so it is
  // switched on again before the new level is spawned.
  if (ropeConsoleController) {
    ropeConsoleController->gameObject()->SetActive(true);
    ropeConsoleController->canControl = true;
  }
  currentLevel.reset();
  if (Object* level = SpawnAsset(path)) {
    currentRopeLevel = level->GetComponent<RopeRescue::LevelController>();
    currentLevelPath_ = path;
    if (trace::Enabled()) trace::Emit({{"type", "level"}, {"op", "load"}, {"path", path}});
  }
}

// The pet mode takes precedence over `mode` and returns early, so its loads skip the rating
// question, the start logging and the toilet offer.
void GameManager::LoadLevel() {
  ResetForLoad();
  UserConfig& config = UserConfig::Instance();

  if (petModeOn) {
    if (UIMenu* ingame = UIManager::Instance()->ingameMenu.get()) ingame->Show();
    // The id counts from 0 and the templates from 1, so id 0 loads LevelPet/Level1. The copy lets
    // ReplayPetMode repeat this level even after the saved id has moved on.
    playingPetModeLevelId = petModData.currentLevelId;
    SpawnLevel("LevelPet/Level" + std::to_string(playingPetModeLevelId + 1));
    timeStart = Time::time();
    if (chooseSkinPetModUI) chooseSkinPetModUI->Check();
    return;
  }

  bool rateOpened = false;
  // An offer still up from the result card (the try-skin, when Next came before its bar filled)
  // keeps the screen: no second popup over it.
  const UIManager* ui = UIManager::instance();
  const bool offerUp = ui && ui->OfferOnScreen();
  // Asks at play counts of 5, 10, 15 and so on. Zero is also a multiple of five, hence the
  // separate test that keeps the question away from a first play.
  if (config.AmountPlay() > 0 && config.AmountPlay() % 5 == 0 && !config.Rate() && !rateAskedThisSession_ &&
      !offerUp) {
    UIManager::Instance()->ShowRateMenu();
    rateOpened = true;
    rateAskedThisSession_ = true;
  }

  switch (mode) {
    case Mode::RopeRescue: {
      SpawnRopeLevel("RopeRescue/Level" + std::to_string(config.CurLevelRopeRescue()));
      ZorvBridge::LogLevelRopeStartWithParameter(config.CurLevelRopeRescue(), 0);
      break;
    }
    case Mode::Bonus:
      SpawnLevel("LevelBonus/Level" + std::to_string(config.CurLevelBonus()));
      timeStart = Time::time();
      break;
    case Mode::DrawPee: {
      LevelController* level = SpawnLevel("Level/Level" + std::to_string(config.CurLevel()));
      ZorvBridge::LogLevelStartWithParameter(config.CurLevel(), 0);
      timeStart = Time::time();
      // One load opens at most one popup, so the rating question or an offer already up holds this
      // one back. It reads the goal type from the level and therefore comes after the spawn.
      if (!rateOpened && !offerUp && level && level->eTypeGoal == eTypeGoal::Toilet && config.CanRewardToilet())
        UIManager::Instance()->ShowChooseToiletMenu();
      break;
    }
  }
}

void GameManager::LoadLevelAt(const std::string& assetName) {
  ResetForLoad();
  SpawnLevel(assetName);
  timeStart = Time::time();
}

void GameManager::LoadRopeLevelAt(const std::string& assetName) {
  ResetForLoad();
  SpawnRopeLevel(assetName);
}

// Relies on the id stored by the last pet load in LoadLevel, not on the saved progress.
void GameManager::ReplayPetMode() {
  ResetForLoad();
  SpawnLevel("LevelPet/Level" + std::to_string(playingPetModeLevelId + 1));
  timeStart = Time::time();
}

// Does nothing when no level is held. The handles are reset here and not left to the destruction,
// so callers see no level as soon as this returns.
void GameManager::RecycleLevel() {
  if (LevelController* level = currentLevel.get()) {
    if (trace::Enabled()) trace::Emit({{"type", "level"}, {"op", "recycle"}, {"path", currentLevelPath_}});
    hh::Destroy(level->gameObject());
    currentLevel.reset();
  }
  if (RopeRescue::LevelController* level = currentRopeLevel.get()) {
    if (trace::Enabled()) trace::Emit({{"type", "level"}, {"op", "recycle"}, {"path", currentLevelPath_}});
    hh::Destroy(level->gameObject());
    currentRopeLevel.reset();
    // The console is shared by the rope levels, so it is only switched off and waits for the next
    // one.
    if (ropeConsoleController) ropeConsoleController->gameObject()->SetActive(false);
  }
}

const Template* GameManager::LoadAsset(const std::string& assetName) {
  return Resources::Load(assetName);
}

Object* GameManager::SpawnAsset(const std::string& assetName) {
  if (assetName.empty()) return nullptr;
  const Template* prefab = LoadAsset(assetName);
  if (!prefab) return nullptr;
  return Spawn(prefab);
}

// Hands out a pooled effect whose object is inactive and makes another only when none is free:
// with two pooled and both active, a third is added. The pool does not record which brush an
// effect belongs to, so RefreshBrush must empty it after a brush change or the old effects would
// keep coming back.
ParticleSystem* GameManager::GetBrushPS() {
  const int brush = userData.currentBrushId;
  if (brush < 0 || brush >= int(brushPSTemplates.size())) return nullptr;
  const Template* prefab = brushPSTemplates[brush];
  if (!prefab) return nullptr;
  for (auto& effect : brushPSPool)
    if (effect && !effect->gameObject()->activeInHierarchy()) return effect.get();
  Object* made = Instantiate(prefab, gameObject());
  ParticleSystem* effect = made ? made->GetComponentInChildren<ParticleSystem>(true) : nullptr;
  // An instance without a particle system is destroyed, as nothing else would hold it and each
  // call would leave one more behind.
  if (effect)
    brushPSPool.push_back(effect);
  else if (made)
    hh::Destroy(made);
  return effect;
}

void GameManager::RefreshBrush() {
  if (currentLevel) currentLevel->RefreshBrush();
  // The objects are destroyed before the pool is cleared, since dropping the handles alone would
  // leave them under the manager.
  for (auto& effect : brushPSPool)
    if (effect) hh::Destroy(effect->gameObject());
  brushPSPool.clear();
}

}  // namespace hh::game
