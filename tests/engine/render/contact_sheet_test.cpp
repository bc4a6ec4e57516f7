#include "engine/render/contact_sheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/run_game.h"

namespace hh {
namespace {

TEST(ContactSheetTest, LaysTheFramesOutInRowsAndKeepsTheirProportions) {
  // A tall red frame and a wide green one, shrunk into 40 by 40 cells, three to a row.
  const std::vector<uint32_t> red(10 * 20, 0xffff0000), green(20 * 10, 0xff00ff00);
  ContactSheet sheet(3, 40, 40);
  for (int i = 0; i < 2; ++i) {
    sheet.Add(red, 10, 20, "tall");
    sheet.Add(green, 20, 10, "wide");
  }
  sheet.Add({}, 0, 0, "nothing drawn");
  const ContactSheet::Image image = sheet.Compose();
  // A gap of 8 around every cell, and a caption of 22 under each row's cells.
  ASSERT_EQ(image.width, 8 + 3 * (40 + 8));
  ASSERT_EQ(image.height, 8 + 2 * (40 + 22 + 8));
  auto at = [&](int x, int y) { return image.pixels[size_t(y) * size_t(image.width) + size_t(x)]; };
  // The tall frame fills its cell's height and the middle half of its width; the wide one the reverse.
  EXPECT_EQ(at(8 + 20, 8 + 20), 0xffff0000u);
  EXPECT_NE(at(8 + 3, 8 + 20), 0xffff0000u);
  EXPECT_EQ(at(56 + 20, 8 + 20), 0xff00ff00u);
  EXPECT_NE(at(56 + 20, 8 + 3), 0xff00ff00u);
  // The fourth frame starts the second row; the fifth cell stays empty.
  EXPECT_EQ(at(8 + 20, 78 + 20), 0xff00ff00u);
  EXPECT_NE(at(56 + 20, 78 + 20), 0xffff0000u);
  EXPECT_NE(at(56 + 20, 78 + 20), 0xff00ff00u);
}

TEST(ContactSheetTest, WritesAPngOrSaysWhyNot) {
  test::TempDir dir;
  ASSERT_EQ(ContactSheet(2, 8, 8).SavePng(dir.path() + "/empty.png"), "");
  std::ifstream in(dir.path() + "/empty.png", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_NE(WritePng({}, 0, 0, dir.path() + "/none.png"), "");
  EXPECT_NE(ContactSheet(1, 4, 4).SavePng(dir.path() + "/no/such/folder/sheet.png"), "");
}

}  // namespace
}  // namespace hh
