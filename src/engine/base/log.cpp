/*
 * Turns each message into a single line and hands it to up to three places: stderr, the listener
 * and the trace. The public calls differ in their level, and only `Log` is gated by the `enabled`
 * switch. They all end in `Write`, which escapes the message once so that the three places get the
 * same text. The switches belong to the current run, the listener to the whole program.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/base/per_run.h"
#include "engine/trace/trace.h"

namespace hh::Debug {
namespace {
Switches& S() {
  return PerRun<Switches>::get();
}

std::function<void(std::string_view)>& Listener() {
  static std::function<void(std::string_view)> listener;
  return listener;
}

// A message without control characters is used in place. Otherwise `escaped` owns the text that
// `message` views, so it has to live until the last place has been served.
void Write(std::string_view level, std::string_view raw) {
  const bool clean = std::all_of(raw.begin(), raw.end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f; });
  std::string escaped;
  if (!clean) escaped = OneLine(raw);
  std::string_view message = clean ? raw : std::string_view(escaped);
  if (S().echo)
    std::fprintf(stderr, "[%.*s] %.*s\n", int(level.size()), level.data(), int(message.size()),
                 message.data());
  if (Listener()) {
    std::string line;
    line.reserve(level.size() + message.size() + 3);
    line.append("[").append(level).append("] ").append(message);
    Listener()(line);
  }
  if (trace::Enabled()) {
    nlohmann::json r = {{"type", "log"}, {"text", std::string(message)}};
    if (level != "log") r["level"] = std::string(level);
    trace::Emit(std::move(r));
  }
}
}  // namespace

// A log line is one line whatever it quotes: a key or a report with a newline in it would
// otherwise pass for two messages, the second one forged.
std::string OneLine(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  for (char c : message) {
    // Plain char may be signed: bytes from 0x80 up, as in UTF-8 text, would then compare below
    // 0x20 and be escaped.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) {
      out += c;
      continue;
    }
    static const char kHex[] = "0123456789abcdef";
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Two hex digits, high half first: 0x1b splits into 1 and 11, which gives \x1b.
        out.append("\\x").append(1, kHex[u >> 4]).append(1, kHex[u & 15]);
    }
  }
  return out;
}

void SetLogEnabled(bool enabled) {
  S().enabled = enabled;
}
bool LogEnabled() {
  return S().enabled;
}
void SetStderrEcho(bool on) {
  S().echo = on;
}
void SetListener(std::function<void(std::string_view line)> listener) {
  Listener() = std::move(listener);
}

void Log(std::string_view message) {
  if (S().enabled) Write("log", message);
}
void LogWarning(std::string_view message) {
  Write("warning", message);
}
void LogError(std::string_view message) {
  Write("error", message);
}

}  // namespace hh::Debug
