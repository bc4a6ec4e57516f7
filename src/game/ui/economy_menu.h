#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace hh {
class Text;
}

namespace hh::game {

// The coin counter at the top of the screen, and the only place the coin balance changes.
class EconomyMenu : public Component {
 public:
  // The first counter made; a later one does not take over while it lives.
  static inline WorldSlot<EconomyMenu> instance;

  Handle<Text> coinText;
  Handle<Object> coinImg;
  const Template* coinUITemplate = nullptr;

  // Adds (or with a negative amount takes) coins. With `tfOrigin` ten coins fly from there to
  // the counter first and the balance changes when the first lands; `callback` runs when the
  // last lands.
  void AddGold(int coinAdd, Object* tfOrigin, std::function<void()> callback);
  void SetCoinTxt(int coin);
  void EffectCoinMoneyPanel(int coinAdd);

  void Awake() override;
  void Start() override;
};

void RegisterEconomyMenu();

}  // namespace hh::game
