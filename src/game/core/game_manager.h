#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/resources.h"
#include "engine/scene/singleton.h"
#include "game/core/mode.h"
#include "game/profile/pet_mod_data.h"
#include "game/profile/user_data.h"
#include "game/shop/catalogue_assets.h"

namespace hh {
class ParticleSystem;
class SkeletonDataAsset;
}  // namespace hh

namespace hh::game {

class Catalogues;
class LevelController;
class RopeConsoleController;
class PetModPopup;
class ChooseSkinPetModUI;
namespace RopeRescue {
class LevelController;
}

// Holds the state of the game being played and owns the current level: menus load, replay and
// discard levels through it, and gameplay reads the mode, the control flags and the layer
// masks from it.
class GameManager : public Singleton<GameManager> {
 public:
  // Layers of the scene a level is built on (the physics layer numbers).
  static constexpr int kLayerCharacter = 8;
  static constexpr int kLayerToilet = 9;
  static constexpr int kLayerBlockLine = 10;
  static constexpr int kLayerRopeObstacle = 11;  // what the rope wraps round and lasers stop at
  static constexpr int kLayerRopeGoal = 12;      // the rope's goal, searched by the console

  int MAX_LEVEL = 0;
  int MAX_LEVEL_ROPE = 0;
  int MAX_LEVEL_PET = 0;
  int MAX_LEVEL_BONUS = 0;
  static constexpr float CAMERA_SIZE_LEVEL = 2.6f;

  int toiletGold = 0;
  int layerBlockLine = 1 << kLayerBlockLine;
  int layerCharacter = 1 << kLayerCharacter;
  int layerToilet = 1 << kLayerToilet;
  Mode mode = Mode::DrawPee;
  Handle<LevelController> currentLevel;
  Handle<RopeRescue::LevelController> currentRopeLevel;
  Handle<RopeConsoleController> ropeConsoleController;
  bool canControlUI = true;
  bool canControl = true;
  float timeStart = 0;
  SkeletonDataAsset* petSDA = nullptr;  // the pet rig characters wear in the pet mode
  Handle<PetModPopup> petModPopup;
  Handle<ChooseSkinPetModUI> chooseSkinPetModUI;
  // One per brush id; a null entry is a brush without particles.
  std::vector<const Template*> brushPSTemplates;
  bool petModeOn = false;
  int playingPetModeLevelId = 0;
  std::vector<Handle<ParticleSystem>> brushPSPool;
  UserData userData;
  PetModData petModData;
  // The cosmetic catalogues, from `catalogues` (the game's own unless UseCatalogues said).
  const ShopSkinAsset* shopSkinAsset = nullptr;
  const ShopToiletAsset* shopToiletAsset = nullptr;
  const RoomAsset* roomAsset = nullptr;
  const SkinSetAsset* skinSetAsset = nullptr;
  const Catalogues* catalogues = nullptr;

  // Points the four catalogue references and the profile at `c` (kept alive by the caller).
  void UseCatalogues(const Catalogues* c);
  // An all-empty record for an index outside the pet skin sets.
  PetSkinData GetPetSkinData(int skinSetId) const;

  void LoadLevel();
  void ReplayPetMode();
  void RecycleLevel();
  Object* SpawnAsset(const std::string& assetName);
  const Template* LoadAsset(const std::string& assetName);
  ParticleSystem* GetBrushPS();
  void RefreshBrush();
  void ActivePetMode(bool value) { petModeOn = value; }

  // The pet skin set being worn. A record naming a set the catalogue lacks (an older or edited
  // catalogue) reads as an empty set: pets keep the rig's first skin and wear nothing extra.
  PetSkinData currentPetSkinData() const { return GetPetSkinData(petModData.currentSkinId); }
  std::string GetPetSkinName(int sexId) const;
  std::vector<Pair<std::string, std::string>> GetPetAttachments(int sexId) const;
  std::vector<Pair<std::string, std::string>> GetPetHomeAttachments(int skinId) const;

  // For tools and level makers: loads the drawing level at any resource path, like a DrawPee
  // load without its counter, logging or offers.
  void LoadLevelAt(const std::string& assetName);
  // The same for a rope level: the console switched on, no counter, logging or offers.
  void LoadRopeLevelAt(const std::string& assetName);
  // The resource path of the level being played, "" without one.
  const std::string& currentLevelPath() const { return currentLevelPath_; }

  // Levels of a mode are "<folder>/Level1", "Level2", ... up to the first number without a
  // template whose root carries component T; any beyond that gap is out of reach, said once.
  template <class T>
  static int CountLevels(const std::string& folder);

  void Awake() override;
  void Start() override;

 private:
  static void ReportLevelGap(const std::string& folder, int playable, int unreachable);
  void ResetForLoad();
  LevelController* SpawnLevel(const std::string& path);
  void SpawnRopeLevel(const std::string& path);

  std::string currentLevelPath_;
  // The rate question comes once a session at most (and never once the player rated): the
  // play counter stays at a multiple of five over several loads, and asking at each is a nag.
  bool rateAskedThisSession_ = false;
};

template <class T>
int GameManager::CountLevels(const std::string& folder) {
  // Building every level was most of a game manager's waking, and a level check wakes one for
  // every play: the count is kept until the templates change.
  struct Counted {
    unsigned long generation;
    int levels;
    size_t listed;
  };
  static std::map<std::string, Counted> counted;
  auto it = counted.find(folder);
  if (it == counted.end() || it->second.generation != Resources::generation(folder)) {
    int n = 0;
    for (;; ++n) {
      const Template* t = Resources::Load(folder + "/Level" + std::to_string(n + 1));
      if (!t || !t->build) break;
      // A detached copy never wakes, so counting costs no lifecycle calls.
      auto tree = t->build();
      if (!tree || !tree->template GetComponent<T>()) break;
    }
    it = counted.insert_or_assign(folder, Counted{Resources::generation(folder), n, Resources::List(folder).size()})
             .first;
    // Said once for these templates, not at every wake (a level check wakes hundreds).
    if (it->second.listed > size_t(n)) ReportLevelGap(folder, n, int(it->second.listed) - n);
  }
  return it->second.levels;
}

}  // namespace hh::game
