#include "platform/sdl/window_app.h"

#include "platform/sdl/sdl_mixer_device.h"
#include "platform/sdl/sdl_url_opener.h"
#include "platform/sdl/sdl_vibrator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <vector>

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/cairo_rasterizer.h"
#include "engine/render/frame_builder.h"
#include "engine/runtime/engine.h"
#include "engine/sdk/ad_network.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/ui_draw.h"
#include "platform/frame_stats.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/pointer_stream.h"
#include "platform/sdl/window_placement.h"

namespace hh::platform {

namespace {

std::atomic<bool> quitRequested{false};

// 1 while a window is open; still 1 at the next start means the last one never closed.
constexpr const char* kSessionOpenKey = "WindowSessionOpen";

extern "C" void OnQuitSignal(int) {
  quitRequested = true;
}

class Window {
 public:
  ~Window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }

  // Opens hidden: where it goes is read from the preferences, which the start-up opens.
  bool Open(const LaunchOptions& o) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Hurry Home", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth,
                               o.windowHeight, flags);
    if (!window_) return false;
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // Our image is drawn on the processor either way; copying it to the window's own surface
    // skips loading a GL driver just to show a texture (on software GL that is most of the
    // memory and of the start-up). The accelerated renderer stays for the screens it helps.
    // SDL would otherwise back the window's surface with a GL texture of its own.
    if (o.renderer != "gl") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (o.renderer == "gl") {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (!renderer_)
        Debug::LogWarning(std::string("Window: no accelerated renderer (") + SDL_GetError() + ")");
    }
    Resize();
    return renderer_ ? texture_ != nullptr : SDL_GetWindowSurface(window_) != nullptr;
  }

  // The image is sized from the window's pixels, not its points, so high-DPI screens stay sharp.
  void Resize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (renderer_) {
      if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) pw = ph = 0;
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
      pw = surface->w;
      ph = surface->h;
    }
    if (pw <= 0 || ph <= 0) pw = w, ph = h;
    pointers_.SetSizes({w, h}, {pw, ph});
    Screen::SetSize(pw, ph);
    redraw_ = true;
    if (pw == width_ && ph == height_ && (texture_ || !renderer_)) return;
    width_ = std::max(pw, 1);
    height_ = std::max(ph, 1);
    if (!renderer_) return;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
  }

  // The window was uncovered or its contents lost: draw the next frame whatever it shows.
  void Invalidate() { redraw_ = true; }

  void ToggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    Resize();
  }
  bool fullscreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

  // The window as the player last left it, unless the command line placed it; then shown.
  void Place(const LaunchOptions& o) {
    if (!o.windowPlaced && PlayerPrefs::HasKey(kWidthKey)) {
      const WindowPlacement stored{PlayerPrefs::GetInt(kXKey), PlayerPrefs::GetInt(kYKey),
                                   PlayerPrefs::GetInt(kWidthKey), PlayerPrefs::GetInt(kHeightKey),
                                   PlayerPrefs::GetInt(kFullscreenKey) == 1};
      const WindowPlacement p = ClampPlacement(stored, DisplayBounds());
      SDL_SetWindowSize(window_, p.width, p.height);
      if (p.x == WindowPlacement::kCentred)
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      else
        SDL_SetWindowPosition(window_, p.x, p.y);
      if (p.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SDL_ShowWindow(window_);
    Resize();
    Track();
  }

  // Notes the size and place of the window while it is neither full screen nor minimised,
  // which is what the next start restores under a full-screen flag.
  void Track() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowSize(window_, &normal_.width, &normal_.height);
    SDL_GetWindowPosition(window_, &normal_.x, &normal_.y);
  }

  void Remember() {
    const int full = fullscreen() ? 1 : 0;
    const std::pair<const char*, int> values[] = {{kXKey, normal_.x},
                                                  {kYKey, normal_.y},
                                                  {kWidthKey, normal_.width},
                                                  {kHeightKey, normal_.height},
                                                  {kFullscreenKey, full}};
    // Each set commits to the disk: only what changed is written.
    for (auto [key, value] : values)
      if (!PlayerPrefs::HasKey(key) || PlayerPrefs::GetInt(key) != value) PlayerPrefs::SetInt(key, value);
  }

  // Draws and shows the frame, unless it is the one already on the window. The time spent goes
  // into `stats`; false when nothing needed drawing.
  bool Present(FrameStats& stats) {
    const auto built = FrameStats::Now();
    const bool changed = BuildFrame(width_, height_);
    const auto start = FrameStats::Now();
    stats.Built(start - built);
    if (!changed && !redraw_) {
      stats.Skipped();
      return false;
    }
    // A forced frame is drawn whole: the surface may have lost what it showed.
    const bool forced = redraw_;
    redraw_ = false;
    if (renderer_) {
      void* pixels = nullptr;
      int pitch = 0;
      if (!texture_ || SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
      // Cairo's ARGB32 is SDL's ARGB8888: the texture's memory is drawn into directly.
      RasterizeFrame(static_cast<uint8_t*>(pixels), width_, height_, pitch);
      SDL_UnlockTexture(texture_);
      const auto drawn = FrameStats::Now();
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_RenderPresent(renderer_);
      stats.Presented(drawn - start, FrameStats::Now() - drawn);
      return true;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    if (surface->w != width_ || surface->h != height_) {
      Resize();
      BuildFrame(width_, height_);
    }
    const Uint32 format = surface->format->format;
    const bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // The window's surface keeps what it was given, so only the pixels that changed are painted
    // and shown again.
    if (direct) {
      RasterizeFrame(static_cast<uint8_t*>(surface->pixels), width_, height_, surface->pitch, !forced);
    } else {
      // An unusual visual: draw aside, then let SDL convert.
      image_.resize(size_t(width_) * size_t(height_));
      RasterizeFrame(reinterpret_cast<uint8_t*>(image_.data()), width_, height_, width_ * 4, !forced);
      SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_ARGB8888, image_.data(), width_ * 4, format,
                        surface->pixels, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const auto drawn = FrameStats::Now();
    const PixelBox box = LastFrameChange();
    if (forced || box == PixelBox{0, 0, width_, height_}) {
      SDL_UpdateWindowSurface(window_);
    } else if (!box.empty()) {
      const SDL_Rect rect{box.x0, box.y0, box.width(), box.height()};
      SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
    }
    stats.Presented(drawn - start, FrameStats::Now() - drawn);
    return true;
  }

  PointerStream& pointers() { return pointers_; }

  // Presenting already waits for the screen when it refreshes at about our rate; a beat of our
  // own would drift against the screen's and drop a frame now and then.
  bool vsyncPaces(int framesPerSecond) const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC))
      return false;
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return false;
    return std::abs(mode.refresh_rate - framesPerSecond) <= 1;
  }

 private:
  static std::vector<SDL_Rect> DisplayBounds() {
    std::vector<SDL_Rect> out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
      SDL_Rect r;
      if (SDL_GetDisplayUsableBounds(i, &r) == 0) out.push_back(r);
    }
    return out;
  }

  static constexpr const char* kXKey = "WindowX";
  static constexpr const char* kYKey = "WindowY";
  static constexpr const char* kWidthKey = "WindowWidth";
  static constexpr const char* kHeightKey = "WindowHeight";
  static constexpr const char* kFullscreenKey = "WindowFullscreen";

  WindowPlacement normal_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool redraw_ = true;
  std::vector<uint32_t> image_;
  PointerStream pointers_;
};

