#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/trace/trace.h"

namespace hh::fuzz {

// One entry per loader of outside data. Each takes the bytes as the game takes that file and uses
// whatever it accepts the way the game does; whatever the bytes, nothing may crash, hang or leak.
// libFuzzer drives them (`make fuzz`), and the test suite replays tests/fuzz/regressions.
int LevelFile(const std::uint8_t* data, std::size_t size);
int SaveRecord(const std::uint8_t* data, std::size_t size);
int ListPreference(const std::uint8_t* data, std::size_t size);
int RunnerScript(const std::uint8_t* data, std::size_t size);
int Rig(const std::uint8_t* data, std::size_t size);
int AudioRecipe(const std::uint8_t* data, std::size_t size);
int Catalogue(const std::uint8_t* data, std::size_t size);
int RemoteValues(const std::uint8_t* data, std::size_t size);
int RopeLevel(const std::uint8_t* data, std::size_t size);
int NotificationTexts(const std::uint8_t* data, std::size_t size);
int PictureManifest(const std::uint8_t* data, std::size_t size);
int StringsTable(const std::uint8_t* data, std::size_t size);
int Recording(const std::uint8_t* data, std::size_t size);

// Once per process: a scratch data folder, the game's templates, and a quiet log.
void SetUp();
// A file in the scratch folder, rewritten with `text`.
std::string Scratch(const std::string& name, const std::string& text);
// A refusal must still be one line: a fault, not a crash.
void CheckOneLine(const std::string& message);

// While it lives, every log line written must be one line too.
class LogLinesAreOneLine : public trace::Sink {
 public:
  LogLinesAreOneLine() { trace::Install(this); }
  ~LogLinesAreOneLine() override { trace::Install(nullptr); }
  LogLinesAreOneLine(const LogLinesAreOneLine&) = delete;
  LogLinesAreOneLine& operator=(const LogLinesAreOneLine&) = delete;
  void Write(const nlohmann::json& record) override;
};

}  // namespace hh::fuzz
