/*
 * Carries a rope-level character from the release of the rope to one of two endings. Move slides
 * it along the rope, DropAtGoal sends it walking and AtToilet records the win, each normally
 * started when the tween before it completes. Die breaks that chain by killing the running tween
 * and handing over to LoseGame. Both endings wait one second before a menu appears, and isDie
 * makes death a one-time event.
 */
#include "game/gameplay/rope/character_controller.h"

#include <cmath>
#include <string>

#include "engine/base/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/time/sequence.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/audio/vibration.h"
#include "game/core/game_manager.h"
#include "game/core/object_pool.h"
#include "game/gameplay/draw/hurt_stand_in.h"
#include "game/gameplay/rope/level_controller.h"
#include "game/profile/user_config.h"
#include "game/shop/catalogue_assets.h"
#include "game/shop/catalogues.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_menu.h"

namespace hh::game::RopeRescue {
namespace {

SoundManager* Sound() {
  return SoundManager::instance.get();
}

void SpawnEffectAt(const std::string& path, glm::vec3 position) {
  if (Object* effect = GameManager::Instance()->SpawnAsset(path)) effect->SetPosition(position);
}

// Resetting the slots after the skin change makes them take the new skin's attachments; otherwise
// they could keep showing the old ones. An empty skin name or an invalid rig leaves the look as it
// is.
void Wear(SkeletonAnimation* rig, const std::string& skin) {
  if (!rig || !rig->valid() || skin.empty()) return;
  rig->skeleton().SetSkin(skin);
  rig->skeleton().SetSlotsToSetupPose();
}

}  // namespace

const InfoItem& CharacterController::WornSkin() const {
  // The table of the character's type, at the profile's worn index.
  return Catalogues::Game().shopSkinAsset.WornSkin(eTypeCharacter);
}

void CharacterController::Start() {
  coll2D = GetComponent<Collider2D>();
  rb2D = GetComponent<Rigidbody2D>();
  Wear(anim.get(), WornSkin().id);
}

// Zero and negative values both kill, after the text has been updated. On a character already dead
// the number still changes, but Die returns early.
void CharacterController::SetHP(int value) {
  hp = value;
  if (TextRenderer* t = txt.get()) t->text = std::to_string(hp);
  if (hp <= 0) Die();
}

void CharacterController::Move(std::vector<glm::vec3> paths, float duration) {
  if (isDie) return;
  moving_ = true;
  if (SkeletonAnimation* a = anim.get()) a->AnimationState().SetAnimation(0, "slide", true);
  if (SoundManager* s = Sound()) s->PlaySoundMedium("Moving", true, 1);
  // The points lie on the rope while the tween moves the object's origin, so each is shifted to
  // put the hands on the line: (0, 5) becomes (-0.135, 3.484).
  for (glm::vec3& p : paths) p += kHangOffset;
  // With no points there is nothing to slide along, so the drop follows at once.
  if (paths.empty()) {
    DropAtGoal();
    return;
  }
  DOPath(gameObject(), std::move(paths), duration).SetEase(Ease::Linear).OnComplete([this] { DropAtGoal(); });
}

void CharacterController::DropAtGoal() {
  if (SoundManager* s = Sound()) s->StopSoundMedium();
  auto* level = GetComponentInParent<LevelController>();
  Object* self = gameObject();
  if (level && level->goal) self->SetPosition(level->goal->position() + glm::vec3(0, -0.8f, 0));
  if (SkeletonAnimation* a = anim.get()) a->AnimationState().SetAnimation(0, "run", true);
  Object* toilet = level ? level->toilet.get() : nullptr;
  const glm::vec3 at = self->position();
  // Without a toilet the character's own place is the target, which makes the walk zero units
  // long.
  const glm::vec3 toiletAt = toilet ? toilet->position() : at;
  if (Camera* camera = Camera::main()) {
    DOOrthoSize(camera, camera->orthographicSize / 1.88f, 1).SetEase(Ease::Linear);
    // The view centres between character and toilet: with them at x 1 and 4, the camera goes to
    // 2.5.
    DOMove(camera->gameObject(), {(at.x + toiletAt.x) / 2, (at.y + toiletAt.y) / 2 + 1.75f, -10}, 1)
        .SetEase(Ease::Linear);
  }
  self->SetLocalScale({level && level->dirLeftToilet ? -1.0f : 1.0f, 1, 1});
  if (SoundManager* s = Sound()) s->PlaySoundMedium("Walk" + std::to_string(Random::Range(1, 2)), true, 1);
  // Half a second per unit keeps the pace equal at any distance: 3 units take 1.5 seconds. Only x
  // changes, so the walk stays level.
  DOMove(self, {toiletAt.x, at.y, at.z}, std::abs(toiletAt.x - at.x) * 0.5f)
      .SetEase(Ease::Linear)
      .OnComplete([this] { AtToilet(); });
}

void CharacterController::AtToilet() {
  // With its collider off, the character can no longer set off a trap after it has won.
  if (Collider2D* c = coll2D.get()) c->SetEnabled(false);
  if (SoundManager* s = Sound()) {
    s->StopSoundMedium();
    s->PlaySound("Star3", false, 0, 1);
  }
  Vibration::Vibrate(80);
  auto* level = GetComponentInParent<LevelController>();
  if (level && level->toilet) {
    const glm::vec3 t = level->toilet->position();
    gameObject()->SetLocalPosition({t.x - 0.06f, t.y - 0.8f, 0});
  }
  if (SkeletonAnimation* a = anim.get()) a->gameObject()->SetActive(false);
  if (SkeletonAnimation* w = winAnim.get()) {
    w->gameObject()->SetActive(true);
    Wear(w, WornSkin().idWin);
    w->AnimationState().SetAnimation(0, "win", true);
  }
  atToilet_ = true;
  UserConfig& config = UserConfig::Instance();
  // Progress moves on before the wait, so it does not depend on the menu being shown.
  config.SetCurLevelRopeRescue(config.CurLevelRopeRescue() + 1);
  StartSequence(this).Wait(1).Then([] {
    UIManager* ui = UIManager::instance();
    if (!ui) return;
    if (UIMenu* ingame = ui->ingameMenu.get()) ingame->gameObject()->SetActive(false);
    ui->ShowWinMenu();
  });
}

void CharacterController::Die() {
  if (isDie) return;
  Vibration::Vibrate(80);
  if (SoundManager* s = Sound())
    s->PlaySound("Getting Hit Funny" + std::to_string(Random::Range(1, 2)), false, 0, 1);
  if (Collider2D* c = coll2D.get()) c->SetEnabled(false);
  // A tween killed without completing does not run its OnComplete, so a dead character cannot go
  // on to drop or win.
  DOTween::Kill(gameObject(), false);
  isDie = true;
  if (TextRenderer* t = txt.get()) t->gameObject()->SetActive(false);
  if (SoundManager* s = Sound()) s->StopSoundMedium();
  LoseGame();
  SpawnEffectAt("VFX/VFX_Trap", gameObject()->position());
  ShowHurt(anim.get(), glm::vec3(0), kHurtSeconds);
  if (SkeletonAnimation* a = anim.get()) a->gameObject()->SetActive(false);
}

void CharacterController::LoseGame() {
  // The callback captures nothing, so it does not reach back into this character once the level is
  // recycled. The wait also outlasts the half-second shake set by kHurtSeconds.
  StartSequence(this).Wait(1).Then([] {
    GameManager::Instance()->RecycleLevel();
    if (UIManager* ui = UIManager::instance()) ui->ShowLoseMenu();
  });
}

void CharacterController::OnTriggerEnter2D(Collider2D& other) {
  if (other.CompareTag("Trap")) {
    if (isDie) return;
    DOTween::Kill(gameObject(), false);
    Die();
  } else if (other.CompareTag("ToiletGold")) {
    GameManager::Instance()->toiletGold += 1;
    if (SoundManager* s = Sound()) s->PlaySound("Coin", false, 0, 1);
    SpawnEffectAt("VFX/VFX_ToiletGold", other.gameObject()->position());
    Recycle(other.gameObject());
  }
}

}  // namespace hh::game::RopeRescue
