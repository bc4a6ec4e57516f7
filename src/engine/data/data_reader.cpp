/*
 * Parses JSON text and reads typed values out of it, gathering what is wrong as faults instead of
 * failing at the caller. A DataReader owns the fault list; DataNodes walk the parsed document,
 * carry the JSON pointer of their place and report back to the reader. In EveryFault mode a bad
 * value yields its fallback and the read goes on. In FirstFault mode the report throws, and the
 * surrounding Run catches it, so the fallback is not reached. The document has to stay alive and
 * in place while nodes point into it.
 */
#include "engine/data/data_reader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"

namespace hh {
namespace {

using nlohmann::json;

// One shared null value that lives as long as the program, since a DataNode keeps only a pointer
// to its value.
const json& Absent() {
  static const json kAbsent;
  return kAbsent;
}

// Stream formatting keeps limits short in messages: 0.5 prints as "0.5", where std::to_string
// would give "0.500000".
std::string Shown(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Finds where the text stops being JSON, for the message: the library reports the byte to its
// SAX handler, also for a number too large for a double, which the DOM parser only throws.
class Locator : public nlohmann::json_sax<json> {
 public:
  // Counted from 1 by the library; 0 while no error has been reported.
  size_t byte = 0;
  std::string what;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    byte = position;
    what = e.what();
    return false;
  }
};

}  // namespace

DataReader::DataReader(std::string tag, std::string source, Mode mode)
    : tag_(std::move(tag)), source_(std::move(source)), mode_(mode) {}

// Only a text that failed the first parse is gone through again with the Locator, under the same
// comment setting so that both passes accept the same syntax. The fault is stored directly rather
// than through Fault, so it throws no Stop and Parse can be called outside Run in either mode.
std::optional<json> DataReader::Parse(const std::string& text) {
  json doc = json::parse(text, nullptr, false, comments_);
  if (!doc.is_discarded()) return doc;
  Locator locator;
  json::sax_parse(text, &locator, json::input_format_t::json, true, comments_);
  // The library's wording changes between versions: keep what follows its "[json.exception...]: ".
  std::string what = locator.what;
  if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
  // A number no double holds ("1e400") comes without the colon.
  if (auto tag = what.find("] "); what.rfind("[json.", 0) == 0 && tag != std::string::npos)
    what = what.substr(tag + 2);
  faults_.push_back(
      {LineAndColumn(text, locator.byte ? locator.byte - 1 : 0), "not valid JSON (" + what + ")"});
  return std::nullopt;
}

std::optional<json> DataReader::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Message compares against this exact text to leave the place out, so the two must change
    // together.
    faults_.push_back({"", "cannot be read"});
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

// The fault is stored before the throw, because Run judges success by whether the list grew. In
// FirstFault mode reads belong inside Run, which is what catches Stop.
void DataReader::Fault(const std::string& where, const std::string& what) {
  faults_.push_back({where, what});
  if (mode_ == Mode::FirstFault) throw Stop{};
}

std::string DataReader::Message(const DataFault& fault) const {
  // A file that cannot be read has no place in it.
  if (fault.where.empty() && fault.what == "cannot be read") return tag_ + ": " + source_ + ": " + fault.what;
  // A field name from the file may hold anything; the message stays one line.
  return Debug::OneLine(tag_ + ": " + source_ + ": " + (fault.where.empty() ? "/" : fault.where) + ": " +
                 fault.what);
}

void DataReader::LogFaults(bool asErrors) const {
  for (const DataFault& f : faults_) {
    if (asErrors)
      Debug::LogError(Message(f));
    else
      Debug::LogWarning(Message(f));
  }
}

std::string LineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < text.size() && i < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Keeps pointers to the reader and the value, so both must outlive this node and the nodes made
// from it.
DataNode::DataNode(DataReader& reader, const json& value, std::string pointer)
    : reader_(&reader), value_(&value), pointer_(std::move(pointer)) {}

bool DataNode::Has(std::string_view key) const {
  return present_ && value_->is_object() && value_->contains(key);
}

// Escapes one character at a time, so the "~" of an escape is not escaped again: the key "a/b~c"
// becomes "/a~1b~0c".
std::string DataNode::Below(std::string_view key) const {
  std::string escaped;
  for (char c : key) {
    if (c == '~')
      escaped += "~0";
    else if (c == '/')
      escaped += "~1";
    else
      escaped += c;
  }
  return pointer_ + "/" + escaped;
}

std::string DataNode::Below(size_t i) const {
  return pointer_ + "/" + std::to_string(i);
}

// Has comes first because the library's const operator[] requires the key to exist. An absent node
// still gets its pointer, so lookups can be chained through missing fields and a later fault names
// the full place.
DataNode DataNode::operator[](std::string_view key) const {
  if (Has(key)) return DataNode(*reader_, (*value_)[std::string(key)], Below(key));
  DataNode absent(*reader_, Absent(), Below(key));
  absent.present_ = false;
  return absent;
}

DataNode DataNode::operator[](size_t i) const {
  if (present_ && value_->is_array() && i < value_->size()) return DataNode(*reader_, (*value_)[i], Below(i));
  DataNode absent(*reader_, Absent(), Below(i));
  absent.present_ = false;
  return absent;
}

bool DataNode::IsObject() const {
  if (present_ && value_->is_object()) return true;
  Fault("expected an object");
  return false;
}

bool DataNode::IsArray() const {
  if (present_ && value_->is_array()) return true;
  Fault("expected an array");
  return false;
}

void DataNode::Keys(std::initializer_list<const char*> known) const {
  if (!present_ || !value_->is_object()) return;
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) reader_->Fault(Below(it.key()), "unknown field \"" + it.key() + "\"");
  }
}

