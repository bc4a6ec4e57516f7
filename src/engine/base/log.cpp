#include "engine/base/log.h"

#include <cstdio>
#include <string>

#include "engine/trace/trace.h"

namespace hh::Debug {
namespace {
bool g_enabled = true;
bool g_echo = true;

void Write(std::string_view level, std::string_view message) {
  if (g_echo)
    std::fprintf(stderr, "[%.*s] %.*s\n", int(level.size()), level.data(), int(message.size()),
                 message.data());
  if (trace::Enabled()) {
    nlohmann::json r = {{"type", "log"}, {"text", std::string(message)}};
    if (level != "log") r["level"] = std::string(level);
    trace::Emit(std::move(r));
  }
}
}  // namespace

void SetLogEnabled(bool enabled) {
  g_enabled = enabled;
}
bool LogEnabled() {
  return g_enabled;
}
void SetStderrEcho(bool on) {
  g_echo = on;
}

void Log(std::string_view message) {
  if (g_enabled) Write("log", message);
}
void LogWarning(std::string_view message) {
  Write("warning", message);
}
void LogError(std::string_view message) {
  Write("error", message);
}

}  // namespace hh::Debug
