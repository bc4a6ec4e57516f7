#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Object;
}

namespace hh::game {

class CharacterController;

// How arrival is shown: at a toilet the character is replaced by its win effect.
enum class eTypeGoal { Door = 0, Toilet = 1 };

// The referee of a drawing level (drawing, bonus and pet levels): hides the hint when a line
// starts, sends every character walking once all have a line, and decides win or loss.
class LevelController : public Component {
 public:
  game::eTypeGoal eTypeGoal = game::eTypeGoal::Toilet;
  std::vector<Handle<CharacterController>> characterControllers;
  Handle<Object> hintObj;
  int countEnd = 0;
  bool endGame = false;

  void ActiveHint(bool active);
  void RefreshBrush();
  bool CheckCharacterFindedToilet() const;
  void CharacterRun();

  // Event listeners.
  void StartDraw();
  void EndDraw();
  void EndGame();

  void Awake() override;
  void Start() override;

  // True from the moment every character set off.
  bool walking() const { return walking_; }
  // Once endGame is set: whether the level was won.
  bool won() const { return won_; }

 private:
  void Listen();
  void OnEndGame(bool arrived);

  bool walking_ = false;
  bool won_ = false;
};

}  // namespace hh::game
