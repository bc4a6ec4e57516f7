/*
 * Keeps the brush items in step with the player's record and moves the in-use mark between them.
 * When the panel comes on, the items are filled from the record; a press then goes from the item
 * to the shop, which unmarks the old item, marks the new one and saves the choice, after which the
 * game manager refreshes the brush. Awake must have set userData first, or OnEnable leaves the
 * items unfilled.
 */
#include "game/shop/brush_shop.h"

#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "engine/trace/trace.h"
#include "game/core/game_manager.h"
#include "game/profile/user_data.h"
#include "game/services/zorv_bridge.h"

namespace hh::game {
namespace {

void SetActive(const Handle<Object>& o, bool active) {
  if (Object* obj = o.get()) obj->SetActive(active);
}

void TraceMenu(const char* op) {
  if (trace::Enabled()) trace::Emit({{"type", "menu"}, {"name", "BrushShop"}, {"op", op}});
}

}  // namespace

void BrusjUI::SetData(BrushShop* shop, int brushId, bool isBought, bool isUsed) {
  brushShop = shop;
  id = brushId;
  bought = isBought;
  used = isUsed;
  SetActive(useObj, bought && !used);
  SetActive(rewardObj, !bought);
  SetActive(inUseObj, bought && used);
}

void BrusjUI::Use(bool use) {
  used = use;
  SetActive(useObj, bought && !use);
  SetActive(inUseObj, bought && use);
}

void BrusjUI::_buy() {
  Handle<BrusjUI> self(this);
  // The advert ends later, perhaps after the item is destroyed, so the callback holds a handle and
  // does nothing once that is empty.
  ZorvBridge::ShowRewarded("RewardBrush", [self] {
    if (BrusjUI* item = self.get()) item->buySuccess();
  });
}

void BrusjUI::buySuccess() {
  if (BrushShop* shop = brushShop.get())
    if (shop->userData) shop->userData->BuyBrush(id);
  bought = true;
  SetActive(useObj, !used);
  SetActive(rewardObj, false);
  _use();
}

void BrusjUI::_use() {
  if (BrushShop* shop = brushShop.get()) shop->UseBrush(this);
  GameManager::Instance()->RefreshBrush();
}

void BrushShop::Awake() {
  userData = &GameManager::Instance()->userData;
}

void BrushShop::OnEnable() {
  TraceMenu("show");
  if (!userData) return;
  const auto& bought = userData->boughtBrushes;
  for (int i = 0; i < int(brushUIs.size()); ++i)
    if (BrusjUI* item = brushUIs[size_t(i)].get())
      item->SetData(this, i, std::find(bought.begin(), bought.end(), i) != bought.end(),
                    i == userData->currentBrushId);
  // A saved id outside the list, such as 7 with five items, gives an empty handle, so UseBrush
  // finds no old item to unmark.
  const int current = userData->currentBrushId;
  currentUseBrushUI =
      current >= 0 && current < int(brushUIs.size()) ? brushUIs[size_t(current)] : Handle<BrusjUI>();
  gameObject()->SetAsLastSibling();
}

void BrushShop::OnDisable() {
  TraceMenu("hide");
}

// Other panels opened after this one would draw over it; for a moment it keeps itself on top.
void BrushShop::Update() {
  if (checkTime < 0.1f) {
    checkTime += Time::deltaTime();
    gameObject()->SetAsLastSibling();
  } else {
    checkTime = 0;
  }
}

void BrushShop::UseBrush(BrusjUI* item) {
  // Unmarking comes first, so that choosing the brush already in use still ends with it marked.
  if (BrusjUI* current = currentUseBrushUI.get()) current->Use(false);
  currentUseBrushUI = item;
  if (!item) return;
  item->Use(true);
  if (userData && item->id != userData->currentBrushId) userData->UseBrush(item->id);
}

}  // namespace hh::game
