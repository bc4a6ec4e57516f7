/*
 * Runs the decoration screen, where a strip of rooms slides sideways and objects are unlocked for
 * coins or for an advert. `index` is the room in view: the arrows change it, MoveStrip slides the
 * strip to it, and purchases apply to it. After each unlock CheckRoomDone counts the room's
 * unlocked objects in the profile and may move on by calling the same method as the next arrow.
 */
#include "game/shop/decor_menu.h"

#include "engine/scene/object.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/economy_menu.h"
#include "game/ui/ui_manager.h"

namespace hh::game {
namespace {

constexpr int kRoomObjects = 5;  // the objects that finish a room
constexpr int kBonusCoins = 150;

void SetActive(const Handle<Object>& o, bool active) {
  if (Object* obj = o.get()) obj->SetActive(active);
}

// A missing catalogue, room or object gives 0, the value PressedUnlockObj takes as "unlock by
// advert".
int Price(int room, int obj) {
  const RoomAsset* rooms = GameManager::Instance()->roomAsset;
  if (!rooms || room < 0 || room >= int(rooms->dataRoomObjs.size())) return 0;
  const auto& objs = rooms->dataRoomObjs[size_t(room)].infoRoomObjs;
  return obj >= 0 && obj < int(objs.size()) ? objs[size_t(obj)].price : 0;
}

void AddGold(int amount) {
  if (EconomyMenu* economy = EconomyMenu::instance.get()) economy->AddGold(amount, nullptr, nullptr);
}

}  // namespace

void DecorMenu::OnShow() {
  // The flag is saved on the first opening, so later openings hide the hand.
  const bool firstOpen = PlayerPrefs::GetInt("ShowHandTut", 0) == 0;
  if (firstOpen) PlayerPrefs::SetInt("ShowHandTut", 1);
  SetActive(handTut, firstOpen);
  for (Room& r : rooms) r.Show();
}

void DecorMenu::OnHide() {
  gameObject()->SetActive(false);
}

void DecorMenu::PressedBackBtn() {
  Hide();
  UIManager* ui = UIManager::Instance();
  UIMenu* win = ui->winMenu.get();
  // When the win menu is still showing underneath, going back reveals it, so the main menu must
  // not open over it.
  if (win && win->gameObject()->activeInHierarchy()) return;
  ui->ShowMainMenu();
}

void DecorMenu::PressedUnlockObj(int id) {
  if (index < 0 || index >= int(rooms.size())) return;
  const int price = Price(index, id);
  if (price <= 0) {
    Handle<DecorMenu> self(this);
    ZorvBridge::ShowRewarded("Decor", [self, id] {
      DecorMenu* menu = self.get();
      // The callback runs later, so both the menu and its room index are checked again before use.
      if (!menu || menu->index >= int(menu->rooms.size())) return;
      SetActive(menu->handTut, false);
      menu->rooms[size_t(menu->index)].UnlockObj(id);
      menu->CheckRoomDone();
    });
    return;
  }
  if (UserConfig::Instance().Coin() < price) return;
  SetActive(handTut, false);
  // Coins first, then the unlock, in the same step.
  AddGold(-price);
  rooms[size_t(index)].UnlockObj(id);
  CheckRoomDone();
}

// Finishing the first or second room moves on to the next by itself, a second later.
void DecorMenu::CheckRoomDone() {
  const UserConfig& config = UserConfig::Instance();
  int done = 0;
  for (int k = 0; k < kRoomObjects; ++k) done += config.HasUnlockObjRoom(index, k) ? 1 : 0;
  // The last of the usual three rooms has nowhere to move on to, so only rooms 0 and 1 continue.
  if (done < kRoomObjects || (index != 0 && index != 1)) return;
  Sequences::Start(this).Wait(1.0f).Then([this] { PressedNextBtn(); });
}

void DecorMenu::PressedNextBtn() {
  // The index stops at the last room. With three rooms, pressing next in room 1 gives index 2 and
  // greys the next arrow; another press leaves it at 2.
  if (index < room - 1) ++index;
  const bool last = index == room - 1;
  SetActive(nextActiveBtn, !last);
  SetActive(nextInactiveBtn, last);
  SetActive(prevActiveBtn, true);
  SetActive(prevInactiveBtn, false);
  MoveStrip();
}

void DecorMenu::PressedPrevBtn() {
  if (index > 0) --index;
  const bool first = index == 0;
  SetActive(prevActiveBtn, !first);
  SetActive(prevInactiveBtn, first);
  SetActive(nextActiveBtn, true);
  SetActive(nextInactiveBtn, false);
  MoveStrip();
}

void DecorMenu::MoveStrip() {
  // Both arrows stay hidden while the strip slides and return in OnComplete, so a player cannot
  // press one halfway through.
  SetActive(prevBtn, false);
  SetActive(nextBtn, false);
  RectTransform* strip = roomRect.get();
  if (!strip) return;
  Handle<DecorMenu> self(this);
  Handle<RectTransform> rect(strip);
  DOTween::Kill(strip->gameObject(), false);
  // BuildRoom places room r at r * kRoomSpacing, so the strip moves the opposite way: index 2
  // slides it to x = -3000. Only x changes; y is read back on each step.
  DOFloat(
      strip->gameObject(), [rect] { return rect ? rect->anchoredPosition().x : 0.0f; },
      [rect](float x) {
        if (rect) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
      },
      float(index) * -kRoomSpacing, 0.25f)
      .SetEase(Ease::Linear)
      .OnComplete([self] {
        DecorMenu* menu = self.get();
        if (!menu) return;
        SetActive(menu->prevBtn, true);
        SetActive(menu->nextBtn, true);
        // The title changes when the slide ends, and stays as it was if the room has no title.
        if (Text* title = menu->titleRoomImg.get())
          if (menu->index >= 0 && menu->index < int(menu->titleRooms.size()))
            title->text = menu->titleRooms[size_t(menu->index)];
      });
}

void DecorMenu::PressedBonusBtn() {
  ZorvBridge::ShowRewarded("DecorBonus", [] { AddGold(kBonusCoins); });
}

}  // namespace hh::game
