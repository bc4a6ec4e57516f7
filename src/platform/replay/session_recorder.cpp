/*
 * Turns what reaches the game into lines of JSON text, gathered in two stages. Each input becomes
 * a small array that Event joins to the pending list; Frame wraps that list in one line and Append
 * copies it into the fixed buffer. Begin must come first, as everything before it is dropped. Text
 * and WriteForCrash both read the committed part of the buffer and add a closing line with a frame
 * count and a digest, so their two ways of building that line must stay in step.
 */
#include "platform/replay/session_recorder.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/replay/text_buffer.h"

namespace hh::platform {
namespace {

// Room kept for the closing line.
constexpr size_t kClosingRoom = 160;

// Writes `v` in decimal at `out`; returns the characters written. Safe in a signal handler.
size_t Digits(char* out, uint64_t v) {
  char tmp[24];
  size_t n = 0;
  // The body runs at least once, so zero gives "0"; digits come out lowest first, 305 as 5, 0, 3,
  // and are turned round below.
  do {
    tmp[n++] = char('0' + v % 10);
    v /= 10;
  } while (v);
  for (size_t i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
  return n;
}

void AppendNumber(std::string& out, int64_t v) {
  char tmp[24];
  if (v < 0) {
    out += '-';
    // Negating v + 1 avoids the overflow that negating the smallest int64_t would cause; the
    // missing 1 is added back unsigned.
    out.append(tmp, Digits(tmp, uint64_t(-(v + 1)) + 1));
  } else {
    out.append(tmp, Digits(tmp, uint64_t(v)));
  }
}

// Nine significant digits bring a float back exactly, through a double or not.
// "%.9g", which brings the float back exactly; to_chars writes the same text without printf's
// format parsing and locale, every frame.
void AppendFloat(std::string& out, float v) {
  char tmp[32];
  // JSON has no infinity or NaN, so these are written as 0.
  const auto end = std::to_chars(tmp, tmp + sizeof tmp, double(std::isfinite(v) ? v : 0.0f),
                                 std::chars_format::general, 9)
                       .ptr;
  out.append(tmp, size_t(end - tmp));
}

}  // namespace

uint64_t RecordingDigest(std::string_view text, uint64_t digest) {
  // Unsigned, so a byte above 127 is not sign-extended into the upper bits of the digest.
  for (unsigned char c : text) {
    digest ^= c;
    digest *= 1099511628211ull;
  }
  return digest;
}

SessionRecorder::SessionRecorder(size_t capacity) : capacity_(capacity) {}

void SessionRecorder::Begin(const nlohmann::json& header) {
  // Untouched pages cost nothing: the buffer is only as big as what is written.
  buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
  started_ = true;
  full_ = false;
  committed_ = 0;
  frames_ = 0;
  events_.clear();
  events_.reserve(4096);
  // Dumped without indentation to stay on one line; invalid UTF-8 is replaced where the default
  // handler would throw.
  Append(nlohmann::json{{"recording", header}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
         "\n");
}

void SessionRecorder::Append(std::string_view line) {
  if (!started_ || full_) return;
  const size_t at = committed_.load(std::memory_order_relaxed);
  // A line goes in whole or not at all. With the default 8388608 bytes, the last line must end by
  // 8388448; the first that does not fit ends the recording for good, even if a shorter one would
  // still fit.
  if (at + line.size() + kClosingRoom > capacity_) {
    full_ = true;
    return;
  }
  std::memcpy(buffer_.get() + at, line.data(), line.size());
  // Published only after the bytes are copied, so a signal handler that interrupts the copy still
  // sees whole lines.
  committed_.store(at + line.size(), std::memory_order_release);
}

void SessionRecorder::Event(std::string_view text) {
  if (!recording()) return;
  if (!events_.empty()) events_ += ',';
  events_ += text;
}

void SessionRecorder::Pointer(const hh::Pointer& p) {
  if (!recording()) return;
  std::string e = "[\"p\",";
  AppendNumber(e, p.id);
  e += ',';
  // The phase is stored as its enum number, so renumbering the enum would change what saved
  // recordings mean.
  AppendNumber(e, int(p.phase));
  e += ',';
  AppendFloat(e, p.position.x);
  e += ',';
  AppendFloat(e, p.position.y);
  e += ']';
  Event(e);
}

void SessionRecorder::Key(std::string_view key) {
  Event("[\"key\"," + nlohmann::json(std::string(key)).dump() + "]");
}

void SessionRecorder::Tap(std::string_view path) {
  Event("[\"tap\"," + nlohmann::json(std::string(path)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
        "]");
}

void SessionRecorder::Ads(std::string_view mode) {
  Event("[\"ads\"," + nlohmann::json(std::string(mode)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
        "]");
}

void SessionRecorder::Screen(int width, int height) {
  std::string e = "[\"screen\",";
  AppendNumber(e, width);
  e += ',';
  AppendNumber(e, height);
  e += ']';
  Event(e);
}

void SessionRecorder::Pause(bool paused) {
  Event(paused ? "[\"pause\",true]" : "[\"pause\",false]");
}

void SessionRecorder::Wall(int64_t milliseconds) {
  std::string e = "[\"wall\",";
  AppendNumber(e, milliseconds);
  e += ']';
  Event(e);
}

void SessionRecorder::Record(const nlohmann::json& record) {
  if (!recording()) return;
  Event("[\"rec\"," + record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "]");
}

// Back pressed before a 1/60 second frame that ran two answers gives
// {"in":[["key","back"]],"frame":0.0166666675,"answers":2}.
void SessionRecorder::Frame(float seconds, size_t answers) {
  if (!recording()) return;
  std::string line;
  line.reserve(events_.size() + 48);
  line += '{';
  if (!events_.empty()) {
    line += "\"in\":[";
    line += events_;
    line += "],";
    events_.clear();
  }
  line += "\"frame\":";
  AppendFloat(line, seconds);
  if (answers) {
    line += ",\"answers\":";
    AppendNumber(line, int64_t(answers));
  }
  line += "}\n";
  Append(line);
  // A frame whose line did not fit is not counted, so the count matches the frame lines in the
  // buffer.
  if (!full_) ++frames_;
}

std::string SessionRecorder::Closing(const char* why) const {
  const std::string_view body(buffer_.get(), committed_.load(std::memory_order_acquire));
  std::string line;
  if (!events_.empty()) line += "{\"in\":[" + events_ + "]}\n";
  char hex[17] = {};
  // Events not yet closed by a frame get a line of their own, and the digest runs on from the
  // buffer over that line too.
  const uint64_t digest = RecordingDigest(line, RecordingDigest(body));
  // Highest four bits first, with leading zeros kept, so the digest is always 16 characters.
  for (int i = 0; i < 16; ++i) hex[i] = "0123456789abcdef"[(digest >> (4 * (15 - i))) & 15];
  line += "{\"end\":{\"frames\":";
  AppendNumber(line, frames_);
  line += ",\"digest\":\"";
  line += hex;
  line += '"';
  if (full_) line += ",\"full\":true";
  if (why && *why) line += std::string(",\"crash\":\"") + why + "\"";
  line += "}}\n";
  return line;
}

std::string SessionRecorder::Text() const {
  if (!started_) return {};
  return std::string(buffer_.get(), committed_.load(std::memory_order_acquire)) + Closing(nullptr);
}

void SessionRecorder::WriteForCrash(int fd, const char* why) const {
  if (!started_) return;
  const size_t size = committed_.load(std::memory_order_acquire);
  // Unlike Text, this leaves out events_: a std::string may be half changed when the signal comes.
  // The digest therefore covers the buffer alone.
  WriteFully(fd, buffer_.get(), size);
  // The frame under way is lost with its events; the closing line is built by hand.
  const uint64_t digest = RecordingDigest(std::string_view(buffer_.get(), size));
  char line[kClosingRoom + 64];
  size_t n = 0;
  // Copies into the stack array without allocating, and stops short of its end if the text is too
  // long.
  auto put = [&](const char* s) {
    while (*s && n < sizeof line - 4) line[n++] = *s++;
  };
  put("{\"end\":{\"frames\":");
  n += Digits(line + n, uint64_t(frames_));
  put(",\"digest\":\"");
  for (int i = 15; i >= 0; --i) line[n++] = "0123456789abcdef"[(digest >> (4 * i)) & 15];
  put("\"");
  if (full_) put(",\"full\":true");
  put(",\"crash\":\"");
  put(why ? why : "signal");
  put("\"}}\n");
  WriteFully(fd, line, n);
}

}  // namespace hh::platform