void Deliver(const std::vector<PointerEvent>& events) {
  for (const PointerEvent& e : events) {
    if (e.finger == PointerStream::kMouseFinger) {
      if (e.phase == PointerPhase::Moved)
        Input::FeedMouseMove(e.screen);
      else
        Input::FeedMouseButton(e.phase == PointerPhase::Began, e.screen);
      continue;
    }
    TouchPhase phase = e.phase == PointerPhase::Began   ? TouchPhase::Began
                       : e.phase == PointerPhase::Moved ? TouchPhase::Moved
                                                        : TouchPhase::Ended;
    Input::FeedTouch(e.finger, phase, e.screen);
  }
}

// The app-open advert's "back to the foreground" rides on the advert network's notices.
void PostAppState(bool foreground) {
  sdk::AdNotice n;
  n.kind = sdk::AdNotice::Kind::AppState;
  n.foreground = foreground;
  sdk::AdNetwork::Current().Post(n);
}

// What the frame loop needs to know of the window between frames.
struct Session {
  Window& window;
  SdlMixerDevice* audio;
  bool paused = false;   // minimised, or sent to the background: no frame work at all
  bool resumed = false;  // came back since the last frame: the clock must not see the gap
};

// The game goes to the background and comes back: sound fades either way, and the game hears
// "ApplicationPause" (true going, false back), as a phone's app-state notice.
void SetPaused(Session& s, bool paused) {
  if (s.paused == paused) return;
  s.paused = paused;
  if (s.audio) {
    if (!paused) s.audio->SetPaused(false);
    s.audio->FadeTo(paused ? 0 : 1, 0.5f);
  }
  if (!paused) s.resumed = true;
  Debug::Log(paused ? "Window: paused in the background" : "Window: back in the foreground");
  EventBus::Emit("ApplicationPause", paused);
  PostAppState(!paused);
}

