#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace hh::Debug {

// The loading flow switches the debug log off for players; warnings and errors stay on, because
// they are what a player or level maker needs to see when a file is bad.
void SetLogEnabled(bool enabled);
bool LogEnabled();

// `text` with its control characters escaped (\n, \t, \x1b): a quoted key or report with a
// newline in it would otherwise pass for two lines, the second one forged.
std::string OneLine(std::string_view text);

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

// Tests silence stderr while still collecting trace records.
void SetStderrEcho(bool on);

// Hears every line written, as "[level] text" (a bug report keeps the last ones). One listener;
// empty removes it. It is the program's (the platform's choice), not a run's.
void SetListener(std::function<void(std::string_view line)> listener);

// The two switches above; each run starts with both on.
struct Switches {
  bool enabled = true;
  bool echo = true;
};

}  // namespace hh::Debug
