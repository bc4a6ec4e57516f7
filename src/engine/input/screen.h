#pragma once

#include "engine/base/per_run.h"

namespace hh {

// The screen (or window image) size in pixels, set by the platform; each run starts at the
// design's phone until told otherwise.
class Screen {
 public:
  // The design's portrait phone, until the platform says otherwise.
  static constexpr int kDefaultWidth = 1080, kDefaultHeight = 1920;

  static int width() { return S().width; }
  static int height() { return S().height; }
  static float aspect() {
    const State& s = S();
    return s.height > 0 ? float(s.width) / float(s.height) : 1.0f;
  }
  static void SetSize(int width, int height) {
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
  }

  struct State {
    int width = kDefaultWidth, height = kDefaultHeight;
  };

 private:
  static State& S() { return PerRun<State>::get(); }
};

}  // namespace hh
