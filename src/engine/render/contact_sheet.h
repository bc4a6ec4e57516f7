#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hh {

// Many frames on one picture, each shrunk into a cell of a grid with a caption under it: for
// looking over a whole folder of levels at once.
class ContactSheet {
 public:
  ContactSheet(int columns, int cellWidth, int cellHeight);

  // `pixels` are premultiplied 0xAARRGGBB, row after row, as the rasteriser makes them. The frame
  // keeps its proportions inside the next cell.
  void Add(const std::vector<uint32_t>& pixels, int width, int height, const std::string& caption);
  // The sheet as premultiplied 0xAARRGGBB pixels, row after row: a gap, then each row of cells
  // with its captions under it. A sheet with no cells is one empty cell's size.
  struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
  };
  Image Compose() const;
  // "" or an error.
  std::string SavePng(const std::string& path) const;
  int cells() const { return int(captions_.size()); }

 private:
  int columns_, cellWidth_, cellHeight_;
  std::vector<std::vector<uint32_t>> thumbs_;
  std::vector<std::string> captions_;
};

// Writes premultiplied 0xAARRGGBB pixels, row after row, to a PNG. "" or an error.
std::string WritePng(const std::vector<uint32_t>& pixels, int width, int height, const std::string& path);

}  // namespace hh
