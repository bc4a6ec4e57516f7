#pragma once

#include <cstdint>

namespace hh::sdk {

// The device's vibrator. The default one only writes a "vibrate" trace record; a platform with
// something that can shake installs its own.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual void Vibrate(int64_t milliseconds);
  virtual void Cancel() {}

  static Vibrator& Current();
  // nullptr goes back to the default. The caller keeps ownership.
  static void Install(Vibrator* vibrator);
};

}  // namespace hh::sdk
