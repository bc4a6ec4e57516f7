/*
 * Turns three key presses into interface and level actions, polled once per Update. The keys are
 * tested separately, so several pressed in one frame all act.
 */
#include "game/services/hide_ui4_video.h"

#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/ingame_menu.h"

namespace hh::game {

void HideUI4Video::Update() {
  if (Input::GetKeyDown(KeyCode::H)) _uionoff();
  if (Input::GetKeyDown(KeyCode::D)) _next();
  if (Input::GetKeyDown(KeyCode::A)) _prev();
}

void HideUI4Video::_uionoff() {
  hidden = !hidden;
  // Each group gets its alpha from the one flag, so groups that had drifted apart agree again
  // after a press.
  for (auto& group : canvasGroups)
    if (CanvasGroup* g = group.get()) g->alpha = hidden ? 0.0f : 1.0f;
}

void HideUI4Video::_next() {
  if (IngameMenu* menu = ingameMenu.get()) menu->PressedSkipBtn();
}

void HideUI4Video::_prev() {
  if (IngameMenu* menu = ingameMenu.get()) menu->BackLevel();
}

}  // namespace hh::game
