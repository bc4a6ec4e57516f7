#include "game/gameplay/draw/character_controller.h"

#include <cmath>
#include <string>

#include "engine/base/random.h"
#include "engine/events/event_bus.h"
#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/core/event_variables.h"
#include "game/core/game_manager.h"
#include "game/core/object_pool.h"
#include "game/gameplay/draw/hurt_stand_in.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/gameplay/draw/toilet.h"
#include "game/toolkit/auto_disable.h"
#include "game/ui/ui_manager.h"

namespace hh::game {

namespace {

float PlaneDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(b - a));
}

// A platform may hand over garbage. A point that is not a number, or so far off that distances
// overflow, must never reach the line or the physics queries.
bool Sane(glm::vec3 p) {
  constexpr float kFarAway = 1e6f;
  return std::abs(p.x) < kFarAway && std::abs(p.y) < kFarAway;  // false for NaN too
}

void PlayEffect(const std::string& name) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(name);
}

// One-shot effects come from a pool: each switches itself off when done and is handed out
// again, so a long session keeps as many as ever showed at once, not one per win.
void SpawnEffectAt(const std::string& path, glm::vec3 position) {
  const Template* prefab = GameManager::Instance()->LoadAsset(path);
  if (!prefab) return;
  ObjectPool* pool = ObjectPool::instance();
  if (!pool->IsPooled(prefab)) pool->CreatePool(prefab, 0);
  if (Object* effect = pool->Spawn(prefab)) effect->SetPosition(position);
}

}  // namespace

void CharacterController::RefreshBrush() {
  int brush = GameManager::Instance()->userData.currentBrushId;
  if (lineRenderer && brush >= 0 && brush < int(materials.size())) lineRenderer->material = materials[brush];
}

void CharacterController::Start() {
  GameManager* gm = GameManager::Instance();
  if (skeletonAnimation) centerTrfm = skeletonAnimation->gameObject()->parent();
  RefreshBrush();
  EventBus::AddListener(this, EventVariables::EndGame, [this] { EndGame(); });

  if (gm->petModeOn) {
    scaleX = -1;
    if (SkeletonAnimation* body = skeletonAnimation.get()) {
      body->initialSkinName = "skin1";
      if (gm->petSDA) body->skeletonDataAsset = gm->petSDA;
      body->ClearState();
      body->Initialize(true);
      body->skeleton().SetSkin(gm->GetPetSkinName(eTypeCharacter == game::eTypeCharacter::Male ? 0 : 1));
      body->skeleton().SetSlotsToSetupPose();
      body->Update(0);
      // Both sexes wear the attachments of sex 0.
      for (auto& [slot, attachment] : gm->GetPetAttachments(0))
        body->skeleton().SetAttachment(slot, attachment);
    }
  } else {
    scaleX = 1;
    if (SkeletonAnimation* body = skeletonAnimation.get()) {
      if (const ShopSkinAsset* skins = gm->shopSkinAsset)
        body->skeleton().SetSkin(skins->WornSkin(eTypeCharacter).id);
      body->skeleton().SetToSetupPose();
    }
  }
  gameObject()->SetLocalScale({float(scaleX), 1, 1});
}

void CharacterController::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm->canControl) return;

  const bool overUI = UIManager::IsPoiterUI();
  const bool pressed = Input::GetMouseButtonDown(0);
  const bool held = Input::GetMouseButton(0);
  const bool released = Input::GetMouseButtonUp(0);
  // Without a camera there is no telling where the finger is in the level; a line already
  // started can still be let go.
  Camera* camera = Camera::main();
  auto fingerWorld = [camera] {
    glm::vec3 p = camera->ScreenToWorldPoint(glm::vec3(Input::mousePosition(), 0));
    return glm::vec3(p.x, p.y, 0);
  };

  if (pressed && !overUI && camera) TouchDown(fingerWorld());

  if (!held || overUI) {
    if (released) Release();
    return;
  }
  if (isValid && camera) Grow(fingerWorld());
}

