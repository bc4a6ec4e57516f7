/*
 * Maps a key and folder to a path under the data folder and does the file work behind the Save and
 * Load templates. A save makes the sub-folder if needed, then writes the bytes atomically. A load
 * tells a missing file from an unreadable one by whether the error text is empty; the unreadable
 * one is renamed, so the next save does not overwrite it. Text files take a simpler path with
 * neither tracing nor renaming.
 */
#include "game/profile/save_load_system.h"

#include <system_error>

#include "engine/base/log.h"
#include "engine/storage/aside_name.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/trace/trace.h"

namespace hh::game {
namespace {

namespace fs = std::filesystem;

// Records are a few bytes; anything this big is not one of ours.
constexpr std::uintmax_t kMaxRecordBytes = 16u << 20;

fs::path FolderOf(std::string_view folder) {
  fs::path path = DataFolder::Path();
  if (!folder.empty()) path /= std::string(folder);
  return path;
}

bool MakeFolder(std::string_view folder) {
  // The empty name means the data folder itself, which is not checked or created here.
  if (folder.empty()) return true;
  std::error_code ec;
  fs::path path = FolderOf(folder);
  if (fs::is_directory(path, ec)) return true;
  fs::create_directories(path, ec);
  if (ec) Debug::LogError("Save: cannot create the folder " + path.string() + ": " + ec.message());
  return !ec;
}

// The preference store lives in the data folder too; Clear empties it through the store.
bool IsPreferenceFile(const fs::path& file) {
  // The -wal and -shm files are SQLite's companions to a database in WAL mode. Removing them under
  // an open store could lose committed data, so they are matched along with the database.
  std::string name = file.filename().string();
  std::string db = PlayerPrefs::kFileName;
  return name == db || name == db + "-wal" || name == db + "-shm";
}

}  // namespace

fs::path SaveLoadSystem::PathOf(std::string_view key, std::string_view folder, std::string_view extension) {
  return FolderOf(folder) / (std::string(key) + std::string(extension));
}

bool SaveLoadSystem::HasKey(std::string_view key, std::string_view folder) {
  std::error_code ec;
  return fs::is_regular_file(PathOf(key, folder), ec);
}

bool SaveLoadSystem::SaveBytes(std::span<const std::uint8_t> bytes, std::string_view key,
                               std::string_view folder) {
  if (!MakeFolder(folder)) return false;
  fs::path path = PathOf(key, folder);
  std::string error;
  if (!AtomicFile::Write(path, bytes, &error)) {
    Debug::LogError("Save: could not save " + std::string(key) + " (" + error +
                    "); the game goes on with the record in memory");
    return false;
  }
  // Reached only after a successful write, so a trace never shows a save that failed.
  if (trace::Enabled()) trace::Emit({{"type", "save"}, {"key", std::string(key)}});
  return true;
}

std::optional<std::vector<std::uint8_t>> SaveLoadSystem::LoadBytes(std::string_view key,
                                                                   std::string_view folder,
                                                                   std::string* error) {
  fs::path path = PathOf(key, folder);
  std::error_code ec;
  // Leaves the error text untouched, which is how Load knows there is nothing to set aside.
  if (!fs::exists(path, ec)) {
    Debug::Log("save file not found in " + path.string());
    return std::nullopt;
  }
  if (!fs::is_regular_file(path, ec)) {
    *error = "not a file";
    return std::nullopt;
  }
  // Checked before reading, so an oversized file is never pulled into memory. The limit is 16 MiB,
  // and a file of exactly 16777216 bytes still passes. If the size cannot be had, the read below
  // decides.
  if (auto size = fs::file_size(path, ec); !ec && size > kMaxRecordBytes) {
    *error = "the file is " + std::to_string(size) + " bytes";
    return std::nullopt;
  }
  auto bytes = AtomicFile::Read(path, error);
  // Load takes nullopt with an empty error for a missing file, so a failed read must carry some
  // text or the bad file would not be set aside.
  if (!bytes && error->empty()) *error = "unreadable";
  return bytes;
}

void SaveLoadSystem::SetAside(std::string_view key, std::string_view folder, const std::string& why) {
  fs::path path = PathOf(key, folder);
  // An older corrupt copy is kept as well.
  const fs::path aside = AsideName(path, ".corrupt");
  std::error_code ec;
  // Once moved, the record's own name is free and HasKey is false until the new record is first
  // saved.
  fs::rename(path, aside, ec);
  if (ec)
    Debug::LogError("Save: " + path.string() + " cannot be read (" + why + ") nor moved aside (" +
                    ec.message() + "); starting a new " + std::string(key));
  else
    Debug::LogError("Save: " + path.string() + " cannot be read (" + why + "); kept as " + aside.string() +
                    ", starting a new " + std::string(key));
}

void SaveLoadSystem::Delete(std::string_view key, std::string_view folder) {
  // HasKey accepts regular files only, so an absent record is a silent no-op and a directory of
  // that name is left alone.
  if (!HasKey(key, folder)) return;
  std::error_code ec;
  fs::remove(PathOf(key, folder), ec);
  if (ec) Debug::LogError("Save: cannot delete " + PathOf(key, folder).string() + ": " + ec.message());
}

void SaveLoadSystem::Clear() {
  fs::path root = DataFolder::Path();
  std::error_code ec;
  // Paths are gathered before anything is removed, because a directory_iterator need not reflect
  // changes made to the folder while it is being walked.
  std::vector<fs::path> files, folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(root, ec)) {
    if (entry.is_directory(ec))
      folders.push_back(entry.path());
    else if (!IsPreferenceFile(entry.path()))
      files.push_back(entry.path());
  }
  for (const fs::path& file : files) fs::remove(file, ec);
  for (const fs::path& folder : folders) fs::remove_all(folder, ec);
  PlayerPrefs::DeleteAll();
}

bool SaveLoadSystem::SaveText(std::string_view data, std::string_view key, std::string_view folder) {
  if (!MakeFolder(folder)) return false;
  std::string error;
  if (!AtomicFile::Write(PathOf(key, folder, ".txt"), data, &error)) {
    Debug::LogError("Save: could not save " + std::string(key) + ".txt (" + error + ")");
    return false;
  }
  return true;
}

std::optional<std::string> SaveLoadSystem::LoadText(std::string_view key, std::string_view folder) {
  // Even a read creates the sub-folder. The result can be ignored, since without the folder the
  // file check below returns nullopt.
  MakeFolder(folder);
  fs::path path = PathOf(key, folder, ".txt");
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::string error;
  auto bytes = AtomicFile::Read(path, &error);
  // Unreadable text is logged and stays in place under its own name, unlike a record.
  if (!bytes) {
    Debug::LogError("Save: " + error);
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace hh::game
