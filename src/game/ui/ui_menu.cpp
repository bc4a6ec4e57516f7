#include "game/ui/ui_menu.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace hh::game {

void UIMenu::Start() {
  rect = GetComponent<RectTransform>();
  // With the stretched anchors of the menu templates the menu then covers its layer exactly.
  if (rect) rect->SetOffsets({0, 0}, {0, 0});
  OnStart();
}

void UIMenu::Show() {
  gameObject()->SetActive(true);
  OnShow();
}

void UIMenu::Hide() {
  if (!canCache)
    Destroy(gameObject());
  else if (!isPopup)
    gameObject()->SetActive(false);
  OnHide();
}

}  // namespace hh::game
