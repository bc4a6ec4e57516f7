/*
 * Builds the game's popups and result cards from shared pieces and registers a builder for each
 * under its resource path. Most builders follow one pattern: make a root, add the menu component,
 * hand it the parts it will animate or switch, wire the buttons, bind the back key and return the
 * tree to the caller, who then owns it. The small helpers at the top place things around the
 * centre of their parent. Button callbacks hold handles instead of raw pointers, so a press after
 * the menu is gone does nothing.
 */
#include "game/ui/popup_menus.h"

#include <string>

#include "engine/render/picture.h"
#include "engine/render/picture_registry.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "game/ui/ads_unavailable_pop_up.h"
#include "game/ui/animated_button.h"
#include "game/ui/back_key.h"
#include "game/ui/bonus_menu.h"
#include "game/ui/build_show_menu.h"
#include "game/ui/popup.h"
#include "game/ui/rate_menu.h"
#include "game/ui/setting_menu.h"
#include "game/ui/transition_mode_menu.h"
#include "game/ui/try_skin_menu.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"

namespace hh::game {
namespace {

using ui::Theme;
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// The dark veil behind a popup; it also keeps touches off whatever lies under it.
Image* Veil(Object* root, Color color = Color(0, 0, 0, 0)) {
  // The default colour has zero alpha, so the veil starts invisible. Builders that store it in the
  // menu's bg leave its darkening to the menu; the others pass a shade that shows at once.
  return ui::AddImage(ui::Stretch("bg", root), color);
}

Object* Panel(Object* root, const std::string& name, glm::vec2 size, glm::vec2 pos = {0, 0}) {
  Object* panel = ui::Node(name, root, kCentre, kCentre, size, pos);
  ui::AddPanel(panel);
  return panel;
}

Text* Label(Object* parent, const std::string& name, const std::string& text, float size, glm::vec2 pos,
            float width = 820, Color color = Theme::kInk) {
  // The box is one line high with some slack: a size of 50 gives a height of 70. Longer text
  // belongs in WrappedLabel.
  return ui::AddText(ui::Node(name, parent, kCentre, kCentre, {width, size * 1.4f}, pos), text, size, color);
}

// A message that breaks into up to `lines` lines, centred on `pos`.
Text* WrappedLabel(Object* parent, const std::string& name, const std::string& text, float size,
                   glm::vec2 pos, int lines, float width = 820) {
  // The height grows with the number of lines: a size of 50 and 2 lines give 130. The box is
  // centred on its position, so more lines extend it both upwards and downwards.
  Text* t = ui::AddText(ui::Node(name, parent, kCentre, kCentre, {width, size * 1.3f * float(lines)}, pos),
                        text, size, Theme::kInk);
  t->wrap = true;
  return t;
}

// A picture on a round coloured badge.
Object* Badge(Object* parent, const std::string& name, const std::string& icon, Color color, float diameter,
              glm::vec2 pos) {
  Object* o = ui::Node(name, parent, kCentre, kCentre, {diameter, diameter}, pos);
  // A corner radius of half the diameter turns the square into a circle: 320 across gives a radius
  // of 160, and the picture inside is 192 wide. Neither image takes touches, so a badge can lie on
  // a button without blocking it.
  ui::AddImage(o, color, {}, diameter * 0.5f)->raycastTarget = false;
  Object* glyph = ui::Node("Icon", o, kCentre, kCentre, glm::vec2(diameter * 0.6f), {0, 0});
  ui::AddImage(glyph, Color::White(), icon)->raycastTarget = false;
  return o;
}

template <class T>
Handle<T> Bind(T* menu) {
  // Deduces the menu's type, so that builders need not repeat it in the call.
  return Handle<T>(menu);
}

std::unique_ptr<Object> BuildTransitionModeMenu() {
  auto root = ui::MenuRoot("TransitionModeMenu");
  auto* menu = root->AddComponent<TransitionModeMenu>();
  menu->isPopup = false;
  menu->bg = Veil(root.get());
  Object* popup = Panel(root.get(), "popup", {920, 1180});
  menu->popup = popup;
  Label(popup, "Title", Tr("done.title"), 96, {0, 470});
  Label(popup, "Text", Tr("done.text"), 48, {0, 370});
  // Both icons share one spot, and so do the two play buttons below. The menu gets handles to all
  // four so that it can show the pair for one mode and hide the other.
  menu->iconDrawMode = Badge(popup, "iconDrawMode", "UI/IconBrush", Theme::kBlue, 320, {0, 120});
  menu->iconRopeMode = Badge(popup, "iconRopeMode", "UI/IconRope", Theme::kOrange, 320, {0, 120});
  Handle<TransitionModeMenu> self = Bind(menu);
  // One callback serves both play buttons; PressedPlayBtn gets no argument telling which of them
  // was pressed.
  auto play = [self] {
    if (self) self->PressedPlayBtn();
  };
  menu->btnDrawMode =
      ui::Button(popup, "btnDrawMode", "Play Drawing", Theme::kGreen, {720, 180}, {0, -180}, play);
  menu->btnRopeMode =
      ui::Button(popup, "btnRopeMode", "Play Rope Rescue", Theme::kGreen, {800, 180}, {0, -180}, play);
  ui::Button(popup, "HomeBtn", Tr("button.home"), Theme::kBlue, {560, 170}, {0, -420}, [self] {
    if (self) self->PressedHomeBtn();
  });
  // Back does the same as the home button, which is found by the name given here. Renaming the
  // button means changing this string too.
  back_key::Bind(root.get(), back_key::kResult, "HomeBtn");
  return root;
}

std::unique_ptr<Object> BuildBonusMenu() {
  auto root = ui::MenuRoot("BonusMenu");
  auto* menu = root->AddComponent<BonusMenu>();
  Veil(root.get(), Theme::kShade);
  Object* content = Panel(root.get(), "content", {900, 1060}, {0, 80});
  menu->content = content;
  Text* titleText = Label(content, "title", Tr("bonus.title"), 104, {0, 400}, 820, Theme::kOrange);
  auto* titleRect = titleText->GetComponent<RectTransform>();
  // Label made the box 104 * 1.4 = 145.6 high. It grows to 270.4 here while the width stays as it
  // was.
  titleRect->SetSizeDelta({titleRect->sizeDelta().x, 104 * 2.6f});  // room for a second line
  Object* title = titleText->gameObject();
  title->GetComponent<Text>()->outlineColor = {1, 1, 1, 1};
  title->GetComponent<Text>()->outlineWidth = 4;
  menu->title = title;
  Badge(content, "Gift", "UI/Star", Theme::kGold, 320, {0, 150});
  WrappedLabel(content, "Text", Tr("bonus.text"), 50, {0, -122}, 2);
  Handle<BonusMenu> self = Bind(menu);
  // The buttons hang from the root, so scaling the content card leaves them alone. The card spans
  // y -450 to 610: play at -280 lies over its lower part, and the refusal at -620 stands below it.
  menu->playBtn =
      ui::Button(root.get(), "PlayBonus", Tr("button.play"), Theme::kGreen, {600, 190}, {0, -280}, [self] {
        if (self) self->PressedPlayBonus();
      });
  ui::LeadingBadge(menu->playBtn.get(), "Video", "UI/IconVideo", Theme::kOrange, 120);
  menu->skipBtn =
      ui::Button(root.get(), "MissIt", Tr("button.no_thanks"), Theme::kGrey, {460, 150}, {0, -620}, [self] {
        if (self) self->PressedMissIt();
      });
  // Back counts as the refusal, so leaving this way never starts the bonus level.
  back_key::Bind(root.get(), back_key::kPopup, "MissIt");
  return root;
}

// The reward skin's preview: the character's rig standing on a round backdrop; a shirt stands
// in when the rig is missing.
Handle<SkeletonGraphic> Preview(Object* root, const std::string& name, const std::string& rig, Color color) {
  Object* o = ui::Node(name, root, kCentre, kCentre, {520, 520}, {0, -60});
  auto* graphic = o->AddComponent<SkeletonGraphic>();
  // The rig may be missing. The graphic is still created and returned, so the menu's handle is
  // filled in both cases, and the badge then gives the player something to see.
  graphic->skeletonDataAsset = SkeletonDataAsset::Get(rig);
  graphic->initialSkinName = "skin0";  // the catalogue's skin replaces it on every show
  graphic->startingAnimation = "idle";
  graphic->unitsPerRigUnit = 290;
  if (!graphic->skeletonDataAsset) Badge(o, "Placeholder", "UI/IconShirt", color, 300, {0, 240});
  return Handle<SkeletonGraphic>(graphic);
}

std::unique_ptr<Object> BuildTrySkinMenu() {
  auto root = ui::MenuRoot("TrySkinMenu");
  auto* menu = root->AddComponent<TrySkinMenu>();
  // The base Hide makes it disappear, so it must not be a cached popup.
  menu->isPopup = false;
  // White with zero alpha, unlike the black of the other veils: a fade that changes only the alpha
  // brightens the screen instead of darkening it.
  menu->bg = Veil(root.get(), Color(1, 1, 1, 0));
  Label(root.get(), "Title", Tr("tryskin.title"), 120, {0, 640}, 900, Theme::kOrange)->outlineColor = {1, 1,
                                                                                                       1, 1};
  Label(root.get(), "Text", Tr("tryskin.text"), 56, {0, 520});
  // A radius of 280 on a 560 square makes the round backdrop. It is added before the previews so
  // that they stand in front of it.
  ui::AddImage(ui::Node("Backdrop", root.get(), kCentre, kCentre, {560, 560}, {0, 180}), Color::Hex(0xFFE9B8),
               {}, 280)
      ->raycastTarget = false;
  // The two previews share one position over the backdrop, so they are meant to be seen one at a
  // time.
  menu->maleAnim = Preview(root.get(), "maleAnim", "male", Theme::kBlue);
  menu->femaleAnim = Preview(root.get(), "femaleAnim", "female", Color::Hex(0xF27BB0));
  Handle<TrySkinMenu> self = Bind(menu);
  AnimatedButton* take =
      ui::Button(root.get(), "TrySkin", Tr("tryskin.get"), Theme::kGreen, {620, 190}, {0, -300}, [self] {
        if (self) self->PressedTrySkin();
      });
  ui::LeadingBadge(take, "Video", "UI/IconVideo", Theme::kOrange, 120);
  menu->btnSkip =
      ui::Button(root.get(), "btnSkip", Tr("button.no_thanks"), Theme::kGrey, {460, 150}, {0, -560}, [self] {
        if (self) self->PressedLoseIt();
      });
  back_key::Bind(root.get(), back_key::kPopup, "btnSkip");
  return root;
}

std::unique_ptr<Object> BuildBuildShowMenu() {
  auto root = ui::MenuRoot("BuildShowMenu");
  auto* menu = root->AddComponent<BuildShowMenu>();
  menu->bg = Veil(root.get());
  Object* popup = Panel(root.get(), "popup", {900, 1040});
  menu->popup = popup;
  // The 620 width ends at x 310, short of the close button, whose left edge is at 400 - 70 = 330.
  // A long translation may shrink to half size, 42, to fit into it.
  Label(popup, "Title", Tr("build.title"), 84, {0, 380}, 620)->minFontSize = 84 * 0.5f;
  Badge(popup, "Sofa", "UI/IconSofa", Theme::kOrange, 320, {0, 120});
  WrappedLabel(popup, "Text", Tr("build.text"), 50, {0, -142}, 2);
  Handle<BuildShowMenu> self = Bind(menu);
  ui::Button(popup, "BuildBtn", Tr("button.build"), Theme::kGreen, {560, 180}, {0, -360}, [self] {
    if (self) self->PressedBuildBtn();
  });
  ui::IconButton(popup, "CloseBtn", "UI/IconClose", Theme::kRed, 140, {400, 470}, [self] {
    if (self) self->Hide();
  });
  back_key::Bind(root.get(), back_key::kPopup, "CloseBtn");
  return root;
}

// A whole-row switch: its icon, its name, and the on and off pictures of its state.
void SwitchRow(Object* popup, const std::string& name, const std::string& label, const std::string& icon,
               float y, Handle<Object>& on, Handle<Object>& off, std::function<void()> pressed) {
  Object* row = ui::Node(name, popup, kCentre, kCentre, {780, 180}, {0, y});
  // The clear image makes the whole row one touch target. The pictures and pills on the face
  // ignore touches, so pressing a pill works like pressing the row.
  ui::AddImage(row, Color::Clear())->raycastTarget = true;
  Object* face = ui::Stretch("Face", row);
  ui::AddImage(face, Color::Hex(0xF6E6C8), {}, 56)->raycastTarget = false;
  Badge(face, "Icon", icon, Theme::kBlue, 140, {-290, 0});
  // The text spans x -190 to 130. That keeps it between the icon, which ends at -220, and the
  // pill, which starts at 155.
  Text* text = Label(face, "Label", label, 60, {-30, 0}, 320);
  text->alignment = Text::Align::Left;
  // Both pills are built at the same spot, one for each state. The row does not choose between
  // them: the menu does that through the two handles.
  auto pill = [face](const std::string& pillName, const std::string& word, Color color) {
    Object* p = ui::Node(pillName, face, kCentre, kCentre, {200, 100}, {255, 0});
    ui::AddImage(p, color, {}, 50)->raycastTarget = false;
    ui::AddText(ui::Stretch("Label", p), word, 50, Color::White());
    return p;
  };
  // The row's name must end in a three-letter suffix, which is cut off here: "MusicBtn" gives
  // "onMusic" and "offMusic". The handles are references to the menu's own fields, so assigning
  // them fills the menu directly.
  on = pill("on" + name.substr(0, name.size() - 3), Tr("settings.on"), Theme::kGreen);
  off = pill("off" + name.substr(0, name.size() - 3), Tr("settings.off"), Theme::kGrey);
  auto* button = row->AddComponent<AnimatedButton>();
  button->tf = face;
  button->onClick.AddListener(std::move(pressed));
}

std::unique_ptr<Object> BuildSettingMenu() {
  auto root = ui::MenuRoot("SettingMenu");
  auto* menu = root->AddComponent<SettingMenu>();
  menu->bg = Veil(root.get());
  // Taller than the three switches need, for "Report a problem" under them.
  Object* popup = Panel(root.get(), "popup", {920, 1120}, {0, -70});
  menu->popup = popup;
  // Clear of the close button in the corner.
  Label(popup, "Title", Tr("settings.title"), 96, {0, 420}, 620);
  Handle<SettingMenu> self = Bind(menu);
  // Rows are 180 high and 210 apart, which leaves 30 between them.
  SwitchRow(popup, "MusicBtn", Tr("settings.music"), "UI/IconMusic", 210, menu->onMusic, menu->offMusic,
            [self] {
              if (self) self->PressedMusicBtn();
            });
  SwitchRow(popup, "SoundBtn", Tr("settings.sound"), "UI/IconSound", 0, menu->onSound, menu->offSound,
            [self] {
              if (self) self->PressedSoundBtn();
            });
  SwitchRow(popup, "VibrateBtn", Tr("settings.vibrate"), "UI/IconVibrate", -210, menu->onVibrate,
            menu->offVibrate, [self] {
              if (self) self->PressedVibrateBtn();
            });
  AnimatedButton* report = ui::Button(popup, "ReportBtn", Tr("settings.report"), Theme::kBlue, {640, 130}, {0, -410}, [self] {
    if (self) self->PressedReportBtn();
  });
  // The path relies on the child names that ui::Button gives its parts. If nothing is found there,
  // reportLabel stays empty.
  if (Object* label = report->gameObject()->Find("Face/Label")) menu->reportLabel = label->GetComponent<Text>();
  ui::IconButton(popup, "BackBtn", "UI/IconClose", Theme::kRed, 140, {410, 510}, [self] {
    if (self) self->PressedBackBtn();
  });
  back_key::Bind(root.get(), back_key::kPopup, "BackBtn");
  return root;
}

std::unique_ptr<Object> BuildRateMenu() {
  auto root = ui::MenuRoot("RateMenu");
  auto* menu = root->AddComponent<RateMenu>();
  menu->bg = Veil(root.get());
  Object* popup = Panel(root.get(), "popup", {960, 940});
  menu->popup = popup;
  Label(popup, "Title", Tr("rate.title"), 80, {0, 340});
  Label(popup, "Text", Tr("rate.text"), 50, {0, 240});
  Handle<RateMenu> self = Bind(menu);
  // Five stars stand around the centre: (i - 2) * 168 gives x -336, -168, 0, 168 and 336. Each is
  // 160 wide, so 8 is left between neighbours.
  for (int i = 0; i < 5; ++i) {
    const std::string name = "StarBtn" + std::to_string(i + 1);
    Object* slot = ui::Node(name, popup, kCentre, kCentre, {160, 160}, {float(i - 2) * 168.0f, 40});
    ui::AddImage(slot, Color::Clear())->raycastTarget = true;
    Object* face = ui::Stretch("Face", slot);
    ui::AddImage(face, Color::White(), "UI/StarEmpty")->raycastTarget = false;
    // The lit star covers the empty one completely, so switching it off reveals the outline. The
    // handles go into the list from left to right, and stars[0] belongs to StarBtn1.
    Object* lit = ui::Stretch("Star", face);
    ui::AddImage(lit, Color::White(), "UI/Star")->raycastTarget = false;
    menu->stars.emplace_back(lit);
    auto* button = slot->AddComponent<AnimatedButton>();
    button->tf = face;
    // The count is copied into the callback and starts at 1: the third star has index 2 and
    // reports 3.
    button->onClick.AddListener([self, count = i + 1] {
      if (self) self->PressedStarBtn(count);
    });
  }
  ui::Button(popup, "RateBtn", Tr("button.rate"), Theme::kGreen, {560, 180}, {0, -250}, [self] {
    if (self) self->PressedRateBtn();
  });
  // The rate card has no close control; back puts it away as a later answer would.
  back_key::Bind(root.get(), back_key::kPopup, [self] {
    if (self) self->Hide();
  });
  return root;
}

// A short notice with one button that closes it, over whatever asked for it.
template <class Notice>
std::unique_ptr<Object> BuildNoticePopUp(const char* name, const char* icon, Color iconColor,
                                         const char* titleKey, const char* textKey) {
  // The notices differ only in their component type, icon and text keys; layout and closing are
  // shared, so a change here affects each of them.
  auto root = ui::MenuRoot(name);
  root->AddComponent<CanvasGroup>();
  Veil(root.get(), Theme::kShade);
  Object* panel = Panel(root.get(), "Panel", {860, 740});
  // The animator scales only the panel. With no panel set it would scale the whole object, veil
  // included.
  auto* anim = root->AddComponent<PopupAnimator>();
  anim->panel = panel;
  auto* popup = root->AddComponent<Popup>();
  root->AddComponent<Notice>();
  Badge(panel, "Icon", icon, iconColor, 200, {0, 210});
  Label(panel, "Title", Tr(titleKey), 70, {0, 50});
  WrappedLabel(panel, "Text", Tr(textKey), 50, {0, -80}, 2, 780);
  Handle<Popup> self(popup);
  // Closing goes through Popup::hide, so the panel shrinks away first and fullyHide follows at the
  // end of that animation.
  ui::Button(panel, "CloseBtn", Tr("button.ok"), Theme::kBlue, {400, 160}, {0, -260}, [self] {
    if (self) self->hide();
  });
  // Notices have their own back key level, since they can open over another menu that has bound
  // the key as well.
  back_key::Bind(root.get(), back_key::kNotice, "CloseBtn");
  return root;
}

std::unique_ptr<Object> BuildAdsUnavailablePopUp() {
  return BuildNoticePopUp<AdsUnavailablePopUp>("AdsUnavailablePopUp", "UI/IconVideo", Theme::kGrey,
                                               "noads.title", "noads.text");
}

std::unique_ptr<Object> BuildThanksPopUp() {
  return BuildNoticePopUp<ThanksPopUp>("ThanksPopUp", "UI/Star", Theme::kGold, "thanks.title", "thanks.text");
}

}  // namespace

// Builders are handed over as functions and nothing is built here. Call this before one of these
// paths is first loaded.
void RegisterPopupMenus() {
  Resources::Register(UIManager::pathTransitionModeMenu, BuildTransitionModeMenu);
  Resources::Register(UIManager::pathBonusMenu, BuildBonusMenu);
  Resources::Register(UIManager::pathTrySkinMenu, BuildTrySkinMenu);
  Resources::Register(UIManager::pathBuildShowMenu, BuildBuildShowMenu);
  Resources::Register(UIManager::pathSettingMenu, BuildSettingMenu);
  Resources::Register(UIManager::pathRateMenu, BuildRateMenu);
  Resources::Register(AdsUnavailablePopUp::kPath, BuildAdsUnavailablePopUp);
  Resources::Register(ThanksPopUp::kPath, BuildThanksPopUp);
}

}  // namespace hh::game
