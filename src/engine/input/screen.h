#pragma once

namespace hh {

// The size of the screen in pixels, as the platform sets it (the window, or --screen when
// headless). Screen positions have their origin at the bottom left, y up.
class Screen {
 public:
  static int width() { return w_; }
  static int height() { return h_; }
  // Sizes below one pixel would make every mapping divide by zero; they count as one.
  static void SetSize(int w, int h) {
    w_ = w < 1 ? 1 : w;
    h_ = h < 1 ? 1 : h;
  }

 private:
  static inline int w_ = 1080, h_ = 1920;
};

}  // namespace hh
