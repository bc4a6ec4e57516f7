/*
 * Builds the detached object tree of the leave-the-game question, registers its builder under
 * UIManager::pathQuitMenu and answers its two buttons. OnShow plays the shared opening; OnHide
 * plays the shared closing, which switches the object off at its end. The stay button goes through
 * Hide, the quit button straight to the engine.
 */
#include "game/ui/quit_menu.h"

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "game/ui/animated_button.h"
#include "game/ui/back_key.h"
#include "game/ui/popup_tweens.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"

namespace hh::game {

void QuitMenu::OnShow() {
  popup_tweens::Open(bg.get(), popup.get());
}

void QuitMenu::OnHide() {
  // The callback runs after this call has returned, so it holds a handle and checks it in case the
  // object is destroyed first.
  Handle<Object> self(gameObject());
  popup_tweens::Close(bg.get(), popup.get(), [self] {
    if (self) self->SetActive(false);
  });
}

void QuitMenu::PressedQuitBtn() {
  if (Engine* engine = Engine::CurrentOrNull()) engine->Quit();
}

void QuitMenu::PressedStayBtn() {
  Hide();
}

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};

std::unique_ptr<Object> BuildQuitMenu() {
  using ui::Theme;
  auto root = ui::MenuRoot("QuitMenu");
  auto* menu = root->AddComponent<QuitMenu>();
  menu->bg = ui::AddImage(ui::Stretch("bg", root.get()), Color(0, 0, 0, 0));
  Object* popup = ui::Node("popup", root.get(), kCentre, kCentre, {880, 500}, {0, 0});
  ui::AddPanel(popup);
  menu->popup = popup;
  // Two lines for the question: a translation may well need them.
  Text* title =
      ui::AddText(ui::Node("Title", popup, kCentre, kCentre, {800, 200}, {0, 90}), Tr("quit.title"), 72);
  title->wrap = true;
  Handle<QuitMenu> self(menu);
  // With centres at -190 and 190 and a width of 340, the two buttons leave a gap of 40 between
  // them.
  ui::Button(popup, "StayBtn", Tr("quit.stay"), Theme::kGreen, {340, 170}, {-190, -125}, [self] {
    if (self) self->PressedStayBtn();
  });
  ui::Button(popup, "QuitBtn", Tr("quit.leave"), Theme::kRed, {340, 170}, {190, -125}, [self] {
    if (self) self->PressedQuitBtn();
  });
  // The button is given by its object name, so this string has to match the stay button built
  // above.
  back_key::Bind(root.get(), back_key::kQuestion, "StayBtn");
  root->SetActive(false);
  return root;
}

}  // namespace

void RegisterQuitMenu() {
  Resources::Register(UIManager::pathQuitMenu, BuildQuitMenu);
}

}  // namespace hh::game
