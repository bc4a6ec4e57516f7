#pragma once

namespace hh {

// Where the game's screen sits in a window (or image) of some size, in its pixels. The game is
// laid out for portrait screens: a window wider than kWidestAspect shows it at that aspect,
// centred and full height, and the bands either side are the backdrop's.
struct Viewport {
  // A tablet held upright: the widest shape every screen is laid out for.
  static constexpr float kWidestAspect = 0.75f;

  int x = 0, y = 0, width = 1, height = 1;

  static Viewport For(int windowWidth, int windowHeight);
  bool fillsWindow(int windowWidth, int windowHeight) const {
    return x == 0 && y == 0 && width == windowWidth && height == windowHeight;
  }
  bool operator==(const Viewport&) const = default;
};

}  // namespace hh
