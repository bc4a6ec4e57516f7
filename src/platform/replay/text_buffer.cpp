/*
 * Stores text lines in a fixed buffer, tracked by the running byte count size_. Append copies a
 * line in before it publishes the new count; Text and WriteTo load the count first and derive from
 * it which bytes to read.
 */
#include "platform/replay/text_buffer.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace hh::platform {

void WriteFully(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) return;
    data += n;
    size -= size_t(n);
  }
}

TextBuffer::TextBuffer(size_t capacity, Keep keep)
    : buffer_(std::make_unique_for_overwrite<char[]>(capacity)), capacity_(capacity), keep_(keep) {}

void TextBuffer::Append(std::string_view line) {
  const size_t at = size_.load(std::memory_order_relaxed);
  if (keep_ == Keep::First) {
    // One refused line closes the buffer for good: a shorter line that would still fit is refused
    // too, so the text has no gap.
    if (full_ || at + line.size() + 1 > capacity_) {
      full_ = true;
      return;
    }
    std::memcpy(buffer_.get() + at, line.data(), line.size());
    buffer_[at + line.size()] = '\n';
    size_.store(at + line.size() + 1, std::memory_order_release);
    return;
  }
  // Round and round: byte n lives at n % capacity.
  line = line.substr(0, capacity_ - 1);
  size_t n = at;
  for (char c : line) buffer_[n++ % capacity_] = c;
  buffer_[n++ % capacity_] = '\n';
  if (n > capacity_) full_ = true;
  size_.store(n, std::memory_order_release);
}

std::string TextBuffer::Text() const {
  const size_t n = size_.load(std::memory_order_acquire);
  if (keep_ == Keep::First || n <= capacity_) return std::string(buffer_.get(), std::min(n, capacity_));
  std::string out;
  out.reserve(capacity_);
  // With capacity 8, the lines abc, def and gh make n 11: bytes 3 to 10 are left, abc's newline
  // first, and the cut below returns def and gh.
  for (size_t i = n - capacity_; i < n; ++i) out += buffer_[i % capacity_];
  // The oldest line is cut: start at the first whole one.
  const size_t first = out.find('\n');
  return first == std::string::npos ? out : out.substr(first + 1);
}

std::string TextBuffer::Text(size_t upTo) const {
  const std::string all = Text();
  return keep_ == Keep::First ? all.substr(0, std::min(upTo, all.size())) : all;
}

void TextBuffer::WriteTo(int fd) const {
  const size_t n = size_.load(std::memory_order_acquire);
  if (keep_ == Keep::First || n <= capacity_) return WriteFully(fd, buffer_.get(), std::min(n, capacity_));
  const size_t start = n % capacity_;
  // Slot start holds the oldest byte; unlike in Text(), a cut first line is written as it is.
  WriteFully(fd, buffer_.get() + start, capacity_ - start);
  WriteFully(fd, buffer_.get(), start);
}

}  // namespace hh::platform
