#pragma once

#include <memory>
#include <string>

#include "platform/hooks.h"
#include "platform/launch_options.h"
#include "platform/replay/session_recorder.h"
#include "platform/replay/text_buffer.h"
#include "platform/replay/trace_writer.h"

namespace hh::platform {

// The window's session kept as it is played, so that it can be replayed: the hooks the game is
// fed through (start, pointers, keys, taps, adverts) pass through it, the trace and the last log
// lines are kept beside it, and the wall-clock readings are noted. It writes a bug report on
// request (F12, the settings' "Report a problem") and from a fatal signal; --record writes the
// recording at the end. One at a time; it puts everything back when it goes.
class RecordedSession {
 public:
  // `ownTrace`: the session writes the trace (--trace) itself; the runner does so for --script.
  RecordedSession(const LaunchOptions& options, bool ownTrace);
  ~RecordedSession();
  RecordedSession(const RecordedSession&) = delete;
  RecordedSession& operator=(const RecordedSession&) = delete;

  static RecordedSession* Current();

  // Around each engine step.
  void BeginFrame();
  void EndFrame(float seconds);
  // A pause told to the game, noted first.
  void Pause(bool paused);
  // Writes a bug report folder; returns where, or "" (the reason is said).
  std::string WriteReport();
  // The session is over: --record is written, and what follows (the game torn down) is not kept.
  void Finish();

  const SessionRecorder& recorder() const { return recorder_; }

 private:
  struct Capture;  // holds capture off while the game acts on a replayable input
  void Start(const LaunchOptions& options);
  bool capturing() const { return started_ && !inFrame_ && quiet_ == 0; }
  void PrepareCrashReport();

  LaunchOptions options_;
  SessionRecorder recorder_;
  TextBuffer trace_;
  TextBuffer log_;
  std::unique_ptr<TraceWriter> writer_;
  HeadlessHooks saved_;
  nlohmann::json dataCopy_;
  int lastWidth_ = 0, lastHeight_ = 0;
  size_t traceAtFrameStart_ = 0;  // a report asked for inside a frame keeps the trace to there
  bool started_ = false;
  bool finished_ = false;
  bool inFrame_ = false;
  int quiet_ = 0;
};

}  // namespace hh::platform
