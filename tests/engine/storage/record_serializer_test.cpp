/*
 * Checks that a record comes back whole from its bytes, and that the damaged or foreign inputs
 * listed give no record and an error text. A record is a CBOR map with the type's name under
 * "type" and its fields under "members". Sample's to_json and from_json fill and read the members,
 * so part of the checking happens in from_json, through ReadInt and ReadIntList.
 */
#include "engine/storage/record_serializer.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

struct Sample {
  int level = 0;
  std::vector<int> ids;
  // The braces become a JSON object, not an array, because each element is a pair that starts with
  // a string.
  friend void to_json(nlohmann::json& j, const Sample& s) { j = {{"level", s.level}, {"ids", s.ids}}; }
  friend void from_json(const nlohmann::json& j, Sample& s) {
    // A plain get<int>() would turn 1.5 into 1 and cut down large numbers; ReadInt refuses both,
    // and the "float member" and "out of range" cases rely on it.
    s.level = RecordSerializer::ReadInt(j, "level");
    s.ids = RecordSerializer::ReadIntList(j, "ids");
  }
};

TEST(RecordSerializerTest, FileNamesItsTypeAndEveryMember) {
  auto bytes = RecordSerializer::Serialize(Sample{7, {0, -3, 2147483647}});
  nlohmann::json raw = nlohmann::json::from_cbor(bytes);
  // The stored name is the bare type name without its namespaces, and the cases built with Encode
  // below must spell it the same way.
  EXPECT_EQ(raw["type"], "Sample");
  EXPECT_EQ(raw["members"]["level"], 7);
  auto back = RecordSerializer::Deserialize<Sample>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->level, 7);
  EXPECT_EQ(back->ids, (std::vector<int>{0, -3, 2147483647}));
}

TEST(RecordSerializerTest, AnythingButOneWholeRecordOfTheTypeFails) {
  auto good = RecordSerializer::Serialize(Sample{7, {1, 2}});
  // Writes JSON as CBOR without adding the type and members wrapper, for the cases where the
  // wrapper itself is wrong.
  auto encode = [](const nlohmann::json& j) { return nlohmann::json::to_cbor(j); };
  struct Case {
    const char* name;
    // The out-of-range numbers would look valid if merely cut to 32 bits: 1 << 40 would become 0,
    // and 4294967295 would become -1. The huge headers promise far more than the bytes that
    // follow, so decoding must fail without first making room for the promised size.
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"truncated", {good.begin(), good.end() - 3}},
      {"trailing bytes",
       [&] {
         // Works on a copy, since good must stay intact. The added zero is a complete CBOR integer
         // by itself, so the decoder has to insist that the input ends after one record.
         auto b = good;
         b.push_back(0);
         return b;
       }()},
      {"garbage", {0xff, 0x00, 0x13, 0x37, 0xde, 0xad}},
      {"another type", RecordSerializer::Encode("Other", {{"level", 1}, {"ids", {1}}})},
      {"no members", encode({{"type", "Sample"}})},
      {"not an object", encode({1, 2, 3})},
      {"missing member", RecordSerializer::Encode("Sample", {{"level", 1}})},
      {"member of another kind", RecordSerializer::Encode("Sample", {{"level", "one"}, {"ids", {1}}})},
      {"float member", RecordSerializer::Encode("Sample", {{"level", 1.5}, {"ids", {1}}})},
      {"out of range", RecordSerializer::Encode("Sample", {{"level", 1LL << 40}, {"ids", {1}}})},
      {"list element out of range",
       RecordSerializer::Encode("Sample", {{"level", 1}, {"ids", {1, 4294967295u}}})},
      {"nested without end", std::vector<std::uint8_t>(200000, 0x81)},
      {"huge array header", {0x9b, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
      {"huge map header", {0xbb, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
      {"huge string header", {0x7b, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
      {"huge array inside members",
       {0xa2, 0x64, 't', 'y', 'p', 'e', 0x66, 'S',  'a',  'm',  'p',  'l',  'e',  0x67, 'm',
        'e',  'm',  'b', 'e', 'r', 's', 0x9b, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RecordSerializer::Deserialize<Sample>(c.bytes, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

}  // namespace
}  // namespace hh
