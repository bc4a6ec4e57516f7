/*
 * Makes a temporary copy of a character's rig and animates it with a tween. The look is copied
 * first, then the clip is started, and last the tween moves the copy from its starting place. The
 * caller gets the new object back, and nothing here removes it.
 */
#include "game/gameplay/draw/hurt_stand_in.h"

#include <cmath>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/tween/tween.h"

namespace hh::game {

Object* ShowHurt(SkeletonAnimation* body, glm::vec3 push, float seconds) {
  if (!body || !body->valid() || !body->gameObject()->activeInHierarchy()) return nullptr;
  Object* o = body->gameObject()->parent()->CreateChild("Hurt");
  o->SetLocalPosition(body->gameObject()->localPosition());
  auto* hurt = o->AddComponent<SkeletonAnimation>();
  hurt->skeletonDataAsset = body->skeletonDataAsset;
  hurt->sortingOrder = body->sortingOrder;
  hurt->Initialize(true);
  hurt->skeleton().SetSkin(body->skeleton().skinName());
  hurt->skeleton().SetSlotsToSetupPose();
  // What the body wears beyond its skin (a pet's pieces) comes along.
  const auto& worn = body->skeleton().slots();
  // Stops at the shorter of the two slot lists, so neither is read past its end.
  for (size_t i = 0; i < worn.size() && i < hurt->skeleton().slots().size(); ++i)
    hurt->skeleton().SetAttachment(int(i), worn[i].attachmentName);
  auto data = body->skeletonDataAsset ? body->skeletonDataAsset->GetSkeletonData() : nullptr;
  if (data && data->FindAnimation("hurt")) hurt->AnimationState().SetAnimation(0, "hurt", false);
  hurt->Update(0);

  const glm::vec3 start = o->position();
  Handle<Object> self(o);
  Tween::Custom(
      o, seconds, [] {},
      [self, start, push](float p) {
        Object* h = self.get();
        if (!h) return;
        // Fast at first, then slowing: at p = 0.5 the body has already gone 0.75 of the push.
        const float out = 1 - (1 - p) * (1 - p);
        // Five full swings that fade to nothing at p = 1, so the copy ends exactly at start +
        // push.
        const float shake = 0.09f * (1 - p) * std::sin(p * 6.2831853f * 5);
        h->SetPosition(start + push * out + glm::vec3(shake, 0, 0));
      })
      .SetEase(Ease::Linear);
  return o;
}

}  // namespace hh::game
