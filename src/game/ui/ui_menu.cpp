#include "game/ui/ui_menu.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/trace/trace.h"
#include "engine/ui/rect_transform.h"

namespace hh::game {

void UIMenu::Start() {
  rect = GetComponent<RectTransform>();
  // With the stretched anchors of the menu templates the menu then covers its layer exactly.
  if (rect) rect->SetOffsets({0, 0}, {0, 0});
  OnStart();
}

namespace {
void TraceMenu(const std::string& name, const char* op) {
  if (trace::Enabled()) trace::Emit({{"type", "menu"}, {"name", name}, {"op", op}});
}
}  // namespace

void UIMenu::Show() {
  TraceMenu(gameObject()->name(), "show");
  gameObject()->SetActive(true);
  OnShow();
}

void UIMenu::OnEnable() {
  visible_ = true;
}

// A menu leaves the screen in several ways (its Hide, its own closing animation, a parent
// switched off, a destroy); the trace says so whichever it was.
void UIMenu::OnDisable() {
  if (!visible_) return;
  visible_ = false;
  TraceMenu(gameObject()->name(), "hide");
}

void UIMenu::Hide() {
  if (!canCache)
    Destroy(gameObject());
  else if (!isPopup)
    gameObject()->SetActive(false);
  OnHide();
}

}  // namespace hh::game
