/*
 * Assembles menu pieces as small object trees: Node creates an object with a placed RectTransform,
 * and images, texts, panels, banners and buttons are layered onto it. Both button builders share a
 * layout in which a clear image on the outer object takes the pointer, a child named Face carries
 * the visible parts, and AnimatedButton receives that face as its tf. LeadingBadge depends on it,
 * reaching the face through tf and the text through the name Label, so these have to change
 * together.
 */
#include "game/ui/ui_kit.h"

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/animated_button.h"

namespace hh::game::ui {
namespace {
glm::vec4 V(Color c) {
  return {c.r, c.g, c.b, c.a};
}
}  // namespace

Object* Node(const std::string& name, Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
             glm::vec2 size, glm::vec2 pos, glm::vec2 pivot) {
  Object* o = Object::Create(name, parent);
  o->AddComponent<RectTransform>()->Set(anchorMin, anchorMax, size, pos, pivot);
  return o;
}

Object* Stretch(const std::string& name, Object* parent) {
  // With the anchors on opposite corners, size is what gets added to the parent's own, so zero
  // matches the parent exactly.
  return Node(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

Image* AddImage(Object* o, Color color, const std::string& sprite, float cornerRadius) {
  auto* img = o->AddComponent<Image>();
  img->color = V(color);
  img->sprite = sprite;
  img->cornerRadius = cornerRadius;
  return img;
}

Image* AddPanel(Object* o) {
  Image* img = AddImage(o, Theme::kPanel, {}, 64);
  img->outlineColor = {Theme::kPanelEdge.r, Theme::kPanelEdge.g, Theme::kPanelEdge.b, 1};
  img->outlineWidth = 10;
  return img;
}

Object* TitleBanner(Object* panel, const std::string& title, Color color) {
  // Anchored to the middle of the panel's top edge with its centre 10 above it, so the 180-high
  // banner reaches 100 above the edge and 80 below.
  Object* banner = Node("title", panel, {0.5f, 1}, {0.5f, 1}, {820, 180}, {0, 10});
  AddImage(banner, color, {}, 60)->raycastTarget = false;
  // Clear of a close button in the panel's corner.
  Object* text = Stretch("Text", banner);
  // Taking 90 off both sides leaves 640 of the banner's 820 for the title.
  text->GetComponent<RectTransform>()->SetOffsets({90, 0}, {-90, 0});
  Text* label = AddText(text, title, 96, Color::White());
  label->minFontSize = 96 * 0.5f;
  label->outlineColor = {0, 0, 0, 0.25f};
  label->outlineWidth = 4;
  return banner;
}

Text* AddText(Object* o, const std::string& text, float fontSize, Color color) {
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = V(color);
  return t;
}

AnimatedButton* Button(Object* parent, const std::string& name, const std::string& label, Color color,
                       glm::vec2 size, glm::vec2 pos, std::function<void()> onClick, glm::vec2 anchor) {
  Object* o = Node(name, parent, anchor, anchor, size, pos);
  // A darker lip under the face makes it read as pressable.
  Object* lip = Stretch("Lip", o);
  // Only the bottom edge moves, so the lip shows 12 units below the face.
  lip->GetComponent<RectTransform>()->SetOffsets({0, -12}, {0, 0});
  AddImage(lip, {color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1}, {}, size.y * 0.32f)->raycastTarget =
      false;
  Object* face = Stretch("Face", o);
  Image* faceImg = AddImage(face, color, {}, size.y * 0.32f);
  faceImg->raycastTarget = false;
  // The pointer area belongs to the outer object and the visible parts ignore the pointer, so
  // moving or scaling the face leaves the area unchanged.
  Image* hit = AddImage(o, Color::Clear());
  hit->raycastTarget = true;
  Object* text = Stretch("Label", face);
  // Clear of the rounded ends, so a long word never touches the edge.
  const float pad = size.y * 0.22f;
  text->GetComponent<RectTransform>()->SetOffsets({pad, 0}, {-pad, 0});
  // The text is 42% of the button's height, up to 72: a height of 170 gives 71.4, while 200 would
  // give 84 and is cut to 72.
  Text* caption = AddText(text, label, std::min(size.y * 0.42f, 72.0f), Color::White());
  caption->outlineColor = {0, 0, 0, 0.25f};
  caption->minFontSize = caption->fontSize * 0.5f;  // a long word in a narrow button
  text->GetComponent<Text>()->outlineWidth = 3;
  auto* button = o->AddComponent<AnimatedButton>();
  button->tf = face;
  // An empty callback is not added, so a button may be built without an action.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

Object* LeadingBadge(AnimatedButton* button, const std::string& name, const std::string& icon, Color color,
                     float diameter) {
  Object* face = button->tf.get();
  auto* faceRect = face ? face->GetComponent<RectTransform>() : nullptr;
  Object* label = face ? face->Find("Label") : nullptr;
  // Without a face or a Label child, as with a button from IconButton, nothing is added and the
  // caller gets null.
  if (!faceRect || !label) return nullptr;
  // Button gives both anchors the same point, so sizeDelta is the button's real size.
  const glm::vec2 size = button->gameObject()->GetComponent<RectTransform>()->sizeDelta();
  const float pad = size.y * 0.16f;
  // Sits at the left end of the face. On a 170-high button with a diameter of 100, pad is 27.2 and
  // the badge's centre lands 77.2 from the edge.
  Object* badge = Node(name, face, {0, 0.5f}, {0, 0.5f}, {diameter, diameter}, {pad + diameter * 0.5f, 0});
  AddImage(badge, color, {}, diameter * 0.5f)->raycastTarget = false;
  Object* glyph = Node("Icon", badge, {0.5f, 0.5f}, {0.5f, 0.5f}, glm::vec2(diameter * 0.62f), {0, 0});
  AddImage(glyph, Color::White(), icon)->raycastTarget = false;
  auto* text = label->GetComponent<RectTransform>();
  // The label now starts after the badge and a small gap, at 27.2 + 100 + 10.2 = 137.4 in the same
  // example; its right edge stays where Button put it.
  text->SetOffsets({pad + diameter + size.y * 0.06f, 0}, text->offsetMax());
  return badge;
}

AnimatedButton* IconButton(Object* parent, const std::string& name, const std::string& icon, Color color,
                           float diameter, glm::vec2 pos, std::function<void()> onClick, glm::vec2 anchor) {
  Object* o = Node(name, parent, anchor, anchor, {diameter, diameter}, pos);
  Image* hit = AddImage(o, Color::Clear());
  hit->raycastTarget = true;
  Object* face = Stretch("Face", o);
  // A corner radius of half the diameter turns the square into a circle.
  AddImage(face, color, {}, diameter * 0.5f)->raycastTarget = false;
  Object* glyph =
      Node("Icon", face, {0.5f, 0.5f}, {0.5f, 0.5f}, {diameter * 0.62f, diameter * 0.62f}, {0, 0});
  AddImage(glyph, Color::White(), icon)->raycastTarget = false;
  auto* button = o->AddComponent<AnimatedButton>();
  button->tf = face;
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

std::unique_ptr<Object> MenuRoot(const std::string& name) {
  // The root has no parent yet and the caller owns the whole tree through the returned pointer.
  auto root = Object::NewDetached(name);
  root->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
  return root;
}

}  // namespace hh::game::ui
