/*
 * Builds the pet mode's two panels and registers a builder for each under its resource path. A
 * builder makes a root, adds the controller component, fills the handles that the controller works
 * with, wires the buttons to its methods and returns the tree switched off. The caller owns the
 * tree through the unique_ptr, while the button callbacks keep handles and test them on each
 * press.
 */
#include "game/ui/pet_menus.h"

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "game/ui/animated_button.h"
#include "game/ui/back_key.h"
#include "game/ui/choose_skin_pet_mod_ui.h"
#include "game/ui/pet_mod_popup.h"
#include "game/ui/ui_kit.h"

namespace hh::game {
namespace {

using ui::Theme;
constexpr glm::vec2 kCentre{0.5f, 0.5f};

Text* Label(Object* parent, const std::string& name, const std::string& text, float size, glm::vec2 pos,
            glm::vec2 box) {
  // The position is the offset of the box's centre from the parent's centre, and long text wraps
  // inside the box's width.
  Text* t = ui::AddText(ui::Node(name, parent, kCentre, kCentre, box, pos), text, size);
  t->wrap = true;
  return t;
}

// A pet on the interface, in the skin set's look; the offer sets its skin on every show.
Handle<SkeletonGraphic> PetPreview(Object* parent, const std::string& name, glm::vec2 pos, float size) {
  Object* o = ui::Node(name, parent, kCentre, kCentre, {size, size}, pos);
  auto* graphic = o->AddComponent<SkeletonGraphic>();
  graphic->skeletonDataAsset = SkeletonDataAsset::Get("pet");
  graphic->initialSkinName = "skin1";
  graphic->startingAnimation = "idle";
  // The rig's scale follows the box: a size of 300 gives 255 units per rig unit, and 200 gives
  // 170.
  graphic->unitsPerRigUnit = size * 0.85f;
  return Handle<SkeletonGraphic>(graphic);
}

std::unique_ptr<Object> BuildPetModPopup() {
  auto root = ui::MenuRoot("PetModPopup");
  auto* popup = root->AddComponent<PetModPopup>();
  popup->bg = ui::AddImage(ui::Stretch("bg", root.get()), Color(0, 0, 0, 0));
  popup->bg->raycastTarget = true;
  Object* card = ui::Node("popup", root.get(), kCentre, kCentre, {900, 1080}, {0, 0});
  ui::AddPanel(card);
  popup->popup = card;
  ui::TitleBanner(card, Tr("pet.title"), Theme::kOrange);
  PetPreview(card, "Puppy", {-170, 60}, 300);
  Handle<SkeletonGraphic> kitten = PetPreview(card, "Kitten", {170, 60}, 300);
  // Both previews come out of PetPreview with "skin1"; the second gets another skin here so that
  // the two pets differ.
  if (SkeletonGraphic* k = kitten.get()) k->initialSkinName = "skin4";
  Label(card, "Text", Tr("pet.text"), 50, {0, -150}, {780, 150});
  Handle<PetModPopup> self(popup);
  ui::Button(card, "PlayBtn", Tr("button.play"), Theme::kGreen, {560, 180}, {0, -370}, [self] {
    if (self) self->_playPetMod();
  });
  ui::IconButton(card, "CloseBtn", "UI/IconClose", Theme::kRed, 140, {400, 510}, [self] {
    if (self) self->_close();
  });
  back_key::Bind(root.get(), back_key::kPopup, "CloseBtn");
  // The panel starts hidden. PetModPopup::Check switches it on when the invitation is due.
  root->SetActive(false);
  return root;
}

std::unique_ptr<Object> BuildChooseSkinPetModUI() {
  auto root = ui::MenuRoot("ChooseSkinPetModUI");
  auto* panel = root->AddComponent<ChooseSkinPetModUI>();
  ui::AddImage(ui::Stretch("bg", root.get()), Theme::kShade)->raycastTarget = true;
  Object* card = ui::Node("popup", root.get(), kCentre, kCentre, {960, 1500}, {0, 0});
  ui::AddPanel(card);
  ui::TitleBanner(card, Tr("petskin.title"), Theme::kBlue);
  Label(card, "Text", Tr("petskin.text"), 46, {0, 520}, {820, 120});
  Handle<ChooseSkinPetModUI> self(panel);
  // Every set the catalogue has may be offered; the catalogue's order is the offer's.
  for (int id = 0; id < 5; ++id) panel->allOfferSkinSetIds.push_back(id);
  // Three offers stand in a column. Their centres lie at y 220, -130 and -480; with slots 310 high
  // and a step of 350, a gap of 40 stays between them.
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Offer" + std::to_string(i + 1);
    const float y = 220 - float(i) * 350;
    Object* slot = ui::Node(name, card, kCentre, kCentre, {820, 310}, {0, y});
    // The clear image over the whole slot is what takes the touch. The pictures on the face have
    // raycastTarget off, so they do not take it from the slot.
    ui::AddImage(slot, Color::Clear())->raycastTarget = true;
    Object* face = ui::Stretch("Face", slot);
    ui::AddImage(face, Color::Hex(0xF6E6C8), {}, 56)->raycastTarget = false;
    auto* offer = slot->AddComponent<SkinPetModBtn>();
    // Index 0 holds the male pet and index 1 the female; code that dresses the pair has to keep
    // this order.
    offer->skeletons[0] = PetPreview(face, "Male", {-230, -70}, 200);
    offer->skeletons[1] = PetPreview(face, "Female", {20, -70}, 200);
    Object* badge = ui::Node("Video", face, kCentre, kCentre, {150, 150}, {280, 0});
    ui::AddImage(badge, Theme::kRed, {}, 75)->raycastTarget = false;
    ui::AddImage(ui::Node("Icon", badge, kCentre, kCentre, {90, 90}, {0, 0}), Color::White(), "UI/IconVideo")
        ->raycastTarget = false;
    auto* button = slot->AddComponent<AnimatedButton>();
    button->tf = face;
    // The handle is made inside the loop, so each button calls the offer of its own slot.
    Handle<SkinPetModBtn> target(offer);
    button->onClick.AddListener([target] {
      if (target) target->click();
    });
    // Offers are appended from top to bottom, so offerBtns[0] is the slot named Offer1.
    panel->offerBtns.emplace_back(offer);
  }
  ui::IconButton(card, "CloseBtn", "UI/IconClose", Theme::kRed, 140, {430, 720}, [self] {
    if (self) self->_close();
  });
  back_key::Bind(root.get(), back_key::kPopup, "CloseBtn");
  root->SetActive(false);
  return root;
}

}  // namespace

void RegisterPetMenus() {
  Resources::Register("UI/PetModPopup", BuildPetModPopup);
  Resources::Register("UI/ChooseSkinPetModUI", BuildChooseSkinPetModUI);
}

}  // namespace hh::game
