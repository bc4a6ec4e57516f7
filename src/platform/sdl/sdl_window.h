#pragma once

#include <vector>

#include <SDL.h>

#include "engine/input/viewport.h"
#include "platform/frame_stats.h"
#include "platform/launch_options.h"
#include "platform/sdl/pointer_stream.h"
#include "platform/sdl/window_placement.h"

namespace hh::platform {

// The game's one window: opening it, its size and place between runs, and showing frames.
class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Opens hidden: where it goes is read from the preferences, which the start-up opens.
  bool Open(const LaunchOptions& o);
  // The image is sized from the window's pixels, not its points, so high-DPI screens stay sharp.
  void Resize();
  // The window was uncovered or its contents lost: draw the next frame whatever it shows.
  void Invalidate() { redraw_ = true; }
  void ToggleFullscreen();
  bool fullscreen() const;

  // The window as the player last left it, unless the command line placed it; then shown.
  void Place(const LaunchOptions& o);
  // Notes the size and place of the window while it is neither full screen nor minimised,
  // which is what the next start restores under a full-screen flag.
  void Track();
  // Stores what Track noted, for the next start.
  void Remember();

  // Draws and shows the frame, unless it is the one already on the window. The time spent goes
  // into `stats`; false when nothing needed drawing.
  bool Present(FrameStats& stats);

  PointerStream& pointers() { return pointers_; }
  // The window's image in pixels, backdrop included: what a snapshot of the window shows.
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }

  // Presenting already waits for the screen when it refreshes at about our rate; a beat of our
  // own would drift against the screen's and drop a frame now and then.
  bool vsyncPaces(int framesPerSecond) const;

 private:
  static std::vector<SDL_Rect> DisplayBounds();
  void Shown();  // after each frame shown

  WindowPlacement normal_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  Viewport view_;  // where the game sits in the window; the backdrop fills the rest
  bool redraw_ = true;
  bool iconSet_ = false;
  std::vector<uint32_t> image_;
  PointerStream pointers_;
};

}  // namespace hh::platform
