#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/type_name.h"

namespace hh {

// The binary object serialiser of save records: CBOR of {"type": <record type>, "members":
// {<name>: <value>, ...}}. Self-describing, so a file names what it holds and every member.
// A record type gives nlohmann to_json/from_json (NLOHMANN_DEFINE_TYPE_INTRUSIVE serves); a
// member missing from a file or of the wrong kind makes the read fail.
class RecordSerializer {
 public:
  static std::vector<std::uint8_t> Encode(std::string_view typeName, const nlohmann::json& members);
  // The members of the single record of type `typeName` in `bytes`; nullopt with `error` set
  // when the bytes are something else (garbage, truncated, another type).
  static std::optional<nlohmann::json> Decode(std::span<const std::uint8_t> bytes, std::string_view typeName,
                                              std::string* error = nullptr);

  // Strict member reads for from_json: a missing member, another kind of value or a number out
  // of the 32-bit range throws nlohmann::json::exception, which fails the read.
  static int ReadInt(const nlohmann::json& members, const char* name);
  static std::vector<int> ReadIntList(const nlohmann::json& members, const char* name);

  template <class T>
  static std::vector<std::uint8_t> Serialize(const T& record) {
    return Encode(TypeName<T>(), nlohmann::json(record));
  }

  template <class T>
  static std::optional<T> Deserialize(std::span<const std::uint8_t> bytes, std::string* error = nullptr) {
    std::optional<nlohmann::json> members = Decode(bytes, TypeName<T>(), error);
    if (!members) return std::nullopt;
    try {
      return members->template get<T>();
    } catch (const nlohmann::json::exception& e) {
      if (error) *error = std::string("bad member: ") + e.what();
      return std::nullopt;
    }
  }
};

}  // namespace hh
