#pragma once

#include <functional>

namespace hh {
class Image;
class Object;
}  // namespace hh

namespace hh::game {

// The open and close moves the popup menus share: a dark veil that fades in behind a panel that
// pops out of nothing, and the reverse.
namespace popup_tweens {

// Veil from clear black to 0.85 in 0.25 s; panel from scale 0 to 1 in 0.5 s, out-back.
void Open(Image* bg, Object* popup);
// Veil to 0 in 0.1 s; panel to scale 0 in 0.25 s, in-back; `done` runs when the panel is gone.
void Close(Image* bg, Object* popup, std::function<void()> done);

}  // namespace popup_tweens
}  // namespace hh::game
