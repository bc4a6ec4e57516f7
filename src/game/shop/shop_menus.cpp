/*
 * Builds the object trees of the skin, toilet and decor menus and of the brush panel, and hands
 * their pieces to the components that run them. RegisterShopMenus gives the three menu builders to
 * Resources under the UI manager's paths, while BuildBrushShop puts its panel straight under a
 * given parent and leaves it switched off. The skin and decor menus take their cards and rooms
 * from the catalogues at build time, so a later change of catalogue does not reach a menu already
 * built. Button callbacks written here hold a handle and test it, so a press after the target is
 * gone does nothing.
 */
#include "game/shop/shop_menus.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/shop/brush_shop.h"
#include "game/shop/catalogues.h"
#include "game/shop/choose_toilet_menu.h"
#include "game/shop/decor_menu.h"
#include "game/shop/skin_item_ui.h"
#include "game/shop/skin_menu.h"
#include "game/ui/animated_button.h"
#include "game/ui/back_key.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"

namespace hh::game {
namespace {

using ui::Theme;
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr Color kMaleCard = Color::Hex(0xDCEBFF), kFemaleCard = Color::Hex(0xFFE1EE);

// The catalogue the templates are built from: the game manager's, else the game's own.
const Catalogues& CurrentCatalogues() {
  GameManager* gm = GameManager::instance();
  return gm && gm->catalogues ? *gm->catalogues : Catalogues::Game();
}

Text* Label(Object* parent, const std::string& name, const std::string& text, float size, glm::vec2 pos,
            float width, Color color = Theme::kInk) {
  // The box is 1.4 times the text size in height, so text of size 60 gets a box 84 high.
  return ui::AddText(ui::Node(name, parent, kCentre, kCentre, {width, size * 1.4f}, pos), text, size, color);
}

// A rig standing with its feet at `feet` inside `parent`.
SkeletonGraphic* RigPreview(Object* parent, const std::string& name, const std::string& rig,
                            const std::string& skin, const std::string& animation, float unitsPerRigUnit,
                            glm::vec2 size, glm::vec2 feet) {
  Object* o = ui::Node(name, parent, kCentre, kCentre, size, feet);
  auto* graphic = o->AddComponent<SkeletonGraphic>();
  graphic->skeletonDataAsset = SkeletonDataAsset::Get(rig);
  graphic->initialSkinName = skin;
  graphic->startingAnimation = animation;
  graphic->unitsPerRigUnit = unitsPerRigUnit;
  // A preview takes no touches, so it cannot block a button it overlaps.
  graphic->raycastTarget = false;
  return graphic;
}

// A small round picture badge.
void Glyph(Object* parent, const std::string& icon, Color color, float diameter, glm::vec2 pos) {
  Object* o = ui::Node("Glyph", parent, kCentre, kCentre, {diameter, diameter}, pos);
  // A corner radius of half the diameter makes the square node a circle: 50 across gets a radius
  // of 25.
  ui::AddImage(o, color, {}, diameter * 0.5f)->raycastTarget = false;
  Object* glyph = ui::Node("Icon", o, kCentre, kCentre, glm::vec2(diameter * 0.62f), {0, 0});
  ui::AddImage(glyph, Color::White(), icon)->raycastTarget = false;
}

// A button with a glyph at its left: its label starts right of the glyph, so a longer word in
// another language shrinks or wraps there instead of running under the glyph.
void GlyphButton(AnimatedButton* button, float width, const std::string& icon, Color color, float diameter,
                 float x) {
  // The face and its label are found by name, so this depends on the names ui::Button gives them.
  // The face must exist; a button without a label just gets the glyph.
  Object* face = button->gameObject()->Find("Face");
  Glyph(face, icon, color, diameter, {x, 0});
  if (Object* label = face->Find("Label")) {
    RectTransform* rect = label->GetComponent<RectTransform>();
    // The new left offset is the glyph's right edge plus a gap of 4, measured from the left of the
    // face. For width 200, x -74 and diameter 50 it is 100 - 74 + 25 + 4 = 55, where the glyph
    // ends at 51. The right and vertical offsets stay as they were.
    rect->SetOffsets({width / 2 + x + diameter / 2 + 4, rect->offsetMin().y}, rect->offsetMax());
  }
}

constexpr int kColumns = 4;
constexpr glm::vec2 kCard{236, 350};
// Distances between card centres, so they must exceed the card's size: 250 against 236 leaves 14
// between columns, and 372 against 350 leaves 22 between rows.
constexpr float kPitchX = 250, kPitchY = 372;

SkinItemUI* SkinCard(Object* grid, eTypeCharacter type, int id, const std::string& skin, glm::vec2 pos) {
  const bool male = type == eTypeCharacter::Male;
  Object* card = ui::Node(std::string(male ? "Male " : "Female ") + std::to_string(id), grid, kCentre,
                          kCentre, kCard, pos);
  ui::AddImage(card, male ? kMaleCard : kFemaleCard, {}, 36)->raycastTarget = false;
  RigPreview(card, "Preview", male ? "male" : "female", skin, "idle", 125, {200, 220}, {0, -70});
  auto* item = card->AddComponent<SkinItemUI>();
  item->eTypeCharacter = type;
  item->id = id;

  // Buy, Use and Used share one place and size, and the item gets a handle to each so that it can
  // show the one that applies. The two buttons are made with no callback; the item is given them
  // as buyBtn and useBtn.
  AnimatedButton* buy =
      ui::Button(card, "Buy", Tr("shop.get"), Theme::kOrange, {200, 84}, {0, -120}, nullptr);
  GlyphButton(buy, 200, "UI/IconVideo", Theme::kRed, 50, -74);
  item->buyObj = buy->gameObject();
  item->buyBtn = buy;
  AnimatedButton* use =
      ui::Button(card, "Use", Tr("shop.wear"), Theme::kGreen, {200, 84}, {0, -120}, nullptr);
  item->useObj = use->gameObject();
  item->useBtn = use;
  Object* used = ui::Node("Used", card, kCentre, kCentre, {200, 84}, {0, -120});
  ui::AddImage(used, Theme::kGreen.WithAlpha(0.25f), {}, 42)->raycastTarget = false;
  Glyph(used, "UI/IconCheck", Theme::kGreen, 60, {-62, 0});
  Label(used, "Label", Tr("shop.worn"), 40, {24, 0}, 120, Theme::kGreen);
  item->usedObj = used;
  return item;
}

// One section per character: a heading, then its skins in rows of four. Returns the y below it.
float SkinSection(Object* content, SkinMenu* menu, eTypeCharacter type, const ShopSkinAsset& skins,
                  float top) {
  const bool male = type == eTypeCharacter::Male;
  Label(content, male ? "HeadingMale" : "HeadingFemale", Tr(male ? "shop.him" : "shop.her"), 60,
        {0, top - 40}, 600);
  const int count = skins.Count(type);
  // Positions are card centres, so the first row lies half a pitch below the heading's 100: with
  // top at 700 it is at 700 - 100 - 186 = 414.
  float y = top - 100 - kPitchY * 0.5f;
  for (int i = 0; i < count; ++i) {
    const int row = i / kColumns, col = i % kColumns;
    // A short last row is centred by its own length. Six skins give a full row at x -375, -125,
    // 125 and 375, then two cards at -125 and 125.
    const int inRow = std::min(kColumns, count - row * kColumns);
    const glm::vec2 pos{(float(col) - float(inRow - 1) * 0.5f) * kPitchX, y - float(row) * kPitchY};
    // The loop index is both the card's id and the skin's place in the catalogue, so cards must
    // follow catalogue order. Hidden skins get a card here too.
    menu->itemUIs.push_back(Handle<SkinItemUI>(SkinCard(content, type, i, skins.Skin(type, i).id, pos)));
  }
  // Rounds up, so six skins take two rows and none take no row. Two rows under a top of 700 end at
  // 700 - 100 - 744 = -144.
  const int rows = (count + kColumns - 1) / kColumns;
  return top - 100 - float(rows) * kPitchY;
}

std::unique_ptr<Object> BuildSkinMenu() {
  const ShopSkinAsset& skins = CurrentCatalogues().shopSkinAsset;
  auto root = ui::MenuRoot("SkinMenu");
  auto* menu = root->AddComponent<SkinMenu>();
  menu->isPopup = false;
  ui::AddImage(root.get(), Theme::kShade);
  Object* content = ui::Node("content", root.get(), kCentre, kCentre, {1040, 1800}, {0, 0});
  ui::AddPanel(content);
  ui::TitleBanner(content, Tr("shop.skins"), Theme::kBlue);
  // The male section must be laid out first, because its height decides where the female one
  // begins: if it ends at -144, the next starts at -154.
  const float below = SkinSection(content, menu, eTypeCharacter::Male, skins, 700);
  SkinSection(content, menu, eTypeCharacter::Female, skins, below - 10);
  Handle<SkinMenu> self(menu);
  ui::IconButton(content, "BackBtn", "UI/IconClose", Theme::kRed, 130, {-450, 830}, [self] {
    if (self) self->PressedBackBtn();
  });
  // The back key is tied to the button by its object name, so this string and the name given to
  // the button above must change together.
  back_key::Bind(root.get(), back_key::kScreen, "BackBtn");
  return root;
}

std::unique_ptr<Object> BuildChooseToiletMenu() {
  auto root = ui::MenuRoot("ChooseToiletMenu");
  auto* menu = root->AddComponent<ChooseToiletMenu>();
  menu->isPopup = false;
  // The backdrop starts with alpha 0, so nothing of it is seen until its colour is changed through
  // the menu's handle.
  menu->bg = ui::AddImage(ui::Stretch("bg", root.get()), Color(1, 1, 1, 0));
  Object* popup = ui::Node("popup", root.get(), kCentre, kCentre, {960, 1120}, {0, 40});
  ui::AddPanel(popup);
  menu->popup = popup;
  ui::TitleBanner(popup, Tr("toilet.title"), Theme::kOrange);
  Label(popup, "Text", Tr("toilet.text"), 52, {0, 330}, 860);
  Handle<ChooseToiletMenu> self(menu);
  // The button names count from 0, as the argument of PressedChooseToilet does, while the stands
  // and rigs count from 1. So ChooseToilet0 belongs to toilet1.
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -220.0f : 220.0f;
    Object* stand = ui::Node(i == 0 ? "Offer1" : "Offer2", popup, kCentre, kCentre, {380, 440}, {x, 20});
    ui::AddImage(stand, Color::Hex(0xFFE9B8), {}, 48)->raycastTarget = false;
    // Both rigs are built with the same skin, because the two offers are not chosen here; the menu
    // keeps a handle to each rig.
    SkeletonGraphic* toilet = RigPreview(stand, i == 0 ? "toilet1" : "toilet2", "toilet", "toilet0", "idle",
                                         190, {300, 340}, {0, 10});
    (i == 0 ? menu->toilet1 : menu->toilet2) = Handle<SkeletonGraphic>(toilet);
    AnimatedButton* pick = ui::Button(popup, i == 0 ? "ChooseToilet0" : "ChooseToilet1", Tr("shop.get"),
                                      Theme::kGreen, {320, 130}, {x, -310}, [self, i] {
                                        if (self) self->PressedChooseToilet(i);
                                      });
    GlyphButton(pick, 320, "UI/IconVideo", Theme::kOrange, 84, -100);
  }
  ui::Button(popup, "CloseBtn", Tr("button.no_thanks"), Theme::kGrey, {460, 130}, {0, -480}, [self] {
    if (self) self->PressedCloseBtn();
  });
  back_key::Bind(root.get(), back_key::kPopup, "CloseBtn");
  return root;
}

// The rooms' pictures (assets/art/room), drawn over the whole panel; more rooms reuse the first.
constexpr const char* kRoomPictures[] = {"Room/Bathroom", "Room/LivingRoom", "Room/Garden"};
// Where each room's objects stand, by object: on the floor (whose far edge is 160 below the
// panel's middle, the farther back the higher) or hung on the wall.
constexpr glm::vec2 kSpots[][5] = {
    {{-250, -150}, {260, -130}, {260, 290}, {-330, -390}, {-250, 300}},  // bath, sink, mirror, plant, towels
    {{20, -170}, {330, -150}, {-200, -420}, {200, -430}, {-330, -150}},  // sofa, lamp, television, rug, shelf
    {{-280, -110}, {60, -170}, {300, -290}, {-300, -420}, {60, -430}},   // tree, bench, fountain, flowers, swing
};

glm::vec2 Spot(int room, int k) {
  // Every row of the table has the same five places, so the first row's length serves for all.
  // Object 5 is the first past them and stands at x -330; object 8 is at 330.
  const int n = int(std::size(kSpots[0]));
  // Past the five places, objects line up along the front of the floor.
  if (k >= n) return glm::vec2{float(k - n) * 220.0f - 330.0f, -480.0f};
  // A room beyond the table takes its places from the start again, in step with the pictures: room
  // 3 uses both the places and the picture of room 0.
  return kSpots[size_t(room) % std::size(kSpots)][k];
}

void BuildRoom(Object* strip, DecorMenu* menu, const DataRoomObj& data, int r) {
  // Room r stands r times 1500 along the strip, so room 2 is at 3000. With panels 1000 wide, 500
  // stays free between neighbours.
  Object* panel = ui::Node("Room" + std::to_string(r), strip, kCentre, kCentre, {1000, 1240},
                           {float(r) * DecorMenu::kRoomSpacing, 0});
  ui::AddImage(panel, Color::White(), kRoomPictures[size_t(r) % std::size(kRoomPictures)], 40)->raycastTarget =
      false;

  Room room;
  room.ID = data.ID;
  room.obj = panel;
  Handle<DecorMenu> self(menu);
  for (int k = 0; k < int(data.infoRoomObjs.size()); ++k) {
    const glm::vec2 at = Spot(r, k);
    // The spot is the centre of the lock, and the rig's feet go 110 below it. The first object, at
    // -150, stands at -260, just above the lower edge of its lock, which is 230 high.
    SkeletonGraphic* graphic =
        RigPreview(panel, "Obj" + std::to_string(k), "decor", data.infoRoomObjs[size_t(k)].skin, "idle", 210,
                   {280, 300}, at + glm::vec2{0, -110});
    room.skeletonGraphics.push_back(Handle<SkeletonGraphic>(graphic));
    // The lock is the object's button: once the object is unlocked nothing is left to press.
    // Its child 0 is the advert badge and child 1 the price label.
    Object* lock = ui::Node("Lock" + std::to_string(k), panel, kCentre, kCentre, {230, 230}, at);
    // This image keeps its raycast setting, since it is what receives the press. The pictures and
    // texts inside the lock switch theirs off, so that they do not catch the touch first.
    ui::AddImage(lock, Color::White().WithAlpha(0.8f), {}, 60);
    auto* press = lock->AddComponent<AnimatedButton>();
    press->tf = lock;
    // The object's number is captured by value, because the loop variable is gone by the time of a
    // press. No room number is passed: the menu has to know which room is on screen.
    press->onClick.AddListener([self, k] {
      if (self) self->PressedUnlockObj(k);
    });
    Object* ads = ui::Node("Ads", lock, kCentre, kCentre, {200, 200}, {0, 0});
    Glyph(ads, "UI/IconVideo", Theme::kOrange, 120, {0, 20});
    Label(ads, "Label", Tr("shop.free"), 40, {0, -70}, 200, Theme::kOrange)->raycastTarget = false;
    Object* price = ui::Node("Price", lock, kCentre, kCentre, {200, 200}, {0, 0});
    ui::AddImage(ui::Node("Coin", price, kCentre, kCentre, {90, 90}, {0, 30}), Color::White(), "UI/Coin")
        ->raycastTarget = false;
    // The text is replaced by Room::Show, which writes the catalogue price for each locked object.
    Label(price, "Label", "0", 52, {0, -55}, 200)->raycastTarget = false;
    // Added after the badge and the price, so that those stay children 0 and 1, which Room::Show
    // fetches by number. New parts of the lock belong after them too.
    ui::AddImage(ui::Node("LockIcon", lock, {1, 1}, {1, 1}, {70, 70}, {-20, -20}), Theme::kInk, "UI/IconLock")
        ->raycastTarget = false;
    // Pushed once per object, as the rig is, so that one index finds both the rig and its lock.
    room.lockObjs.push_back(lock);
  }
  menu->rooms.push_back(std::move(room));
}

// Previous or next: a round button whose face is either its bright or its greyed look.
Object* StripButton(Object* root, const std::string& name, bool next, glm::vec2 pos, DecorMenu* menu,
                    Handle<Object>& active, Handle<Object>& inactive) {
  Handle<DecorMenu> self(menu);
  AnimatedButton* b = ui::IconButton(root, name, "UI/IconNext", Theme::kBlue, 150, pos, [self, next] {
    if (!self) return;
    if (next)
      self->PressedNextBtn();
    else
      self->PressedPrevBtn();
  });
  Object* o = b->gameObject();
  // The previous button is the next button mirrored in x, so one arrow picture serves both
  // directions.
  if (!next) o->SetLocalScale({-1, 1, 1});
  Object* on = ui::Node("Active", o, kCentre, kCentre, {150, 150}, {0, 0});
  // The bright look is the button itself, so this face is fully transparent. The inactive one
  // covers the button with grey at 0.9 and must be switched off for the bright look to show.
  ui::AddImage(on, Theme::kBlue.WithAlpha(0), {}, 75)->raycastTarget = false;
  Object* off = ui::Node("Inactive", o, kCentre, kCentre, {150, 150}, {0, 0});
  ui::AddImage(off, Theme::kGrey.WithAlpha(0.9f), {}, 75)->raycastTarget = false;
  // Both faces are still on when they are handed back, so the caller must switch off the one that
  // does not apply.
  active = on;
  inactive = off;
  return o;
}

std::unique_ptr<Object> BuildDecorMenu() {
  const RoomAsset& rooms = CurrentCatalogues().roomAsset;
  auto root = ui::MenuRoot("DecorMenu");
  auto* menu = root->AddComponent<DecorMenu>();
  menu->isPopup = false;
  ui::AddImage(root.get(), Color::Hex(0xFFF3DC));
  Handle<DecorMenu> self(menu);

  Object* strip = ui::Node("roomRect", root.get(), kCentre, kCentre, {1000, 1240}, {0, -20});
  menu->roomRect = strip->GetComponent<RectTransform>();
  for (int r = 0; r < int(rooms.dataRoomObjs.size()); ++r) {
    BuildRoom(strip, menu, rooms.dataRoomObjs[size_t(r)], r);
    menu->titleRooms.push_back(Tr(rooms.dataRoomObjs[size_t(r)].title));
  }
  // Replaces the default of 3 with the number of rooms actually built, on which the state of the
  // next button below depends.
  menu->room = int(rooms.dataRoomObjs.size());

  Object* title = ui::Node("titleRoomImg", root.get(), kCentre, kCentre, {700, 150}, {0, 740});
  ui::AddImage(title, Theme::kOrange, {}, 60)->raycastTarget = false;
  // An empty catalogue has no first title, so the text is then left blank.
  menu->titleRoomImg = ui::AddText(ui::Stretch("Text", title),
                                   menu->titleRooms.empty() ? "" : menu->titleRooms[0], 76, Color::White());

  ui::IconButton(root.get(), "BackBtn", "UI/IconHome", Theme::kOrange, 140, {-440, 740}, [self] {
    if (self) self->PressedBackBtn();
  });
  AnimatedButton* bonus =
      ui::Button(root.get(), "BonusBtn", "+150", Theme::kGreen, {300, 120}, {0, -770}, [self] {
        if (self) self->PressedBonusBtn();
      });
  GlyphButton(bonus, 300, "UI/IconVideo", Theme::kOrange, 80, -100);

  menu->prevBtn = StripButton(root.get(), "PrevBtn", false, {-400, -770}, menu, menu->prevActiveBtn,
                              menu->prevInactiveBtn);
  menu->nextBtn =
      StripButton(root.get(), "NextBtn", true, {400, -770}, menu, menu->nextActiveBtn, menu->nextInactiveBtn);
  // A new menu starts in the first room: nothing before it.
  menu->prevActiveBtn->SetActive(false);
  // With one room or none there is nowhere to go, so the next button is grey as well; with three
  // it is bright.
  menu->nextInactiveBtn->SetActive(menu->room <= 1);
  menu->nextActiveBtn->SetActive(menu->room > 1);

  // The hint points at the first object on the very first opening.
  Object* hand =
      ui::Node("handTut", root.get(), kCentre, kCentre, {180, 180}, Spot(0, 0) + glm::vec2{110, -130});
  ui::AddImage(hand, Theme::kRed.WithAlpha(0.85f), {}, 90)->raycastTarget = false;
  Label(hand, "Label", Tr("decor.tap"), 48, {0, 0}, 180, Color::White())->raycastTarget = false;
  // Built hidden, with a handle for the menu to show it by.
  hand->SetActive(false);
  menu->handTut = hand;
  back_key::Bind(root.get(), back_key::kScreen, "BackBtn");
  return root;
}

// What one card shows of its brush: the name is a key of the string table, and the two colours
// alternate along the trail.
struct BrushLook {
  const char* name;
  const char* sprite;  // "" a round dot
  Color a, b;
};
// The trail each brush leaves, as its effect draws it (art/vfx_art.cpp).
constexpr BrushLook kBrushLooks[] = {
    {"brush.dots", "", Color(1, 1, 1, 1), Color::Hex(0xbfe9ff)},
    {"brush.stars", "UI/Star", Color::Hex(0xffc531), Color::Hex(0xfff3b0)},
    {"brush.hearts", "", Color::Hex(0xff4d79), Color::Hex(0xff8fb8)},
    {"brush.confetti", "", Color::Hex(0x5cc25a), Color::Hex(0xff9f2e)},
    {"brush.rings", "", Color::Hex(0x7fc4ff), Color(1, 1, 1, 0.8f)},
};

BrusjUI* BrushCard(Object* grid, int id, glm::vec2 pos) {
  // Looks repeat when there are more brushes than entries: brush 5 is drawn and named as brush 0.
  const BrushLook& look = kBrushLooks[size_t(id) % std::size(kBrushLooks)];
  Object* card = ui::Node("Brush" + std::to_string(id), grid, kCentre, kCentre, {800, 170}, pos);
  ui::AddImage(card, Color::Hex(0xEEF6FF), {}, 40)->raycastTarget = false;
  // A short trail: dots growing along a wave, in the brush's two colours.
  for (int i = 0; i < 6; ++i) {
    // Sizes run from 30 to 60 in steps of 6, while x goes from -350 to -130 in steps of 44.
    const float size = 30 + 6.0f * float(i);
    Object* dot = ui::Node("Trail" + std::to_string(i), card, kCentre, kCentre, {size, size},
                           {-350 + 44.0f * float(i), 18.0f * std::sin(float(i) * 1.3f)});
    // Even dots take the first colour and odd ones the second. A look with a sprite needs no
    // corner radius; one without is rounded by half its size.
    Image* image = ui::AddImage(dot, i % 2 ? look.b : look.a, look.sprite, look.sprite[0] ? 0 : size * 0.5f);
    image->raycastTarget = false;
    image->outlineColor = {Theme::kInk.r, Theme::kInk.g, Theme::kInk.b, 0.5f};
    image->outlineWidth = 3;
  }
  Label(card, "Name", Tr(look.name), 48, {30, 0}, 300);
  auto* item = card->AddComponent<BrusjUI>();
  Handle<BrusjUI> self(item);
  // Use and Reward lie on the same spot. SetData shows the first for a brush owned but not in use,
  // the second for one not owned, and neither for the one in use.
  AnimatedButton* use = ui::Button(card, "Use", Tr("shop.use"), Theme::kGreen, {200, 100}, {280, 0}, [self] {
    if (self) self->_use();
  });
  item->useObj = use->gameObject();
  AnimatedButton* reward =
      ui::Button(card, "Reward", Tr("shop.get"), Theme::kOrange, {200, 100}, {280, 0}, [self] {
        if (self) self->_buy();
      });
  GlyphButton(reward, 200, "UI/IconVideo", Theme::kRed, 50, -74);
  item->rewardObj = reward->gameObject();
  // The brush in use shows neither button: this mark under them shows through.
  Object* inUse = ui::Node("InUse", card, kCentre, kCentre, {90, 90}, {280, 0});
  Glyph(inUse, "UI/IconCheck", Theme::kGreen, 90, {0, 0});
  // Children later in the order are drawn over earlier ones, and the mark was added last, so it
  // has to be moved to the front of the list to lie beneath the buttons.
  inUse->SetSiblingIndex(0);
  return item;
}

}  // namespace