// The fault is placed at the parent. In EveryFault mode the absent node is still returned, and a
// typed read of it adds a second fault at the field's own place.
DataNode DataNode::Need(std::string_view key) const {
  if (!Has(key)) Fault("missing \"" + std::string(key) + "\"");
  return (*this)[key];
}

double DataNode::Number(DataRange range, double fallback) const {
  if (!present_) {
    Fault("missing");
    return fallback;
  }
  if (!value_->is_number()) {
    Fault("expected a number");
    return fallback;
  }
  const double d = value_->get<double>();
  // NaN is neither below `lo` nor above `hi`, so the range test alone would let it through.
  if (!std::isfinite(d) || d < range.lo || d > range.hi) {
    Fault("a number between " + Shown(range.lo) + " and " + Shown(range.hi));
    return fallback;
  }
  return d;
}

// Goes by how the number is stored: 3.0 is a float to the library and is refused, though its value
// is whole.
long long DataNode::Int(long long lo, long long hi, long long fallback) const {
  if (!present_ || !value_->is_number_integer()) {
    Fault("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return fallback;
  }
  // Unsigned values above the signed range read as out of range, not as negative numbers.
  if (value_->is_number_unsigned() && value_->get<unsigned long long>() > (unsigned long long)hi) {
    Fault("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return fallback;
  }
  // With a range of -10 to 10, 18446744073709551615 has been turned away by now; converted here it
  // would read as -1 and pass.
  const long long n = value_->get<long long>();
  if (n < lo || n > hi) {
    Fault("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return fallback;
  }
  return n;
}

bool DataNode::Bool(bool fallback) const {
  if (present_ && value_->is_boolean()) return value_->get<bool>();
  Fault("expected true or false");
  return fallback;
}

std::string DataNode::String(const std::string& fallback) const {
  if (present_ && value_->is_string()) return value_->get<std::string>();
  Fault("expected a string");
  return fallback;
}

std::string DataNode::Name(const std::string& fallback) const {
  if (present_ && value_->is_string() && !value_->get_ref<const std::string&>().empty())
    return value_->get<std::string>();
  Fault("expected a non-empty name");
  return fallback;
}

// The list for the message grows while the names are compared, so it is complete just when nothing
// matched. With "Sine" and "Saw", the value "Saw" returns 1; "saw" is a fault, as case counts.
int DataNode::Enum(std::initializer_list<const char*> names, int fallback) const {
  std::string list;
  int i = 0;
  for (const char* n : names) {
    if (present_ && value_->is_string() && *value_ == n) return i;
    list += (i ? ", \"" : "\"") + std::string(n) + "\"";
    ++i;
  }
  Fault("expected one of " + list);
  return fallback;
}

// The fallback is silent only when the key is not there. A key holding null counts as there, goes
// on to the typed read and is a fault; the keyed reads below work the same way.
float DataNode::Float(std::string_view key, DataRange range, float fallback) const {
  return Has(key) ? (*this)[key].Float(range, fallback) : fallback;
}

long long DataNode::Int(std::string_view key, long long lo, long long hi, long long fallback) const {
  return Has(key) ? (*this)[key].Int(lo, hi, fallback) : fallback;
}

bool DataNode::Bool(std::string_view key, bool fallback) const {
  return Has(key) ? (*this)[key].Bool(fallback) : fallback;
}

std::string DataNode::String(std::string_view key, const std::string& fallback) const {
  return Has(key) ? (*this)[key].String(fallback) : fallback;
}

int DataNode::Enum(std::string_view key, std::initializer_list<const char*> names, int fallback) const {
  return Has(key) ? (*this)[key].Enum(names, fallback) : fallback;
}

}  // namespace hh
