/*
 * Turns each trace record into one line of JSON for a file or standard output, and passes it on to
 * the listeners. Write builds the line once for both the file and the process-wide Tap; the
 * writer's own watcher runs last and gets the record alone.
 */
#include "platform/replay/trace_writer.h"

namespace hh::platform {

TraceWriter::TraceWriter(const std::string& path) {
  if (path.empty()) return;
  if (path == "-") {
    file_ = stdout;
    return;
  }
  file_ = std::fopen(path.c_str(), "w");
  own_ = true;
  ok_ = file_ != nullptr;
}

TraceWriter::~TraceWriter() {
  if (own_ && file_)
    std::fclose(file_);
  else if (file_)
    std::fflush(file_);
}

std::function<void(const nlohmann::json&, std::string_view)>& TraceWriter::Tap() {
  static std::function<void(const nlohmann::json&, std::string_view)> tap;
  return tap;
}

std::string TraceWriter::Line(const nlohmann::json& record) {
  // "type" first, so a person reading the trace sees what each line is.
  std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // For {"a":1,"type":"t"} the rest dumps as {"a":1} and, less its opening brace, follows the
  // type. A lone type skips this, as it would leave a trailing comma.
  if (auto type = record.find("type"); type != record.end() && record.size() > 1) {
    nlohmann::json rest = record;
    rest.erase("type");
    line = "{\"type\":" + type->dump() + "," +
           rest.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(1);
  }
  return line;
}

void TraceWriter::Write(const nlohmann::json& record) {
  if (file_ || Tap()) {
    const std::string line = Line(record);
    if (file_) {
      std::fwrite(line.data(), 1, line.size(), file_);
      std::fputc('\n', file_);
    }
    if (Tap()) Tap()(record, line);
  }
  if (watcher) watcher(record);
}

}  // namespace hh::platform