// Returns false when the window should close.
bool HandleEvent(const SDL_Event& e, Session& session) {
  using K = RawPointerEvent::Kind;
  Window& window = session.window;
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(session, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(session, false);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window.Resize();
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED)
        window.Invalidate();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED)
        window.Track();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
          e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        Deliver(window.pointers().ReleaseAll());
      // Only minimising pauses: a window merely out of focus is still watched.
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(session, true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
        SetPaused(session, false);
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11) window.ToggleFullscreen();
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::FeedBack();
      if (e.key.keysym.sym == SDLK_h) Input::FeedKey(KeyCode::H);
      if (e.key.keysym.sym == SDLK_d) Input::FeedKey(KeyCode::D);
      if (e.key.keysym.sym == SDLK_a) Input::FeedKey(KeyCode::A);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      RawPointerEvent r{e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp};
      r.synthetic = e.button.which == SDL_TOUCH_MOUSEID;
      r.button = e.button.button;
      r.position = {e.button.x, e.button.y};
      Deliver(window.pointers().Feed(r));
      break;
    }
    case SDL_MOUSEMOTION: {
      RawPointerEvent r{K::MouseMove};
      r.synthetic = e.motion.which == SDL_TOUCH_MOUSEID;
      r.position = {e.motion.x, e.motion.y};
      Deliver(window.pointers().Feed(r));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      RawPointerEvent r{e.type == SDL_FINGERDOWN ? K::FingerDown
                        : e.type == SDL_FINGERUP ? K::FingerUp
                                                 : K::FingerMove};
      r.synthetic = e.tfinger.touchId == SDL_MOUSE_TOUCHID;
      r.fingerId = e.tfinger.fingerId;
      r.position = {e.tfinger.x, e.tfinger.y};
      Deliver(window.pointers().Feed(r));
      break;
    }
    default:
      break;
  }
  return true;
}

