#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/storage/data_folder.h"
#include "fuzz/fuzz_targets.h"
#include "game/game_setup.h"

namespace hh::fuzz {

namespace fs = std::filesystem;

namespace {
fs::path& Folder() {
  static fs::path folder;
  return folder;
}
}  // namespace

void SetUp() {
  if (!Folder().empty()) return;
  std::string pattern = (fs::temp_directory_path() / "hh-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  Folder() = pattern;
  DataFolder::Set(Folder() / "data");
  // Every bad input is logged; a run of millions would drown the fuzzer's own report.
  Debug::SetStderrEcho(false);
  game::RegisterGame();
  // The folder goes with the process, however the fuzzer ends it.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
  });
}

std::string Scratch(const std::string& name, const std::string& text) {
  const fs::path file = Folder() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  return file.string();
}

void CheckOneLine(const std::string& message) {
  if (message.empty() || message.find('\n') != std::string::npos) {
    std::fprintf(stderr, "refused without a one-line reason: [%s]\n", message.c_str());
    std::abort();
  }
}

void LogLinesAreOneLine::Write(const nlohmann::json& record) {
  if (record.value("type", "") == "log") CheckOneLine(record.value("text", ""));
}

}  // namespace hh::fuzz
