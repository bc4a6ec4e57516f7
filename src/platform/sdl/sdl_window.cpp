#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/input/screen.h"
#include "engine/render/cairo_rasterizer.h"
#include "engine/render/pillarbox.h"
#include "engine/render/frame_builder.h"
#include "engine/storage/player_prefs.h"
#include "platform/sdl/window_icon.h"

namespace hh::platform {

namespace {

constexpr const char* kXKey = "WindowX";
constexpr const char* kYKey = "WindowY";
constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";
constexpr const char* kFullscreenKey = "WindowFullscreen";

}  // namespace

Window::~Window() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Window::Open(const LaunchOptions& o) {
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
    if (!renderer_) Debug::LogWarning(std::string("Window: no accelerated renderer (") + SDL_GetError() + ")");
  }
  Resize();
  return renderer_ ? texture_ != nullptr : SDL_GetWindowSurface(window_) != nullptr;
}

void Window::Resize() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (renderer_) {
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) pw = ph = 0;
  } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
    pw = surface->w;
    ph = surface->h;
  }
  if (pw <= 0 || ph <= 0) pw = w, ph = h;
  view_ = Viewport::For(pw, ph);
  pointers_.SetSizes({w, h}, {pw, ph}, {view_.x, view_.y});
  Screen::SetSize(view_.width, view_.height);
  redraw_ = true;
  if (pw == width_ && ph == height_ && (texture_ || !renderer_)) return;
  width_ = std::max(pw, 1);
  height_ = std::max(ph, 1);
  if (!renderer_) return;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
}

void Window::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Resize();
}

bool Window::fullscreen() const {
  return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::Place(const LaunchOptions& o) {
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

void Window::Track() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  SDL_GetWindowSize(window_, &normal_.width, &normal_.height);
  SDL_GetWindowPosition(window_, &normal_.x, &normal_.y);
}

void Window::Remember() {
  const int full = fullscreen() ? 1 : 0;
  const std::pair<const char*, int> values[] = {{kXKey, normal_.x},
                                                {kYKey, normal_.y},
                                                {kWidthKey, normal_.width},
                                                {kHeightKey, normal_.height},
                                                {kFullscreenKey, full}};
  // Each set commits to the disk: only what changed is written. A stored value that is not a whole
  // number (read as the default, with a warning) is replaced by the one used, so it warns once.
  for (auto [key, value] : values)
    if (PlayerPrefs::GetInt(key, INT_MIN) != value) PlayerPrefs::SetInt(key, value);
}

bool Window::Present(FrameStats& stats) {
  const auto built = FrameStats::Now();
  const bool changed = BuildFrame(view_.width, view_.height);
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
    PaintBackdrop(static_cast<uint8_t*>(pixels), width_, height_, pitch, view_);
    RasterizeFrame(ViewportPixels(static_cast<uint8_t*>(pixels), pitch, view_), view_.width, view_.height, pitch);
    SDL_UnlockTexture(texture_);
    const auto drawn = FrameStats::Now();
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    stats.Presented(drawn - start, FrameStats::Now() - drawn);
    Shown();
    return true;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  if (surface->w != width_ || surface->h != height_) {
    Resize();
    BuildFrame(view_.width, view_.height);
  }
  const Uint32 format = surface->format->format;
  const bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  // The window's surface keeps what it was given, so only the pixels that changed are painted
  // and shown again.
  if (direct) {
    if (forced) PaintBackdrop(static_cast<uint8_t*>(surface->pixels), width_, height_, surface->pitch, view_);
    RasterizeFrame(ViewportPixels(static_cast<uint8_t*>(surface->pixels), surface->pitch, view_), view_.width,
                   view_.height, surface->pitch, !forced);
  } else {
    // An unusual visual: draw aside, then let SDL convert.
    image_.resize(size_t(width_) * size_t(height_));
    uint8_t* image = reinterpret_cast<uint8_t*>(image_.data());
    if (forced) PaintBackdrop(image, width_, height_, width_ * 4, view_);
    RasterizeFrame(ViewportPixels(image, width_ * 4, view_), view_.width, view_.height, width_ * 4, !forced);
    SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_ARGB8888, image_.data(), width_ * 4, format,
                      surface->pixels, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  const auto drawn = FrameStats::Now();
  const PixelBox box = InWindow(LastFrameChange(), view_);
  if (forced || box == PixelBox{0, 0, width_, height_}) {
    SDL_UpdateWindowSurface(window_);
  } else if (!box.empty()) {
    const SDL_Rect rect{box.x0, box.y0, box.width(), box.height()};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
  stats.Presented(drawn - start, FrameStats::Now() - drawn);
  Shown();
  return true;
}

void Window::Shown() {
  // Drawing the icon parses and rasterises art: after the first frame, which it would delay.
  if (iconSet_) return;
  iconSet_ = true;
  SetWindowIcon(window_);
}

bool Window::vsyncPaces(int framesPerSecond) const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC))
    return false;
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return false;
  return std::abs(mode.refresh_rate - framesPerSecond) <= 1;
}

std::vector<SDL_Rect> Window::DisplayBounds() {
  std::vector<SDL_Rect> out;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) out.push_back(r);
  }
  return out;
}

}  // namespace hh::platform