void CharacterController::TouchDown(glm::vec3 p) {
  if (!Sane(p)) return;
  GameManager* gm = GameManager::Instance();
  Collider2D* hit = Physics2D::OverlapCircle(glm::vec2(p), kTouchRadius, gm->layerCharacter);
  if (!hit) return;
  CharacterController* touched = hit->GetComponentInParent<CharacterController>();
  if (!touched || touched->ID != ID || touched->findedToilet) return;

  brushPS = gm->GetBrushPS();
  if (ParticleSystem* brush = brushPS.get()) {
    // Off and on again, so the effect restarts at the finger instead of trailing from its last line.
    brush->gameObject()->SetActive(false);
    brush->gameObject()->SetPosition(p);
    brush->gameObject()->SetActive(true);
  }

  EventBus::Emit(EventVariables::StartDraw);

  fingerPositions.clear();
  fingerPositions.push_back(p);
  if (LineRenderer* line = lineRenderer.get()) {
    line->gameObject()->SetPosition(glm::vec3(0));
    line->SetPositions({p});
    line->gameObject()->SetActive(true);
  }
  isValid = true;

  if (SoundManager* sound = SoundManager::instance.get())
    sound->PlaySoundMedium("Drawing" + std::to_string(Random::Range(1, 2)), true);
}

void CharacterController::Release() {
  if (isValid) {
    GameManager* gm = GameManager::Instance();
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopSoundMedium();

    glm::vec3 end = fingerPositions.empty() ? gameObject()->position() : fingerPositions.back();
    if (LineRenderer* line = lineRenderer.get(); line && line->positionCount() > 0)
      end = line->GetPosition(line->positionCount() - 1);

    bool accepted = false;
    // A ray that starts inside a goal hits it, so the last point may lie anywhere on the goal
    // or up to the probe's length left of it.
    if (RaycastHit2D hit = Physics2D::Raycast(glm::vec2(end), {1, 0}, kGoalProbe, gm->layerToilet)) {
      myToilet = hit.collider->GetComponent<Toilet>();
      if (Toilet* goal = myToilet.get(); goal && goal->Match(eTypeCharacter)) {
        findedToilet = true;
        accepted = true;
        EventBus::Emit(EventVariables::EndDraw);
      }
    }
    if (!accepted) {
      if (LineRenderer* line = lineRenderer.get()) {
        line->SetPositionCount(1);
        line->gameObject()->SetActive(false);
      }
      if (invalidLineRenderer) invalidLineRenderer->gameObject()->SetActive(false);
    }
    if (ParticleSystem* brush = brushPS.get()) {
      AutoDisable* autoDisable = brush->GetComponentInParent<AutoDisable>();
      // A brush effect made without one would never switch off, and the pool would grow by one
      // effect per line.
      if (!autoDisable) autoDisable = brush->gameObject()->AddComponent<AutoDisable>();
      autoDisable->Disable();
    }
  }
  isValid = false;
}

void CharacterController::Grow(glm::vec3 p) {
  if (!Sane(p) || fingerPositions.empty()) return;
  GameManager* gm = GameManager::Instance();
  SoundManager* sound = SoundManager::instance.get();
  const glm::vec3 last = fingerPositions.back();
  const float d = PlaneDistance(last, p);
  if (d <= kMinStep) {
    if (sound) sound->PauseSoundMedium();
    return;
  }

  const glm::vec2 dir = d <= 0.00001f ? glm::vec2(0) : glm::vec2(p - last) / d;
  if (!Physics2D::Raycast(glm::vec2(last), dir, d, gm->layerBlockLine)) {
    if (LineRenderer* invalid = invalidLineRenderer.get(); invalid && invalid->gameObject()->activeSelf())
      invalid->gameObject()->SetActive(false);
    if (sound) sound->ResumeSoundMedium();
    fingerPositions.push_back(p);
    if (LineRenderer* line = lineRenderer.get()) {
      line->SetPositionCount(line->positionCount() + 1);
      line->SetPosition(line->positionCount() - 1, p);
    }
    if (ParticleSystem* brush = brushPS.get()) brush->gameObject()->SetPosition(p);
    return;
  }

  // Blocked: show the stretch that cannot be drawn; the line waits at its last point for a
  // clear straight view again.
  if (LineRenderer* invalid = invalidLineRenderer.get()) {
    invalid->gameObject()->SetActive(true);
    invalid->SetPositions({last, p});
  }
  if (sound) sound->PauseSoundMedium();
}

void CharacterController::Run() {
  GameManager* gm = GameManager::Instance();
  float length = 0;
  for (size_t i = 1; i < fingerPositions.size(); ++i)
    length += PlaneDistance(fingerPositions[i - 1], fingerPositions[i]);
  const float vel = length / kWalkSeconds;

  if (!gm->petModeOn && skeletonAnimation) skeletonAnimation->AnimationState().SetAnimation(0, "run", true);

  Tween& walk = DOPath(gameObject(), fingerPositions, kWalkSeconds, PathType::Linear)
                    .SetEase(Ease::Linear)
                    .OnWaypointChange([this](int index) { OnWayPointChange(index); })
                    .OnComplete([this] { Arrive(); });
  if (gm->petModeOn) walk.OnUpdate([this, vel] { Rotate(vel); });
}

