#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace hh::platform {

// Lines of text in one buffer allocated up front, readable from a fatal-signal handler.
// `Keep::First` stops when full (a trace must be whole from its start to be compared);
// `Keep::Last` wraps round, keeping the newest (the last log lines).
class TextBuffer {
 public:
  enum class Keep { First, Last };
  TextBuffer(size_t capacity, Keep keep);

  void Append(std::string_view line);  // a newline is added
  bool full() const { return full_; }
  std::string Text() const;
  // Keep::First: the bytes held, and the text up to such a mark.
  size_t size() const { return size_.load(std::memory_order_acquire); }
  std::string Text(size_t upTo) const;
  // write(2) only.
  void WriteTo(int fd) const;

 private:
  std::unique_ptr<char[]> buffer_;
  size_t capacity_;
  Keep keep_;
  std::atomic<size_t> size_{0};  // bytes held (First), or bytes ever written (Last)
  bool full_ = false;
};

// write(2) until everything is written or the file refuses.
void WriteFully(int fd, const char* data, size_t size);

}  // namespace hh::platform
