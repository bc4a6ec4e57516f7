#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace hh {

// What is wrong in a data file, and where: a JSON pointer ("/characters/1/position", "" for the
// whole document) or "line 3, column 14" when the text is not JSON.
struct DataFault {
  std::string where;
  std::string what;
};

// The one reader of outside data (levels, rigs, sound recipes, scripts, ...): parses the text,
// walks it with JSON-pointer places, and collects faults as "Tag: file: place: what" lines.
// Report, then return processable data: every typed read gives back its fallback on a fault,
// and a value out of its range is a fault, never clamped in silence.
class DataReader {
 public:
  // FirstFault: the first fault ends the read (a level or rig is refused whole).
  // EveryFault: each fault is kept and the read goes on with the fallbacks (sound recipes).
  enum class Mode { FirstFault, EveryFault };

  // `tag` is the module tag ("Level"), `source` names the file in messages.
  DataReader(std::string tag, std::string source, Mode mode = Mode::FirstFault);

  // Lets the text carry // and /* */ comments (sound recipes are written by hand).
  void AllowComments() { comments_ = true; }
  // The document in `text`, or nullopt after a fault at the line and column where it stops being
  // JSON (a number too large for a double included).
  std::optional<nlohmann::json> Parse(const std::string& text);
  // Reads the file at `path` (a fault "cannot be read" if it cannot be opened) and parses it.
  std::optional<nlohmann::json> ReadFile(const std::string& path);

  // Runs `read` and tells whether it finished without a fault. A fault in FirstFault mode ends it
  // there; an exception of the JSON library becomes a fault at the top.
  template <class Fn>
  bool Run(Fn&& read) {
    const size_t before = faults_.size();
    try {
      read();
    } catch (const Stop&) {
    } catch (const nlohmann::json::exception& e) {
      faults_.push_back({"", e.what()});
    }
    return faults_.size() == before;
  }

  // Records a fault; in FirstFault mode it ends the read that Run started.
  void Fault(const std::string& where, const std::string& what);

  const std::vector<DataFault>& faults() const { return faults_; }
  bool ok() const { return faults_.empty(); }
  // "Tag: source: where: what" on one line ("/" for the top; control characters escaped).
  std::string Message(const DataFault& fault) const;
  std::string FirstMessage() const { return faults_.empty() ? "" : Message(faults_.front()); }
  // Each fault as one warning (or error) line on the log.
  void LogFaults(bool asErrors = false) const;

  const std::string& source() const { return source_; }

 private:
  struct Stop {};
  std::string tag_, source_;
  Mode mode_;
  bool comments_ = false;
  std::vector<DataFault> faults_;
};

// "line 3, column 14" for a byte offset into `text`.
std::string LineAndColumn(const std::string& text, size_t byte);

// A closed range a number must lie in.
struct DataRange {
  double lo, hi;
};

// A place in a document: the value there and its JSON pointer. A missing field reads as a node
// whose value is absent; its typed reads report "missing" or give the fallback of an optional read.
class DataNode {
 public:
  DataNode(DataReader& reader, const nlohmann::json& value, std::string pointer = "");

  const nlohmann::json& value() const { return *value_; }
  const std::string& pointer() const { return pointer_; }
  DataReader& reader() const { return *reader_; }
  bool present() const { return present_; }
  size_t size() const { return present_ && (value_->is_array() || value_->is_object()) ? value_->size() : 0; }

  bool Has(std::string_view key) const;
  // The field `key` (absent if there is none) and the array element `i`.
  DataNode operator[](std::string_view key) const;
  DataNode operator[](size_t i) const;
  // The pointer of a field or element below this one ("/a/b~1c" for key "b/c").
  std::string Below(std::string_view key) const;
  std::string Below(size_t i) const;

  void Fault(const std::string& what) const { reader_->Fault(pointer_, what); }

  // Shape checks: each reports its fault and returns false.
  bool IsObject() const;
  bool IsArray() const;
  // Reports a field not in `known` (a typo is not a field to skip quietly).
  void Keys(std::initializer_list<const char*> known) const;
  // The field `key`, reporting it when missing.
  DataNode Need(std::string_view key) const;

  // Typed reads of this value: a fault reports and returns `fallback`. An absent value is a
  // "missing" fault; use the optional reads below for fields that may be left out.
  double Number(DataRange range, double fallback = 0) const;
  float Float(DataRange range, float fallback = 0) const { return float(Number(range, fallback)); }
  long long Int(long long lo, long long hi, long long fallback = 0) const;
  bool Bool(bool fallback = false) const;
  std::string String(const std::string& fallback = "") const;
  // A non-empty string.
  std::string Name(const std::string& fallback = "") const;
  // The position of the value among `names`.
  int Enum(std::initializer_list<const char*> names, int fallback = 0) const;

  // Optional fields: `fallback` when `key` is absent, else the typed read of it.
  float Float(std::string_view key, DataRange range, float fallback) const;
  long long Int(std::string_view key, long long lo, long long hi, long long fallback) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key, const std::string& fallback) const;
  int Enum(std::string_view key, std::initializer_list<const char*> names, int fallback) const;

 private:
  DataReader* reader_;
  const nlohmann::json* value_;
  std::string pointer_;
  bool present_ = true;
};

}  // namespace hh
