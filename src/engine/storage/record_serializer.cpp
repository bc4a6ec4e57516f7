/*
 * Packs a record's members into CBOR bytes and unpacks them again. Decoding streams the bytes
 * through a filter that bounds nesting and declared sizes before a JSON tree is built, then checks
 * the type/members envelope and hands back the members alone. Decode reports bad bytes as nullopt
 * with a one-line reason, while the integer readers throw, so they belong inside from_json, where
 * Deserialize catches the exception.
 */
#include "engine/storage/record_serializer.h"

#include <cstdint>
#include <new>
#include <stdexcept>

#include "engine/base/log.h"

namespace hh {
namespace {

// Records are shallow; a deeper file is garbage, and refusing it keeps the recursive CBOR
// reader from running off the stack on hostile input.
constexpr int kMaxDepth = 32;

// Sits between nlohmann's CBOR reader and its tree builder, passing events on; returning false
// from an event stops the parse. The builder comes from nlohmann's detail namespace, so a library
// upgrade may change it.
class DepthLimitedSax {
 public:
  using Dom = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
  using number_integer_t = nlohmann::json::number_integer_t;
  using number_unsigned_t = nlohmann::json::number_unsigned_t;
  using number_float_t = nlohmann::json::number_float_t;
  using string_t = nlohmann::json::string_t;
  using binary_t = nlohmann::json::binary_t;

  // The tree is built directly in `out`, which must outlive this object and may be left half
  // filled when the parse fails.
  DepthLimitedSax(nlohmann::json& out, std::size_t inputBytes) : dom_(out, false), inputBytes_(inputBytes) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) { return dom_.number_float(v, s); }
  bool string(string_t& v) { return dom_.string(v); }
  bool binary(binary_t& v) { return dom_.binary(v); }
  // Objects and arrays share one counter: 32 open containers pass, the 33rd is refused. The record
  // and its members object already use two. A refusal leaves depth_ at 33, which tooDeep() relies
  // on.
  bool start_object(std::size_t n) { return ++depth_ <= kMaxDepth && Fits(n) && dom_.start_object(n); }
  bool key(string_t& k) { return dom_.key(k); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return ++depth_ <= kMaxDepth && Fits(n) && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    message = e.what();
    return false;
  }

  bool tooDeep() const { return depth_ > kMaxDepth; }
  std::string message;

 private:
  // Every entry takes at least a byte, so a header that declares more entries than the file
  // has bytes is a lie; refusing it here keeps nlohmann from throwing on a huge count.
  bool Fits(std::size_t n) {
    // size_t(-1) is nlohmann's mark for a container of undeclared length, so there is no count to
    // check. Otherwise an array claiming 1000 entries in a 10-byte file stops here.
    if (n == std::size_t(-1) || n <= inputBytes_) return true;
    message = "declares " + std::to_string(n) + " entries in " + std::to_string(inputBytes_) + " bytes";
    return false;
  }

  Dom dom_;
  std::size_t inputBytes_;
  int depth_ = 0;
};

// The type name quoted back comes from the file: the reason stays one line.
bool Fail(std::string* error, std::string what) {
  if (error) *error = Debug::OneLine(what);
  return false;
}

}  // namespace

namespace {
int CheckedInt(const nlohmann::json& value, const char* name) {
  if (!value.is_number_integer())
    throw nlohmann::json::type_error::create(302, std::string("member '") + name + "' is not an integer",
                                             &value);
  auto v = value.get<std::int64_t>();
  // An unsigned value above INT64_MAX would wrap in the signed read: 2^64-1 becomes -1 and would
  // pass the range check. Forcing INT64_MAX makes that check throw.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT32_MAX)) v = INT64_MAX;
  if (v < INT32_MIN || v > INT32_MAX)
    throw nlohmann::json::out_of_range::create(406, std::string("member '") + name + "' is out of range",
                                               &value);
  return int(v);
}
}  // namespace

int RecordSerializer::ReadInt(const nlohmann::json& members, const char* name) {
  return CheckedInt(members.at(name), name);
}

std::vector<int> RecordSerializer::ReadIntList(const nlohmann::json& members, const char* name) {
  const nlohmann::json& list = members.at(name);
  // nlohmann iterates non-arrays too: without this check a lone 5 would read as {5} and null as an
  // empty list.
  if (!list.is_array())
    throw nlohmann::json::type_error::create(302, std::string("member '") + name + "' is not a list", &list);
  std::vector<int> out;
  out.reserve(list.size());
  for (const nlohmann::json& v : list) out.push_back(CheckedInt(v, name));
  return out;
}

std::vector<std::uint8_t> RecordSerializer::Encode(std::string_view typeName, const nlohmann::json& members) {
  // nlohmann makes this an object only because every element is a pair starting with a string;
  // otherwise it becomes an array, which Decode refuses.
  nlohmann::json record = {{"type", std::string(typeName)}, {"members", members}};
  return nlohmann::json::to_cbor(record);
}

std::optional<nlohmann::json> RecordSerializer::Decode(std::span<const std::uint8_t> bytes,
                                                       std::string_view typeName, std::string* error) {
  if (bytes.empty()) return Fail(error, "the file is empty"), std::nullopt;
  nlohmann::json record;
  DepthLimitedSax sax(record, bytes.size());
  bool ok = false;
  // Whatever else the reader throws on hostile bytes still only means "not a record".
  try {
    ok = nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &sax, nlohmann::json::input_format_t::cbor,
                                   /*strict=*/true);
  } catch (const nlohmann::json::exception& e) {
    sax.message = e.what();
  } catch (const std::length_error& e) {
    sax.message = e.what();
  } catch (const std::bad_alloc&) {
    sax.message = "too large";
  }
  if (!ok) {
    // Tested first because a depth refusal sets no message.
    if (sax.tooDeep()) return Fail(error, "not a save record (nested too deep)"), std::nullopt;
    return Fail(error, "not a save record (" + sax.message + ")"), std::nullopt;
  }
  // find() on a non-object returns end(), so both lookups can precede the is_object() test.
  auto type = record.find("type");
  auto members = record.find("members");
  if (!record.is_object() || type == record.end() || !type->is_string() || members == record.end() ||
      !members->is_object())
    return Fail(error, "not a save record (no type and members)"), std::nullopt;
  if (type->get_ref<const std::string&>() != typeName)
    return Fail(error, "holds a " + type->get<std::string>() + " record, not a " + std::string(typeName)),
           std::nullopt;
  return std::move(*members);
}

}  // namespace hh
