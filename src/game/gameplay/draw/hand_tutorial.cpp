/*
 * Moves a hand picture along a hint line in a loop until drawing starts or the pointer goes down.
 * ShowFor decides whether the hand appears at all and hands it the points. Start then subscribes
 * to the draw event and begins the first Trace, and each Trace schedules the next one when it
 * completes. Both ways of stopping, the event and the press seen in Update, go through End.
 */
#include "game/gameplay/draw/hand_tutorial.h"

#include "engine/events/event_bus.h"
#include "engine/input/input.h"
#include "engine/render/line_renderer.h"
#include "engine/render/picture_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/sequence.h"
#include "engine/tween/tween.h"
#include "game/core/event_variables.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/draw_order.h"
#include "game/profile/user_config.h"

namespace hh::game {

HandTutorial* HandTutorial::ShowFor(Object* level, Object* hint) {
  GameManager* gm = GameManager::Instance();
  if (!level || !hint || gm->petModeOn || gm->mode != Mode::DrawPee) return nullptr;
  if (gm->currentLevelPath() != "Level/Level1" || UserConfig::Instance().BestLevel() > 1) return nullptr;
  LineRenderer* line = hint->GetComponentInChildren<LineRenderer>(true);
  // Trace starts on the first point and needs at least one more to move to.
  if (!line || line->positionCount() < 2) return nullptr;
  Object* o = level->CreateChild("HandTut");
  auto* hand = o->AddComponent<HandTutorial>();
  hand->path = line->GetPositions();
  if (auto picture = PictureRegistry::Find("Tut/Hand")) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = picture;
    r->sortingOrder = DrawOrder::kEffects;
  }
  o->SetLocalScale({1.25f, 1.25f, 1});
  o->SetPosition(hand->path.front());
  return hand;
}

void HandTutorial::Start() {
  EventBus::AddListener(this, EventVariables::StartDraw, [this] { End(); });
  Trace();
}

void HandTutorial::Trace() {
  Object* o = gameObject();
  o->SetPosition(path.front());
  // From the second point on: the path tween starts where the hand stands.
  std::vector<glm::vec3> ahead(path.begin() + 1, path.end());
  DOPath(o, ahead, kTraceSeconds).SetEase(Ease::InOutQuad).OnComplete([this] {
    StartSequence(this).Wait(kRestSeconds).Then([this] { Trace(); });
  });
}

void HandTutorial::Update() {
  if (Input::GetMouseButtonDown(0)) End();
}

void HandTutorial::End() {
  // The path tween runs on this object, so it is stopped before the object goes.
  DOTween::Kill(gameObject());
  Destroy(gameObject());
}

}  // namespace hh::game
