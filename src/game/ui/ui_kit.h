#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace hh {
class Image;
class Object;
class Text;
}  // namespace hh

namespace hh::game {

class AnimatedButton;

// Builders for the menu templates: every screen is made of these few pieces, so they share
// one look. Sizes are in canvas units of the 1080x1920 reference screen.
namespace ui {

struct Theme {
  static constexpr Color kPanel = Color::Hex(0xFFF7E8);
  static constexpr Color kPanelEdge = Color::Hex(0xE8C98F);
  static constexpr Color kInk = Color::Hex(0x4A3422);
  static constexpr Color kGreen = Color::Hex(0x5CC25A);
  static constexpr Color kBlue = Color::Hex(0x4DA3F0);
  static constexpr Color kOrange = Color::Hex(0xFF9F2E);
  static constexpr Color kRed = Color::Hex(0xF0605D);
  static constexpr Color kGrey = Color::Hex(0xB9B2A8);
  static constexpr Color kShade = Color(0, 0, 0, 0.55f);
  static constexpr Color kGold = Color::Hex(0xFFC928);
};

// A rectangle placed by anchors in its parent (centre anchors: a fixed size at `pos`).
Object* Node(const std::string& name, Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
             glm::vec2 size, glm::vec2 pos, glm::vec2 pivot = glm::vec2(0.5f));
// Fills its parent.
Object* Stretch(const std::string& name, Object* parent);
Image* AddImage(Object* o, Color color, const std::string& sprite = {}, float cornerRadius = 0);
Text* AddText(Object* o, const std::string& text, float fontSize, Color color = Theme::kInk);
// The menus' rounded cream card with its golden edge.
Image* AddPanel(Object* o);
// A coloured banner across the top of `panel`, with its title in white.
Object* TitleBanner(Object* panel, const std::string& title, Color color);
// A labelled, rounded button; `name` is the control's object name ("NextBtn").
AnimatedButton* Button(Object* parent, const std::string& name, const std::string& label, Color color,
                       glm::vec2 size, glm::vec2 pos, std::function<void()> onClick,
                       glm::vec2 anchor = glm::vec2(0.5f));
// A round icon button.
AnimatedButton* IconButton(Object* parent, const std::string& name, const std::string& icon, Color color,
                           float diameter, glm::vec2 pos, std::function<void()> onClick,
                           glm::vec2 anchor = glm::vec2(0.5f));
// A full-screen root for a menu template: a detached tree whose root stretches over its layer.
std::unique_ptr<Object> MenuRoot(const std::string& name);

}  // namespace ui
}  // namespace hh::game
