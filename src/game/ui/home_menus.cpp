#include "game/ui/home_menus.h"

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "game/shop/shop_menus.h"
#include "game/ui/animated_button.h"
#include "game/ui/back_key.h"
#include "game/ui/ingame_menu.h"
#include "game/ui/level_menu.h"
#include "game/ui/level_ui.h"
#include "game/ui/main_menu.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"

namespace hh::game {
namespace {

using ui::Theme;

// Anchors are fractions of the parent with y running upwards, so {0, 1} is the top left corner.
// Offsets from a top anchor are therefore negative when they point into the screen.
constexpr glm::vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
constexpr glm::vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
constexpr glm::vec2 kLeft{0, 0.5f}, kRight{1, 0.5f};
// The hint and skip buttons stand clear of the advert banner along the bottom (120 units tall).
constexpr float kBottomRowY = 230;

// A rounded panel carrying one line of text.
Text* LabelPanel(Object* parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                 glm::vec2 size, glm::vec2 pos, float fontSize, Color panel = Theme::kPanel) {
  Object* o = ui::Node(name, parent, anchor, anchor, size, pos);
  // The corner radius follows the height: a panel 130 units tall gets 52, and its text is inset by
  // 39 at either end.
  Image* img = ui::AddImage(o, panel, {}, size.y * 0.4f);
  img->outlineColor = {Theme::kPanelEdge.r, Theme::kPanelEdge.g, Theme::kPanelEdge.b, 1};
  img->outlineWidth = 6;
  img->raycastTarget = false;
  Object* label = ui::Stretch("Text", o);
  // Clear of the rounded ends.
  label->GetComponent<RectTransform>()->SetOffsets({size.y * 0.3f, 0}, {-size.y * 0.3f, 0});
  return ui::AddText(label, text, fontSize);
}

// A small round video badge on the corner of a paid button.
void VideoBadge(AnimatedButton* button) {
  // Attached to the face and not to the button's root, so the badge follows any scaling or
  // movement of the face.
  Object* face = button->tf.get();
  Object* badge = ui::Node("Video", face, kTopRight, kTopRight, {72, 72}, {-6, -6});
  // A radius of half the 72-unit side makes a circle. The badge takes no touches, so it does not
  // intercept presses meant for the button.
  ui::AddImage(badge, Theme::kRed, {}, 36)->raycastTarget = false;
  Object* glyph = ui::Node("Icon", badge, kCentre, kCentre, {46, 46}, {0, 0});
  ui::AddImage(glyph, Color::White(), "UI/IconVideo")->raycastTarget = false;
}

std::unique_ptr<Object> BuildIngameMenu() {
  auto root = ui::MenuRoot("IngameMenu");
  auto* menu = root->AddComponent<IngameMenu>();
  menu->isPopup = false;

  // The level label sits outside the controls and toggles them, for clean screen captures.
  // The top row sits below the coin counter, which keeps the top right corner on every screen.
  Object* label = ui::Node("ActiveUI", root.get(), kTop, kTop, {420, 130}, {0, -215});
  // Invisible but touchable: this image is the label's touch area, since the panel drawn over it
  // takes no touches.
  ui::AddImage(label, Color::Clear())->raycastTarget = true;
  Object* face = ui::Stretch("Face", label);
  // The "1" is a placeholder; IngameMenu::OnShow writes the real number.
  Text* text = LabelPanel(face, "LevelTxt", StringTable::Format("ingame.level", {"1"}), kCentre, {420, 130},
                          {0, 0}, 64);
  auto* toggle = label->AddComponent<AnimatedButton>();
  toggle->tf = face;
  // The button lives in the same tree as the menu, so the plain pointer stays valid for as long as
  // the button does. The other press handlers here rely on the same thing.
  toggle->onClick.AddListener([menu] { menu->PressedActiveUI(); });
  menu->levelTxt = text;

  Object* controls = ui::Stretch("ui", root.get());
  menu->ui = controls;
  ui::IconButton(
      controls, "BackBtn", "UI/IconHome", Theme::kBlue, 150, {120, -215}, [menu] { menu->PressedBackBtn(); },
      kTopLeft);
  ui::IconButton(
      controls, "ReplayBtn", "UI/IconReplay", Theme::kOrange, 150, {-120, -215},
      [menu] { menu->PressedReplayBtn(); }, kTopRight);
  VideoBadge(ui::IconButton(
      controls, "HintBtn", "UI/IconHint", Theme::kGold, 190, {150, kBottomRowY},
      [menu] { menu->PressedHintBtn(); }, kBottomLeft));
  VideoBadge(ui::IconButton(
      controls, "SkipBtn", "UI/IconSkip", Theme::kGreen, 190, {-150, kBottomRowY},
      [menu] { menu->PressedSkipBtn(); }, kBottomRight));
  // Left switched off until something shows it; BuildMainMenu has no such line.
  root->SetActive(false);
  // The back key is tied to the button by its node name, so renaming BackBtn above means changing
  // it here too.
  back_key::Bind(root.get(), back_key::kHome, "BackBtn");
  return root;
}

// A mode button with its lock mark and the notice that explains the lock.
AnimatedButton* ModeButton(Object* parent, const std::string& name, const std::string& label, Color color,
                           glm::vec2 pos, std::function<void()> onClick, Handle<Object>* lock,
                           Handle<Object>* notice, const std::string& noticeText) {
  AnimatedButton* b = ui::Button(parent, name, label, color, {430, 160}, pos, std::move(onClick), kBottom);
  // Both lock and notice are optional outputs. A null pointer leaves that part out, as the drawing
  // mode button does. The mark is built visible and the notice hidden, and the menu receives
  // handles to both.
  if (lock) {
    Object* mark = ui::Node("Lock", b->tf.get(), kTopRight, kTopRight, {86, 86}, {-4, -4});
    ui::AddImage(mark, Theme::kInk, {}, 43)->raycastTarget = false;
    Object* glyph = ui::Node("Icon", mark, kCentre, kCentre, {54, 54}, {0, 0});
    ui::AddImage(glyph, Color::White(), "UI/IconLock")->raycastTarget = false;
    *lock = mark;
  }
  if (notice) {
    // The notice hangs on the screen, centred, and not on the button. Buttons at a height of 330
    // put it at 160, so the rope and pet notices share one place.
    Text* t = LabelPanel(parent, name + "Notice", noticeText, kBottom, {760, 110}, {0, pos.y - 170}, 46,
                         Theme::kGold);
    // LabelPanel returns the text inside the panel. Its parent is the panel itself, which has to
    // be switched so that the background goes with the words.
    Object* o = t->gameObject()->parent();
    o->SetActive(false);
    *notice = o;
  }
  return b;
}

// Simple scenery for each mode, behind the character preview.
Object* ModeScenery(Object* parent, const std::string& name, Color ground, const std::string& icon) {
  Object* o = ui::Node(name, parent, kCentre, kCentre, {640, 640}, {0, 120});
  // Half the 640-unit side as radius turns the square into a disc.
  ui::AddImage(o, {ground.r, ground.g, ground.b, 0.9f}, {}, 320)->raycastTarget = false;
  Object* glyph = ui::Node("Icon", o, kCentre, kCentre, {360, 360}, {0, 0});
  ui::AddImage(glyph, {1, 1, 1, 0.85f}, icon)->raycastTarget = false;
  return o;
}

// The male rig idling; the menu dresses it in the skin in use.
SkeletonGraphic* MalePreview(Object* o) {
  auto* preview = o->AddComponent<SkeletonGraphic>();
  // The "male" asset has to contain both the "idle" animation and the "skin0" skin named below.
  preview->skeletonDataAsset = SkeletonDataAsset::Get("male");
  preview->startingAnimation = "idle";
  preview->initialSkinName = "skin0";
  preview->unitsPerRigUnit = 250;  // about 400 canvas units tall, standing in front of the house
  return preview;
}

std::unique_ptr<Object> BuildMainMenu() {
  auto root = ui::MenuRoot("MainMenu");
  auto* menu = root->AddComponent<MainMenu>();
  menu->isPopup = false;

  // Made before the other parts so that they lie over it. It accepts touches, so a press that
  // misses the buttons ends here and does not reach anything beneath the menu.
  Object* background = ui::Stretch("Background", root.get());
  ui::AddImage(background, Color::Hex(0x9ADCF7))->raycastTarget = true;

  Object* title = ui::Node("Title", root.get(), kTop, kTop, {1000, 160}, {0, -300});
  Text* titleText = ui::AddText(title, Tr("main.title"), 124, Color::White());
  titleText->outlineColor = {Theme::kInk.r, Theme::kInk.g, Theme::kInk.b, 1};
  titleText->outlineWidth = 10;
  menu->levelTxt = LabelPanel(root.get(), "LevelTxt", StringTable::Format("main.level", {"1", "1"}), kTop,
                              {560, 120}, {0, -470}, 60);

  menu->animDrawMode = ModeScenery(root.get(), "AnimDrawMode", Theme::kGreen, "UI/IconHome");
  menu->animRopeMode = ModeScenery(root.get(), "AnimRopeMode", Theme::kOrange, "UI/IconSkip");
  // This preview is a child of the screen, while the rope one is a child of its scenery and
  // disappears along with it. Hiding AnimDrawMode alone therefore leaves this character standing.
  Object* preview = ui::Node("CharacterDraw", root.get(), kCentre, kCentre, {400, 560}, {0, -150});
  menu->characterDraw = MalePreview(preview);
  // The scenery's centre is at 120, so -270 inside it comes to -150 on the screen, the height of
  // CharacterDraw.
  Object* previewRope =
      // Where the drawing preview stands, so the mode switch swaps one for the other.
      ui::Node("CharacterRope", menu->animRopeMode.get(), kCentre, kCentre, {400, 560}, {0, -270});
  menu->characterRope = MalePreview(previewRope);

  ui::Button(
      root.get(), "PlayBtn", Tr("main.play"), Theme::kGreen, {600, 200}, {0, 560},
      [menu] { menu->PressedPlayBtn(); }, kBottom);
  // This button and the drawing mode button below occupy the same spot, so only one of them should
  // be active at a time.
  menu->btnRopeMode = ModeButton(
      root.get(), "RopeModeBtn", Tr("main.rope"), Theme::kOrange, {-250, 330},
      [menu] { menu->PressedRopeModeBtn(); }, &menu->lockRopeMode, &menu->noticeRopeMode,
      Tr("main.rope_locked"));
  menu->btnDrawMode = ModeButton(root.get(), "DrawModeBtn", Tr("main.draw"), Theme::kBlue, {-250, 330},
                                 [menu] { menu->PressedDrawModeBtn(); }, nullptr, nullptr, {});
  ModeButton(
      root.get(), "PetModeBtn", Tr("main.pets"), Theme::kRed, {250, 330},
      [menu] { menu->PressedPetModeBtn(); }, &menu->lockPetMode, &menu->noticePetMode,
      Tr("main.pets_locked"));

  ui::IconButton(
      root.get(), "SettingBtn", "UI/IconGear", Theme::kGrey, 160, {120, -130},
      [menu] { menu->PressedSettingBtn(); }, kTopLeft);
  menu->btnSkin = ui::IconButton(
      root.get(), "SkinBtn", "UI/IconShirt", Theme::kBlue, 170, {120, 160},
      [menu] { menu->PressedSkinBtn(); }, kLeft);
  menu->btnDecor = ui::IconButton(
      root.get(), "DecorBtn", "UI/IconSofa", Theme::kOrange, 170, {120, -60},
      [menu] { menu->PressedDecorBtn(); }, kLeft);
  // Sits on the face of the decor button, and its handle lets the menu switch the dot without
  // touching the button.
  Object* dot = ui::Node("NotiDecor", menu->btnDecor->tf.get(), kTopRight, kTopRight, {48, 48}, {0, 0});
  ui::AddImage(dot, Theme::kRed, {}, 24)->raycastTarget = false;
  menu->notiDecor = dot;
  ui::IconButton(
      root.get(), "LevelsBtn", "UI/Star", Theme::kGold, 170, {-120, 160},
      [menu] { menu->PressedLevelsBtn(); }, kRight);
  // The brush panel lives on the home screen and opens over it.
  Handle<Object> brushes(BuildBrushShop(root.get()));
  ui::IconButton(
      root.get(), "BrushBtn", "UI/IconBrush", Theme::kBlue, 170, {120, -280},
      [brushes] {
        // The panel is held by handle, so a press after it has been destroyed does nothing.
        if (brushes) brushes->SetActive(true);
      },
      kLeft);
  // The home screen has no back button to name, so the back key gets a handler of its own.
  back_key::Bind(root.get(), back_key::kHome, [] { UIManager::Instance()->ShowQuitMenu(); });
  return root;
}

std::unique_ptr<Object> BuildLevelUI() {
  auto root = Object::NewDetached("LevelUI");
  root->AddComponent<RectTransform>()->Set(kTop, kTop, {400, 230}, {0, 0});
  auto* entry = root->AddComponent<LevelUI>();
  ui::AddImage(root.get(), Color::Clear())->raycastTarget = true;
  Object* face = ui::Stretch("Face", root.get());
  Image* panel = ui::AddImage(face, Theme::kPanel, {}, 60);
  panel->outlineColor = {Theme::kPanelEdge.r, Theme::kPanelEdge.g, Theme::kPanelEdge.b, 1};
  panel->outlineWidth = 8;
  panel->raycastTarget = false;
  // The current level: a thick gold rim over the panel's own and a star in its corner.
  Object* current = ui::Stretch("Current", face);
  Image* rim = ui::AddImage(current, Theme::kPanel, {}, 60);  // a clear one would not be drawn at all
  rim->outlineColor = {Theme::kGold.r, Theme::kGold.g, Theme::kGold.b, 1};
  rim->outlineWidth = 16;
  rim->raycastTarget = false;
  Object* star = ui::Node("Star", current, kTopLeft, kTopLeft, {70, 70}, {50, -45});
  ui::AddImage(star, Theme::kGold, "UI/Star")->raycastTarget = false;
  current->SetActive(false);
  entry->currentObj = current;
  entry->levelTxt = ui::AddText(ui::Stretch("LevelTxt", face), "1", 96);
  Object* lock = ui::Stretch("Lock", face);
  ui::AddImage(lock, {0.3f, 0.25f, 0.2f, 0.55f}, {}, 60)->raycastTarget = false;
  // The lock sits in a corner so the dimmed number stays readable, two digits as well as one.
  Object* glyph = ui::Node("Icon", lock, kCentre, kCentre, {80, 80}, {135, -55});
  ui::AddImage(glyph, Color::White(), "UI/IconLock")->raycastTarget = false;
  entry->lockObj = lock;
  root->AddComponent<AnimatedButton>()->tf = face;
  return root;
}

std::unique_ptr<Object> BuildLevelMenu() {
  auto root = ui::MenuRoot("LevelMenu");
  auto* menu = root->AddComponent<LevelMenu>();
  menu->isPopup = false;
  menu->levelUITemplate = Resources::Load("UI/LevelUI");
  Object* background = ui::Stretch("Background", root.get());
  ui::AddImage(background, Color::Hex(0x9ADCF7))->raycastTarget = true;
  Object* title = ui::Node("Title", root.get(), kTop, kTop, {800, 140}, {0, -150});
  ui::AddText(title, Tr("levels.title"), 100, Color::White())->outlineColor = {Theme::kInk.r, Theme::kInk.g,
                                                                               Theme::kInk.b, 1};
  title->GetComponent<Text>()->outlineWidth = 8;
  ui::IconButton(
      root.get(), "BackBtn", "UI/IconHome", Theme::kBlue, 160, {120, -150},
      [menu] { menu->PressedBackBtn(); }, kTopLeft);
  menu->parentLevelUI = ui::Node("Grid", root.get(), kTop, kTop, {880, 1280}, {0, -270}, {0.5f, 1});
  // Further pages, under the grid and clear of the advert strip along the bottom.
  menu->prevBtn = ui::IconButton(
                      root.get(), "PrevBtn", "UI/IconNext", Theme::kBlue, 140, {-250, 250},
                      [menu] { menu->PressedPrevBtn(); }, kBottom)
                      ->gameObject();
  menu->prevBtn->FindDeep("Icon")->SetLocalScale({-1, 1, 1});  // the next arrow, turned back
  menu->nextBtn = ui::IconButton(
                      root.get(), "NextBtn", "UI/IconNext", Theme::kBlue, 140, {250, 250},
                      [menu] { menu->PressedNextBtn(); }, kBottom)
                      ->gameObject();
  menu->pageTxt = LabelPanel(root.get(), "PageTxt", "1/1", kBottom, {260, 110}, {0, 250}, 56);
  root->SetActive(false);
  back_key::Bind(root.get(), back_key::kScreen, "BackBtn");
  return root;
}

}  // namespace

void RegisterHomeMenus() {
  // BuildLevelMenu loads the entry by this path, so the two must change together.
  Resources::Register("UI/LevelUI", BuildLevelUI);
  Resources::Register("UI/IngameMenu", BuildIngameMenu);
  Resources::Register("UI/MainMenu", BuildMainMenu);
  Resources::Register("UI/LevelMenu", BuildLevelMenu);
}

}  // namespace hh::game
