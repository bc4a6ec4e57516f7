/*
 * Brings a decoration room's pictures and locks in line with the saved unlocks. Show goes through
 * the whole room, while UnlockObj saves one unlock and plays that object's appearance at once;
 * both use PlayAppear for what is owned. The same index picks an object in skeletonGraphics,
 * lockObjs, the catalogue and the save, so these must keep one order.
 */
#include "game/shop/room.h"

#include <string>

#include "engine/scene/object.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/trace/trace.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/profile/user_config.h"

namespace hh::game {
namespace {

// How an object not yet bought shows in its place: faded and grey, a preview of what it adds.
constexpr glm::vec4 kLockedTint{0.62f, 0.62f, 0.62f, 0.55f};

void PlayAppear(SkeletonGraphic* graphic, int room, int obj) {
  if (trace::Enabled()) trace::Emit({{"type", "decor"}, {"op", "appear"}, {"room", room}, {"object", obj}});
  if (!graphic) return;
  // White clears the faded tint that Show gives a locked object.
  graphic->color = glm::vec4(1);
  graphic->gameObject()->SetActive(true);
  if (!graphic->valid()) graphic->Initialize(false);
  graphic->AnimationState().SetAnimation(0, "appear", false);
  // "idle" is queued behind "appear"; the zero step after it poses the rig without moving time on.
  graphic->AnimationState().AddAnimation(0, "idle", true, 0);
  graphic->Update(0);
}

int Price(int room, int obj) {
  const RoomAsset* rooms = GameManager::Instance()->roomAsset;
  // An unknown room or object costs 0, which Show presents as an advert.
  if (!rooms || room < 0 || room >= int(rooms->dataRoomObjs.size())) return 0;
  const auto& objs = rooms->dataRoomObjs[size_t(room)].infoRoomObjs;
  return obj >= 0 && obj < int(objs.size()) ? objs[size_t(obj)].price : 0;
}

}  // namespace

void Room::Show() {
  const UserConfig& config = UserConfig::Instance();
  for (size_t k = 0; k < skeletonGraphics.size(); ++k) {
    SkeletonGraphic* graphic = skeletonGraphics[k].get();
    Object* lock = k < lockObjs.size() ? lockObjs[k].get() : nullptr;
    if (config.HasUnlockObjRoom(ID, int(k))) {
      if (lock) lock->SetActive(false);
      PlayAppear(graphic, ID, int(k));
      continue;
    }
    if (lock) lock->SetActive(true);
    if (graphic) {
      graphic->color = kLockedTint;
      graphic->gameObject()->SetActive(true);
    }
    if (!lock || lock->childCount() < 2) continue;
    const int price = Price(ID, int(k));
    // Badge and label exclude each other: a price of 300 shows the number, 0 or less the badge.
    lock->GetChild(0)->SetActive(price <= 0);
    Object* label = lock->GetChild(1);
    label->SetActive(price > 0);
    if (Text* text = label->GetComponentInChildren<Text>(true)) text->text = std::to_string(price);
  }
}

void Room::UnlockObj(int id) {
  UserConfig::Instance().UnlockObjRoom(ID, id);
  // The two lists are checked apart because they may differ in length.
  if (id >= 0 && id < int(lockObjs.size()))
    if (Object* lock = lockObjs[size_t(id)].get()) lock->SetActive(false);
  if (id >= 0 && id < int(skeletonGraphics.size())) PlayAppear(skeletonGraphics[size_t(id)].get(), ID, id);
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound("PopPrize");
}

}  // namespace hh::game
