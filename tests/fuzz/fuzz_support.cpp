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
  // A run that ended in between (the test suite replays the targets in runs of its own) put the
  // data folder back to the player's: the scratch one comes back, so nothing writes there.
  static int generation = -1;
  if (!Folder().empty()) {
    if (DataFolder::Generation() != generation) {
      DataFolder::Set(Folder() / "data", DataFolder::Durability::Scratch);
      generation = DataFolder::Generation();
    }
    return;
  }
  std::string pattern = (DataFolder::ScratchParent() / "hh-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  Folder() = pattern;
  // Millions of saves: none of them needs to reach the disk.
  DataFolder::Set(Folder() / "data", DataFolder::Durability::Scratch);
  generation = DataFolder::Generation();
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
