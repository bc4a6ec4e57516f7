#include "game/gameplay/draw/level_folder.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <thread>

#include "engine/base/log.h"

namespace hh::game {

namespace fs = std::filesystem;

namespace {

// Enough to read a folder in a fraction of the time; more only contend for the disk and the heap.
constexpr size_t kReaders = 4;

// One entry of the folder's listing: a misnamed file's warning, or a level file and, once read,
// what registers it.
struct Listed {
  std::string warning;
  std::string file, resourcePath;
  LevelFolder::Registrar registrar;
  std::exception_ptr failed;
};

void ReadAll(std::vector<Listed>& listed, LevelFolder::ReadFile read) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < listed.size();) {
      Listed& l = listed[i];
      if (l.file.empty()) continue;
      try {
        l.registrar = read(l.file, l.resourcePath);
      } catch (...) {
        l.failed = std::current_exception();  // thrown again where it would have been
      }
    }
  };
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t helpers = std::min({kReaders, cores, listed.size() / 16 + 1}) - 1;
  std::vector<std::jthread> threads;
  for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
  work();
}

}  // namespace

int LevelFolder::Register(const std::string& levelsDir, const std::string& folder,
                          std::vector<std::string>& problems, ReadFile read, size_t maxDigits) {
  std::error_code ec;
  const fs::path dir = fs::path(levelsDir) / folder;
  if (!fs::is_directory(dir, ec)) return 0;
  std::vector<Listed> listed;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const fs::path& p = entry.path();
    if (p.extension() != ".json") continue;
    const std::string stem = p.stem().string();
    if (stem.rfind("Level", 0) != 0 || stem.size() == 5 || stem.size() - 5 > maxDigits ||
        stem.find_first_not_of("0123456789", 5) != std::string::npos) {
      listed.push_back({"Level: " + p.string() + ": not named Level<N>.json, so no level number; skipped"});
      continue;
    }
    listed.push_back({"", p.string(), folder + "/" + stem});
  }
  ReadAll(listed, read);
  int good = 0;
  for (Listed& l : listed) {
    if (!l.warning.empty()) {
      problems.push_back(l.warning);
      Debug::LogWarning(problems.back());
      continue;
    }
    if (l.failed) std::rethrow_exception(l.failed);
    good += l.registrar(problems) ? 1 : 0;
  }
  return good;
}

void LevelFolder::Refuse(const std::string& message, const std::string& resourcePath,
                         std::vector<std::string>& problems) {
  Debug::LogError(message);
  problems.push_back(message);
  Resources::Unregister(resourcePath);
}

}  // namespace hh::game