// The sound card is asked for once the first frame is up, from a thread of its own: without one,
// SDL may wait on its device list for a tenth of a second, and neither the first frame nor the
// ones after it should. The game's first sound comes seconds later; until the answer, it is silent.
class AudioOpener {
 public:
  void Begin() {
    if (opening_.valid() || done_) return;
    opening_ = std::async(std::launch::async, [] {
      SdlMixerDevice::Opening opening = SdlMixerDevice::OpenDevice();
      SDL_TLSCleanup();  // SDL keeps its error text per thread and frees it only on threads it made
      return opening;
    });
  }
  // Takes the answer on the game's thread once there is one.
  void Poll(Session& session) {
    if (!opening_.valid() || opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    done_ = true;
    device_ = SdlMixerDevice::Start(opening_.get());
    session.audio = device_.get();
    if (device_ && session.paused) device_->FadeTo(0, 0);
  }
  SdlMixerDevice* device() { return device_.get(); }

 private:
  // Declared first, so the card closes only after an open still under way has finished.
  std::unique_ptr<SdlMixerDevice> device_;
  std::future<SdlMixerDevice::Opening> opening_;
  bool done_ = false;
};

// --script in the window: the runner's fixed frames, each shown as soon as it is made, so a whole
// play can be watched and measured the same way every time. A replay is not the player's
// session: the window's place and the clean-close mark are read, never written.
int PlayScript(Window& window, const LaunchOptions& options) {
  if (!Hooks().playScript) {
    std::cerr << "hurryhome: this build cannot play a script\n";
    return 1;
  }
  Session session{window, nullptr};
  AudioOpener audio;
  bool shown = false;
  SdlVibrator vibrator;
  SdlUrlOpener urlOpener;
  return Hooks().playScript(options, [&](FrameStats& stats) {
    if (!shown) window.Place(options);
    shown = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (!HandleEvent(e, session)) return false;
    if (quitRequested) return false;
    window.Present(stats);
    audio.Begin();
    audio.Poll(session);
    return true;
  });
}

// The player's own session, paced by the clock, until the window closes.
int PlayLive(Window& window, const LaunchOptions& options) {
  int code = 0;
  // Sound and rumble live as long as the window; without a sound card the game plays silent.
  AudioOpener audio;
  Session session{window, nullptr};
  FrameStats stats(options.stats);
  SdlVibrator vibrator;
  SdlUrlOpener urlOpener;
  Engine engine;
  if (Hooks().start) {
    if (std::string error = Hooks().start(options); !error.empty()) {
      std::cerr << "hurryhome: " << error << "\n";
      code = 1;
      quitRequested = true;
    }
  }

  // The preferences are open now: the window comes back as it was left, and a session that
  // never reached its end is noted (everything it saved was committed as it went).
  if (PlayerPrefs::GetInt(kSessionOpenKey) == 1)
    Debug::LogWarning("Window: the last session did not close cleanly; what it saved is kept");
  PlayerPrefs::SetInt(kSessionOpenKey, 1);
  window.Place(options);
  FramePacer pacer(Time::targetFrameRate());
  const double frequency = double(SDL_GetPerformanceFrequency());
  auto now = [&] { return double(SDL_GetPerformanceCounter()) / frequency; };
  double last = now();
  bool running = !quitRequested;
  while (running && !quitRequested) {
    SDL_Event e;
    while (running && SDL_PollEvent(&e)) running = HandleEvent(e, session);
    if (!running) break;
    if (session.paused) {
      audio.Poll(session);
      if (audio.device() && audio.device()->silent()) audio.device()->SetPaused(true);
      if (SDL_WaitEventTimeout(&e, 200)) running = HandleEvent(e, session);
      continue;
    }
    if (session.resumed) {
      session.resumed = false;
      last = now();
    }
    double t = now();
    // The engine caps the physics steps a slow frame may run.
    const auto stepStart = FrameStats::Now();
    engine.Step(float(t - last));
    stats.Simulated(FrameStats::Now() - stepStart);
    last = t;
    if (engine.quitRequested()) break;
    window.Present(stats);
    audio.Begin();
    audio.Poll(session);
    if (options.maxTime && Time::time() >= *options.maxTime - 1e-6) break;
    // Under vsync our beat runs a little fast, so it only ever steps in when presenting does
    // not wait (a virtual display), and then still without spinning.
    const int fps = Time::targetFrameRate();
    pacer.SetRate(window.vsyncPaces(fps) ? fps + 6 : fps);
    double sleep = pacer.SleepAfterFrame(now());
    if (sleep > 0.0005) SDL_Delay(Uint32(sleep * 1000));
  }
  window.Remember();
  PlayerPrefs::SetInt(kSessionOpenKey, 0);
  if (options.stats) std::fputs(stats.Report().c_str(), stdout);
  return code;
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
    if (!window.Open(options)) {
      std::cerr << "hurryhome: cannot open a window (" << SDL_GetError()
                << "); `hurryhome --headless` runs the game without one\n";
      SDL_Quit();
      return 1;
    }
    quitRequested = false;
    auto oldTerm = std::signal(SIGTERM, OnQuitSignal);
    auto oldInt = std::signal(SIGINT, OnQuitSignal);
    code = options.script.empty() ? PlayLive(window, options) : PlayScript(window, options);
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
    return RenderFrameToPng(file, width, height);
  };
}

}  // namespace hh::platform
