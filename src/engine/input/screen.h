#pragma once

namespace hh {

// The screen (or window image) size in pixels, set by the platform.
class Screen {
 public:
  // The design's portrait phone, until the platform says otherwise.
  static constexpr int kDefaultWidth = 1080, kDefaultHeight = 1920;

  static int width() { return width_; }
  static int height() { return height_; }
  static float aspect() { return height_ > 0 ? float(width_) / float(height_) : 1.0f; }
  static void SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }

 private:
  static inline int width_ = kDefaultWidth, height_ = kDefaultHeight;
};

}  // namespace hh
