/*
 * Writes new content beside a file as "<path>.tmp" and renames that over the path, or reads a
 * whole file into memory. DataFolder::Synced decides whether a write waits for the disk. Failures
 * carry a message made from errno.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/storage/data_folder.h"

namespace hh {
namespace {

// Reads errno, so it has to run before any cleanup call that could change it.
bool Fail(std::string* error, std::string what) {
  if (error) *error = std::move(what) + ": " + std::strerror(errno);
  return false;
}

// write may take only part of the data: of 10 bytes with 4 taken, the next round tries the
// remaining 6. A signal's interruption is simply retried.
bool WriteAll(int fd, const std::uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       std::string* error) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + temp.string());
  const bool sync = DataFolder::Synced(path);
  if (!WriteAll(fd, bytes.data(), bytes.size()) || (sync && ::fsync(fd) != 0)) {
    Fail(error, "cannot write " + temp.string());
    // close and unlink may change errno; the caller still finds the write's own cause there.
    int saved = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = saved;
    return false;
  }
  // close can report a write error late, so the rename waits for its result.
  if (::close(fd) != 0) {
    Fail(error, "cannot write " + temp.string());
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    Fail(error, "cannot replace " + path.string());
    ::unlink(temp.c_str());
    return false;
  }
  if (!sync) return true;
  // The rename itself is only durable once the folder's entry is on disk.
  std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view text, std::string* error) {
  return Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

std::optional<std::vector<std::uint8_t>> AtomicFile::Read(const std::filesystem::path& path,
                                                          std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Fail(error, "cannot open " + path.string());
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  std::uint8_t buffer[16384];
  for (;;) {
    // Reads until 0 marks the end, so an empty file gives an empty vector, not nullopt.
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(error, "cannot read " + path.string());
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.insert(out.end(), buffer, buffer + n);
  }
  ::close(fd);
  return out;
}

}  // namespace hh
