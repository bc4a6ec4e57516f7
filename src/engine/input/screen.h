#pragma once

namespace hh {

// The screen (or window image) size in pixels, set by the platform.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float aspect() { return height_ > 0 ? float(width_) / float(height_) : 1.0f; }
  static void SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }

 private:
  static inline int width_ = 1080, height_ = 1920;
};

}  // namespace hh