void CharacterController::Rotate(float vel) {
  if (Object* center = centerTrfm.get())
    center->SetLocalEulerZ(center->localEulerZ() + 180.0f * vel * Time::deltaTime());
}

void CharacterController::OnWayPointChange(int index) {
  if (index < 0 || index >= int(fingerPositions.size()) - 1) return;
  const float dx = fingerPositions[index + 1].x - fingerPositions[index].x;
  if (dx == 0) return;  // straight up or down: keep facing the way we went
  const float s = dx > 0 ? 1.0f : -1.0f;
  gameObject()->SetLocalScale({s * scaleX, 1, 1});
}

void CharacterController::Arrive() {
  GameManager* gm = GameManager::Instance();
  EventBus::Emit(EventVariables::EndGame, true);
  SpawnEffectAt("VFX/VFX_Confetti", gameObject()->position());
  PlayEffect("Star3");
  if (gm->petModeOn) Heart();

  LevelController* level = gm->currentLevel.get();
  if (level && level->eTypeGoal == eTypeGoal::Toilet) {
    if (skeletonAnimation) skeletonAnimation->gameObject()->SetActive(false);
    const bool female = eTypeCharacter == game::eTypeCharacter::Female;
    const glm::vec3 at = myToilet ? myToilet->gameObject()->position() : gameObject()->position();
    SpawnEffectAt(female ? "VFX/VFX_Female_Win" : "VFX/VFX_Male_Win",
                  at + (female ? glm::vec3(0.2f, -1, 0) : glm::vec3(0, -1, 0)));
  }
}

void CharacterController::Heart() {
  GameManager* gm = GameManager::Instance();
  if (Object* center = centerTrfm.get()) center->SetLocalRotation(glm::quat(1, 0, 0, 0));
  SkeletonAnimation* body = skeletonAnimation.get();
  if (!body) return;
  for (auto& [slot, attachment] : gm->GetPetHomeAttachments(gm->petModData.currentSkinId))
    body->skeleton().SetAttachment(slot, attachment);
  body->skeleton().SetAttachment("m", "");
  if (auto track = body->AnimationState().SetAnimation(0, "win", true)) track->timeScale = 1;
}

void CharacterController::EndGame() {
  if (EventBus::GetBool(EventVariables::EndGame)) return;
  endgame = true;
  // Stopped where the loss found them; the run would go on on the spot.
  if (DOTween::Kill(gameObject(), false) > 0 && !GameManager::Instance()->petModeOn && skeletonAnimation)
    skeletonAnimation->AnimationState().SetAnimation(0, "idle", true);
}

void CharacterController::React(bool bump, glm::vec3 away) {
  // A bump throws them apart; a trap only rattles them where they stand.
  glm::vec3 push(0);
  if (bump) {
    const glm::vec2 d = glm::vec2(gameObject()->position() - away);
    if (glm::length(d) > 1e-4f) push = glm::vec3(glm::normalize(d) * 0.35f, 0);
  }
  ShowHurt(skeletonAnimation.get(), push, kReactSeconds);
}

void CharacterController::OnTriggerEnter2D(Collider2D& other) {
  GameManager* gm = GameManager::Instance();
  const bool character = other.CompareTag("Player");
  if (character || other.CompareTag("Trap")) {
    DOTween::Kill(gameObject(), false);
    React(character, other.gameObject()->position());
    if (skeletonAnimation) skeletonAnimation->gameObject()->SetActive(false);
    if (endgame) return;
    // Every character's listener sets endgame before this returns, so the other side of a
    // collision stays quiet.
    EventBus::Emit(EventVariables::EndGame, false);
    if (character) {
      PlayEffect("Combat");
      SpawnEffectAt("VFX/VFX_Fighting", (gameObject()->position() + other.gameObject()->position()) * 0.5f);
    } else {
      PlayEffect("Hit " + std::to_string(Random::Range(3, 5)));
      SpawnEffectAt("VFX/VFX_Trap", gameObject()->position());
    }
    return;
  }
  if (other.CompareTag("ToiletGold")) {
    // Two characters reaching one pickup in the same step take it once.
    if (other.gameObject()->destroyPending() || !other.gameObject()->activeInHierarchy()) return;
    gm->toiletGold += 1;
    PlayEffect("Coin");
    SpawnEffectAt("VFX/VFX_ToiletGold", other.gameObject()->position());
    Recycle(other.gameObject());
  }
}

}  // namespace hh::game