Object* BuildBrushShop(Object* parent) {
  Object* root = ui::Stretch("BrushShop", parent);
  ui::AddImage(root, Theme::kShade);  // keeps touches off what lies under it
  Object* panel = ui::Node("popup", root, kCentre, kCentre, {920, 1300}, {0, 0});
  ui::AddPanel(panel);
  ui::TitleBanner(panel, Tr("brush.title"), Theme::kBlue);
  auto* shop = root->AddComponent<BrushShop>();
  // One item per brush effect, as the game manager finds them.
  int count = 0;
  while (Resources::Load("VFX/Brush" + std::to_string(count))) ++count;
  // The count stops at the first number that loads nothing, so effects must be numbered from 0
  // without a gap. Brush0 to Brush4 give five cards, at y 390 down to -390, and a card's place in
  // brushUIs is the id OnEnable gives it.
  for (int i = 0; i < count; ++i)
    shop->brushUIs.push_back(Handle<BrusjUI>(BrushCard(panel, i, {0, 390 - 195.0f * float(i)})));
  Handle<Object> self(root);
  ui::IconButton(panel, "CloseBtn", "UI/IconClose", Theme::kRed, 130, {390, 590}, [self] {
    // Closing switches the panel off and does not destroy it, so the same cards serve the next
    // opening.
    if (self) self->SetActive(false);
  });
  back_key::Bind(root, back_key::kPopup, "CloseBtn");
  // Switched off last, with brushUIs already filled, so that switching it on runs OnEnable over
  // the complete list.
  root->SetActive(false);
  return root;
}

void RegisterShopMenus() {
  // What is registered is the builder and not a finished menu, so this must run before one of
  // these paths is first loaded.
  Resources::Register(UIManager::pathSkinMenu, BuildSkinMenu);
  Resources::Register(UIManager::pathChooseToiletMenu, BuildChooseToiletMenu);
  Resources::Register(UIManager::pathDecorMenu, BuildDecorMenu);
}

}  // namespace hh::game
