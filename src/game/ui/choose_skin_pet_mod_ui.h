#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/shop/catalogue_assets.h"

namespace hh {
class SkeletonGraphic;
}

namespace hh::game {

class ChooseSkinPetModUI;

// One offered pet skin set, previewed as a boy and a girl; a rewarded advert takes it.
class SkinPetModBtn : public Component {
 public:
  static constexpr const char* kPlacement = "reward_choseskinpetmode";

  std::array<Handle<SkeletonGraphic>, 2> skeletons;  // 0 male, 1 female
  Handle<ChooseSkinPetModUI> chooseSkinUI;
  PetSkinData skinData;
  int skinId = 0;

  void SetData(ChooseSkinPetModUI* chooseSkinUI, const PetSkinData& skinData, int skinPetId);
  void click();
  void claimSuccess();
};

// The pet skin offer: every fifth pet level loaded, a panel of other sets to choose from.
class ChooseSkinPetModUI : public Component {
 public:
  static constexpr int kLoadsPerOffer = 5;

  std::vector<int> allOfferSkinSetIds;
  std::vector<Handle<SkinPetModBtn>> offerBtns;
  int checkCount = 0;
  // Candidates left from earlier offers stay: the list is only ever trimmed to the buttons.
  std::vector<int> selections;

  // The offer step of a pet level load; true when the panel was shown.
  bool Check();
  void _close();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hh::game
