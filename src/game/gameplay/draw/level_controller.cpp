/*
 * Takes a drawing level from its first line to the win or lose menu, driven by three bus events.
 * Awake subscribes and collects the characters; after that each finished line asks whether all of
 * them have one, and the last such line sets everybody walking. Arrivals and failures then come in
 * as the same event with a bool, and endGame latches the first verdict so that later events cannot
 * change it.
 */
#include "game/gameplay/draw/level_controller.h"

#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/events/event_bus.h"
#include "engine/scene/object.h"
#include "engine/time/sequence.h"
#include "engine/time/time.h"
#include "game/audio/sound_manager.h"
#include "game/core/camera_resize.h"
#include "game/core/event_variables.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/character_controller.h"
#include "game/gameplay/draw/hand_tutorial.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/ui_manager.h"

namespace hh::game {

void LevelController::Awake() {
  CameraResize::Instance()->ResetOrthor();
  Listen();
  characterControllers.clear();
  for (CharacterController* c : gameObject()->GetComponentsInChildren<CharacterController>())
    characterControllers.push_back(c);
}

void LevelController::Start() {
  // Once the game manager knows which level this is.
  HandTutorial::ShowFor(gameObject(), hintObj.get());
}

void LevelController::Listen() {
  // Registered once; the bus forgets them with this component.
  EventBus::AddListener(this, EventVariables::EndDraw, [this] { EndDraw(); });
  EventBus::AddListener(this, EventVariables::EndGame, [this] { EndGame(); });
  EventBus::AddListener(this, EventVariables::StartDraw, [this] { StartDraw(); });
}

void LevelController::EndGame() {
  OnEndGame(EventBus::GetBool(EventVariables::EndGame));
}

void LevelController::ActiveHint(bool active) {
  if (hintObj) hintObj->SetActive(active);
}

void LevelController::RefreshBrush() {
  for (auto& c : characterControllers)
    if (c) c->RefreshBrush();
}

// A handle that has gone dead counts as not found, so the total falls short and the walk does not
// start. With no characters at all, 0 equals 0 and the answer is true.
bool LevelController::CheckCharacterFindedToilet() const {
  size_t found = 0;
  for (auto& c : characterControllers) found += c && c->FindedToilet() ? 1 : 0;
  return found == characterControllers.size();
}

void LevelController::CharacterRun() {
  Debug::Log("Character Run");
  walking_ = true;
  for (auto& c : characterControllers)
    if (c) c->Run();
}

void LevelController::StartDraw() {
  if (hintObj) hintObj->SetActive(false);
}

void LevelController::EndDraw() {
  if (!CheckCharacterFindedToilet()) return;
  GameManager* gm = GameManager::Instance();
  gm->canControlUI = false;
  gm->canControl = false;
  CharacterRun();
  if (SoundManager* sound = SoundManager::instance.get())
    sound->PlaySoundMedium("Walk" + std::to_string(Random::Range(1, 2)), true);
}

// One failure ends the level, while a win needs one arrival per character. With three characters
// the first two arrivals only raise countEnd and return; the third goes on, unless a failure has
// set endGame in between.
void LevelController::OnEndGame(bool arrived) {
  GameManager* gm = GameManager::Instance();
  UserConfig& config = UserConfig::Instance();
  const float played = Time::time() - gm->timeStart;
  if (arrived) {
    ++countEnd;
    if (endGame || countEnd != int(characterControllers.size())) return;
    // The drawing counter is what gets logged, whatever the mode.
    ZorvBridge::LogLevelCompleteWithParameter(config.CurLevel(), played);
    // Pet mode is tested first, so it wins over whatever gm->mode holds. Progress moves only on a
    // win.
    if (gm->petModeOn) {
      gm->petModData.currentLevelId += 1;
      gm->petModData.Save();
    } else if (gm->mode == Mode::DrawPee)
      config.SetCurLevel(config.CurLevel() + 1);
    else if (gm->mode == Mode::Bonus)
      config.SetCurLevelBonus(config.CurLevelBonus() + 1);
  } else {
    if (endGame) return;
    ZorvBridge::LogLevelFailWithParameter(config.CurLevel(), played);
  }
  if (SoundManager* sound = SoundManager::instance.get()) sound->StopSoundMedium();
  endGame = true;
  won_ = arrived;
  // The verdict is captured by value because the step runs a second after this function has
  // returned.
  StartSequence(this).Wait(1).Then([win = arrived] {
    // Destroying waits for the end of the step, so the menu call still runs.
    GameManager::Instance()->RecycleLevel();
    if (win)
      UIManager::Instance()->ShowWinMenu();
    else
      UIManager::Instance()->ShowLoseMenu();
  });
}

}  // namespace hh::game
