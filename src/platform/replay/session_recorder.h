#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/input/pointer.h"

namespace hh::platform {

// A played session as a runner script, kept in memory as it is played: a header line, then one
// line per frame with what reached the game before it (pointers, keys, taps, the screen's size,
// pauses, wall-clock readings, the platform's own trace records) and how many outside answers it
// ran. Everything is text from the moment it is recorded, into one buffer allocated at the start,
// so a fatal signal can write it with nothing but write(2).
//
// The buffer is bounded; a session that outgrows it stops recording and says so (a replay needs
// the session from its start: the game's state at a later moment is not something a file holds).
class SessionRecorder {
 public:
  static constexpr int kFormat = 1;
  explicit SessionRecorder(size_t capacity = size_t(8) << 20);

  // Starts the recording with its header object ({"recording": header}).
  void Begin(const nlohmann::json& header);
  bool recording() const { return started_ && !full_; }
  bool full() const { return full_; }

  // What reaches the game before the next frame.
  void Pointer(const hh::Pointer& p);
  void Key(std::string_view key);  // "back", "h", "d", "a"
  void Tap(std::string_view path);
  void Ads(std::string_view mode);
  void Screen(int width, int height);
  void Pause(bool paused);
  void Wall(int64_t millisecondsSinceEpoch);
  // A trace record the platform made outside the game (a log line, the window's own
  // preferences): the replay writes it again at the same place.
  void Record(const nlohmann::json& record);
  // Closes the frame just stepped: its length (the float the engine was given) and the outside
  // answers it ran.
  void Frame(float seconds, size_t answers);

  long frames() const { return frames_; }
  // The recording so far (header and closed frames), then a closing line.
  std::string Text() const;
  // The same, from a fatal-signal handler: write(2) only. `why` goes into the closing line.
  void WriteForCrash(int fd, const char* why) const;

 private:
  void Event(std::string_view text);
  void Append(std::string_view line);
  std::string Closing(const char* why) const;

  std::unique_ptr<char[]> buffer_;
  size_t capacity_;
  std::atomic<size_t> committed_{0};  // bytes of whole lines
  std::string events_;                 // this frame's events, comma separated
  long frames_ = 0;
  bool started_ = false;
  bool full_ = false;
};

// The digest a recording's closing line carries: FNV-1a over every byte before it.
uint64_t RecordingDigest(std::string_view text, uint64_t digest = 1469598103934665603ull);

}  // namespace hh::platform
