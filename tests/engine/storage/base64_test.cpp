/*
 * Checks Base64Encode and Base64Decode against fixed pairs and against each other, then gives the
 * decoder malformed text, for which it must return nullopt and no partial result.
 */
#include "engine/storage/base64.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

TEST(Base64Test, RfcVectorsRoundTrip) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(Bytes(plain)), encoded);
    EXPECT_EQ(Base64Decode(encoded), Bytes(plain)) << encoded;
  }
  // Every byte value, through both alphabet ends (+ and /).
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(std::uint8_t(i));
  std::string text = Base64Encode(all);
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  EXPECT_EQ(Base64Decode(text), all);
}

TEST(Base64Test, RejectsWhatIsNotPaddedStandardBase64) {
  // "Zh==" looks well formed but is not canonical: h stands for 33, and its low four bits, 0001,
  // belong to no byte and must be zero. "Zm9=" has the same trouble in two bits. "Zm-_" uses the
  // URL alphabet.
  for (const char* bad : {"Zg", "Zg=", "Zm9", "Z===", "====", "Zg==Zg==", "Zm9v!A==", "Zm-_",
                          "Zh==", "Zm9=", "Zm 9v", "Z=g="}) {
    EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace hh
