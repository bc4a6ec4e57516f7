/*
 * Moves one shop item between locked, owned and worn. Init takes the state from the profile, and
 * the two press handlers carry it forward. Wearing a skin emits ChangeSkin, which every started
 * item listens to, so the one worn before gives up its badge without the items knowing each other.
 * isUsing decides whether an item reacts to that event.
 */
#include "game/shop/skin_item_ui.h"

#include <string>

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/scene/object.h"
#include "game/core/event_variables.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/animated_button.h"

namespace hh::game {
namespace {

void SetActive(const Handle<Object>& o, bool active) {
  if (Object* obj = o.get()) obj->SetActive(active);
}

const char* TypeName(int type) {
  return type == 0 ? "Male" : "Female";
}

}  // namespace

void SkinItemUI::Start() {
  EventBus::AddListener(this, EventVariables::ChangeSkin, [this] { ChangeSkin(); });
  // The button callbacks hold a handle instead of a bare this, so a press that arrives after the
  // item is destroyed does nothing.
  Handle<SkinItemUI> self(this);
  if (AnimatedButton* b = useBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->PressedUseBtn();
    });
  if (AnimatedButton* b = buyBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->PressedBuyBtn();
    });
}

void SkinItemUI::Init() {
  UserConfig& config = UserConfig::Instance();
  if (!config.HasSkin(eTypeCharacter, id)) {
    SetActive(buyObj, true);
    SetActive(useObj, false);
    SetActive(usedObj, false);
    return;
  }
  const int worn =
      eTypeCharacter == game::eTypeCharacter::Male ? config.SkinMaleUsing() : config.SkinFemaleUsing();
  isUsing = worn == id;
  SetActive(buyObj, false);
  SetActive(useObj, !isUsing);
  SetActive(usedObj, isUsing);
}

void SkinItemUI::PressedUseBtn() {
  SetActive(buyObj, false);
  SetActive(useObj, false);
  SetActive(usedObj, true);
  isUsing = true;
  const int type = int(eTypeCharacter);
  // This item hears its own event too and keeps its badge because the ids match. With data {0, 5},
  // the worn item of type 0 and id 3 returns to its use badge, while items of type 1 stay as they
  // are.
  EventBus::Emit(EventVariables::ChangeSkin, std::vector<int>{type, id});
  UserConfig& config = UserConfig::Instance();
  if (eTypeCharacter == game::eTypeCharacter::Female)
    config.SetSkinFemaleUsing(id);
  else
    config.SetSkinMaleUsing(id);
}

void SkinItemUI::PressedBuyBtn() {
  Handle<SkinItemUI> self(this);
  ZorvBridge::ShowRewarded("BuyItem", [self] {
    // The advert can end after the item is gone, so the handle is resolved only now.
    SkinItemUI* item = self.get();
    if (!item) return;
    UserConfig::Instance().UnLockSkin(item->eTypeCharacter, {item->id});
    // Continues as a use press, so a skin just unlocked is worn at once.
    item->PressedUseBtn();
  });
}

void SkinItemUI::ChangeSkin() {
  if (!isUsing) return;
  const std::vector<int> data = EventBus::GetData(EventVariables::ChangeSkin);
  if (data.size() < 2) return;
  const int type = data[0], newId = data[1];
  Debug::Log(std::string(TypeName(type)) + " va " + TypeName(int(eTypeCharacter)) + " va " +
             std::to_string(id) + " va " + std::to_string(newId));
  if (type == int(eTypeCharacter) && newId != id) {
    isUsing = false;
    SetActive(useObj, true);
    SetActive(usedObj, false);
  }
}

}  // namespace hh::game
