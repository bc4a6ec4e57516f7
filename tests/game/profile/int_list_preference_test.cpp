/*
 * Pins the text form of an integer list, a type byte and four bytes per element in base64, kept as
 * one string preference. One table is run both ways through encoder and decoder, damaged texts
 * must give an empty list and one error, and the last test goes through the store itself.
 */
#include "game/profile/int_list_preference.h"

#include <gtest/gtest.h>

#include "support/storage_fixture.h"

namespace hh::game {
namespace {

TEST(IntListPreferenceTest, EncodesTypeByteThenLittleEndianElements) {
  const std::pair<std::vector<int>, const char*> table[] = {
      {{}, "AQ=="},
      {{0}, "AQAAAAA="},
      {{1, 2, 3}, "AQEAAAACAAAAAwAAAA=="},
      {{-1, -2147483647 - 1, 2147483647}, "Af////8AAACA////fw=="},
      {{5, 5}, "AQUAAAAFAAAA"},
  };
  testing::TraceRecorder recorder;
  for (const auto& [list, text] : table) {
    EXPECT_EQ(EncodeIntList(list), text);
    EXPECT_EQ(DecodeIntList("K", text), list) << text;
  }
  // An empty list and a damaged text both decode to no elements; only the absence of an error
  // tells them apart.
  EXPECT_TRUE(recorder.Logs("error").empty());
}

TEST(IntListPreferenceTest, DamagedValuesReadAsEmptyWithTheirMessage) {
  const std::pair<const char*, const char*> table[] = {
      {"AQAA", "Corrupt preference file for Owned"},  // 3 bytes: not 1 + 4n
      {"AgAA", "Corrupt preference file for Owned"},  // wrong length is told before the type
      {"", "Corrupt preference file for Owned"},      // no type byte at all
      {"not base64!", "Corrupt preference file for Owned"},
      {"AgAAAAA=", "Owned is not a Int32 array"},  // type 2
      {"AA==", "Owned is not a Int32 array"},      // type 0, no elements
  };
  for (const auto& [text, message] : table) {
    // A new recorder for each row lets the comparison of the whole error list prove that the row
    // logged exactly one message.
    testing::TraceRecorder recorder;
    EXPECT_TRUE(DecodeIntList("Owned", text).empty()) << text;
    EXPECT_EQ(recorder.Logs("error"), std::vector<std::string>{message}) << text;
  }
}

TEST(IntListPreferenceTest, StoredUnderOneStringKey) {
  testing::TempDataFolder folder;
  testing::TraceRecorder recorder;
  // An absent key is an empty list without an error, whereas an empty text given to DecodeIntList
  // is reported as corrupt.
  EXPECT_TRUE(GetIntList("ToiletOwner").empty());
  SetIntList("ToiletOwner", {0, 4});
  EXPECT_EQ(PlayerPrefs::GetString("ToiletOwner"), "AQAAAAAEAAAA");
  PlayerPrefs::Close();
  EXPECT_EQ(GetIntList("ToiletOwner"), (std::vector<int>{0, 4}));
  EXPECT_TRUE(recorder.Logs("error").empty());
}

}  // namespace
}  // namespace hh::game
