#include "platform/sdl/window_app.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include <SDL.h>

#include "engine/render/cairo_rasterizer.h"
#include "engine/render/frame_builder.h"
#include "engine/render/pillarbox.h"
#include "engine/render/svg_image.h"
#include "engine/render/text_layout.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/ui_draw.h"
#include "platform/sdl/live_loop.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_script.h"
#include "platform/sdl/window_session.h"

namespace hh::platform {

namespace {

extern "C" void OnQuitSignal(int) {
  QuitSignalled() = true;
}

}  // namespace

int RunWindow(const LaunchOptions& options) {
  // Touches arrive as touches; the mouse stays a mouse.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  const char* noDisplay =
      "hurryhome: no display to open a window on; `hurryhome --headless` runs the game without one\n";
  // Asking SDL with no display at all makes its drivers print their own complaints first.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    std::cerr << noDisplay;
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "hurryhome: no display to open a window on (" << SDL_GetError()
              << "); `hurryhome --headless` runs the game without one\n";
    return 1;
  }
  // With no display SDL quietly falls back to drawing nowhere; only a driver asked for by name
  // (tests ask for "dummy") may do that.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    std::cerr << noDisplay;
    SDL_Quit();
    return 1;
  }
  int code = 0;
  {
    Window window;
    // The fonts and librsvg start beside the window and the game's start, so the first frame's
    // labels and pictures find them ready. Not before SDL starts: Xlib reads its locale files a
    // character at a time, several times slower once the process has a second thread.
    std::jthread warm([] {
      WarmTextShaping();
      SvgImage::WarmUp();
    });
    if (!window.Open(options)) {
      std::cerr << "hurryhome: cannot open a window (" << SDL_GetError()
                << "); `hurryhome --headless` runs the game without one\n";
      SDL_Quit();
      return 1;
    }
    QuitSignalled() = false;
    auto oldTerm = std::signal(SIGTERM, OnQuitSignal);
    auto oldInt = std::signal(SIGINT, OnQuitSignal);
    code = options.script.empty() && options.replay.empty() ? PlayLive(window, options) : PlayScript(window, options);
    std::signal(SIGTERM, oldTerm);
    std::signal(SIGINT, oldInt);
  }
  // Everything was committed as it was set; closing the store checkpoints its journal.
  PlayerPrefs::Close();
  SDL_Quit();
  return code;
}

void InstallWindowHooks(HeadlessHooks& hooks) {
  static InterfaceLayer interfaceLayer;
  FrameBuilder::AddScreenLayer(&interfaceLayer);
  hooks.window = RunWindow;
  hooks.snapshot = [](const std::string& file, int width, int height) {
    return RenderWindowToPng(file, width, height);
  };
}

}  // namespace hh::platform
