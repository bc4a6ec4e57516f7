/*
 * Follows pictures taken from SVG files from the file on disk to the pixels. Tests write small
 * files into a temporary folder, wrap them as pictures by file, element id and stylesheet, draw
 * them into a 40 x 40 image and read single pixels back. Faults are caught by recording the error
 * log while drawing. The rest checks the stylesheet parser on its own, and the manifest that names
 * pictures and registers them.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/cairo_rasterizer.h"
#include "engine/render/picture.h"
#include "engine/render/picture_manifest.h"
#include "engine/render/picture_registry.h"
#include "engine/render/svg_image.h"
#include "support/storage_fixture.h"
#include "support/run_game.h"

namespace hh {
namespace {

using testing::TraceRecorder;
using testing::WriteAll;

// A 2 x 2 picture around its pivot: a red square in the upper left (file y is down), a blue dot
// in the lower right whose colour a stylesheet may change.
constexpr const char* kSheet =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-1 -1 2 2'>"
    "<g id='square'><rect x='-1' y='-1' width='1' height='1' fill='#ff0000'/></g>"
    "<g id='dot'><circle class='shirt' cx='0.5' cy='0.5' r='0.45' fill='#0000ff'/></g></svg>";

// Draws `picture` at 20 pixels a unit into a 40 x 40 image, y up, pivot in the middle.
std::vector<uint32_t> Draw(const std::shared_ptr<const Picture>& picture, Color tint = Color::White()) {
  DrawList list;
  // Maps x to 20x + 20 and y to 20 - 20y. The dot's centre, (0.5, 0.5) in the file, is (0.5, -0.5)
  // with y up and so lands on pixel (30, 30); the square fills pixels 0 to 20 both ways and is
  // probed at (10, 10).
  list.PushTransform(Affine2{20, 0, 0, -20, 20, 20});
  list.DrawPicture(picture, tint);
  list.PopTransform();
  CairoRasterizer r;
  // The image is returned by value, so it outlives the rasterizer that made it.
  return r.DrawToImage(list, 40, 40);
}

// Fits only images from Draw: rows are 40 pixels wide and x and y are not checked.
Color At(const std::vector<uint32_t>& image, int x, int y) {
  return UnpackPixel(image[size_t(y) * 40 + size_t(x)]);
}

// Allows about five steps of 255 a channel, for rounding and tint arithmetic. Alpha is compared
// too, so a clear pixel differs from an opaque black one.
void ExpectColor(Color got, Color want, const char* where) {
  EXPECT_NEAR(got.r, want.r, 0.02f) << where;
  EXPECT_NEAR(got.g, want.g, 0.02f) << where;
  EXPECT_NEAR(got.b, want.b, 0.02f) << where;
  EXPECT_NEAR(got.a, want.a, 0.02f) << where;
}

// Keeps a temporary folder for each test and makes pictures from the files in it.
class SvgPictureTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir.path() + "/" + name;
    WriteAll(path, text);
    return path;
  }
  // Builds a new image object on each call, even for the same arguments. The file need not exist,
  // which the tests of faults rely on; the short name is passed beside the full path and is the
  // one errors show.
  std::shared_ptr<const Picture> Svg(const std::string& file, const std::string& id, const std::string& css = "") {
    return std::make_shared<const Picture>(
        Picture::FromSvg(file, std::make_shared<const SvgImage>(dir.path() + "/" + file, file, id, css)));
  }
  // Runs after the test's own pictures are gone and before the folder is removed, so what they
  // loaded is unused by now and can be let go.
  void TearDown() override { SvgImage::ForgetUnused(); }

  test::TempDir dir;
};

TEST_F(SvgPictureTest, AnElementDrawsAloneInTheFilesFrameWithYUpAndAStylesheetRecolours) {
  Write("sheet.svg", kSheet);
  const auto square = Svg("sheet.svg", "square");
  // These are the bounds of the file's viewBox, not of the square, which covers only a quarter of
  // it. Elements cut from one sheet thus keep their places relative to each other.
  EXPECT_EQ(square->boundsMin(), glm::vec2(-1, -1));
  EXPECT_EQ(square->boundsMax(), glm::vec2(1, 1));
  const auto a = Draw(square);
  ExpectColor(At(a, 10, 10), Color(1, 0, 0, 1), "the square is up and left");
  ExpectColor(At(a, 30, 30), Color::Clear(), "the dot is another element");

  const auto dot = Draw(Svg("sheet.svg", "dot"));
  ExpectColor(At(dot, 30, 30), Color(0, 0, 1, 1), "the dot in its own colour");
  const auto green = Draw(Svg("sheet.svg", "dot", ".shirt { fill: #00ff00 } /* a skin */"));
  ExpectColor(At(green, 30, 30), Color(0, 1, 0, 1), "the stylesheet's colour");
  const auto whole = Draw(Svg("sheet.svg", ""));
  ExpectColor(At(whole, 10, 10), Color(1, 0, 0, 1), "the whole file");
  ExpectColor(At(whole, 30, 30), Color(0, 0, 1, 1), "the whole file");

  // A tint multiplies every colour, as it does for pictures of shapes.
  const auto half = Draw(square, Color(0.5f, 1, 1, 0.5f));
  // Red 1 times 0.5 is expected as 0.5 and not 0.25, so the colour read back is not multiplied by
  // its alpha of 0.5.
  ExpectColor(At(half, 10, 10), Color(0.5f, 0, 0, 0.5f), "tinted");
  // Keys come from content, not from the object: a stylesheet changes the key, while two images
  // made apart from the same file, id and stylesheet share it.
  EXPECT_NE(Svg("sheet.svg", "dot", ".shirt{fill:red}")->svg()->key(), Svg("sheet.svg", "dot")->svg()->key());
  EXPECT_EQ(Svg("sheet.svg", "dot")->svg()->key(), Svg("sheet.svg", "dot")->svg()->key());
}

// A stroke's round cap reaches half its width past the line's end, here past the frame: the ink
// box holds all of it (a moving picture's damage box and a tint's group are cut to it). librsvg's
// own box, measured at one step a unit, falls a little short of a cap's curve.
TEST_F(SvgPictureTest, TheInkBoxHoldsRoundCapsWhole) {
  Write("stick.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-1 -1 2 2'>"
        "<line x1='-0.4' y1='0' x2='0.8' y2='0' stroke='#00ff00' stroke-width='0.8' "
        "stroke-linecap='round'/></svg>");
  const auto picture = Svg("stick.svg", "");
  const SvgImage& stick = *picture->svg();
  // The line runs from -0.4 to 0.8 and is 0.8 wide, so its caps add 0.4 at each end: -0.8 to 1.2
  // in x and -0.4 to 0.4 in y.
  EXPECT_GE(stick.inkMax().x, 1.2f) << "the right cap, past the frame";
  EXPECT_LE(stick.inkMin().x, -0.8f);
  EXPECT_GE(stick.inkMax().y, 0.4f);
  EXPECT_LE(stick.inkMin().y, -0.4f);
  EXPECT_LT(stick.inkMax().x, 1.25f) << "and not much more";
}

TEST_F(SvgPictureTest, WhatCannotBeDrawnIsOneLineNamingFileAndIdAndAPlaceholder) {
  Write("sheet.svg", kSheet);
  Write("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'><g>");
  Write("frameless.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='1' height='1'/></svg>");
  const struct Case {
    const char* file;
    const char* id;
    const char* css;
    const char* says;
  } cases[] = {
      {"missing.svg", "", "", "missing.svg: cannot be read"},
      {"sheet.svg", "nothere", "", "sheet.svg #nothere: holds no element"},
      {"broken.svg", "", "", "broken.svg: is not SVG"},
      {"frameless.svg", "", "", "frameless.svg: has no usable viewBox"},
      {"sheet.svg", "dot", ".shirt { fill: #00ff00 ", "sheet.svg #dot: stylesheet does not parse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // A recorder for each case, made before the picture, so that it counts this case's errors
    // alone.
    TraceRecorder trace;
    const auto picture = Svg(c.file, c.id, c.css);
    const auto image = Draw(picture);
    Draw(picture);  // said once, not every frame
    const auto errors = trace.Logs("error");
    // Must stop here on any other count, since the lines below read the first error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    // Shows that the fault left something visible: the placeholder has to cover this pixel.
    const Color mid = At(image, 14, 20);
    EXPECT_GT(mid.r, 0.9f);
    EXPECT_LT(mid.g, 0.1f);
    EXPECT_GT(mid.b, 0.9f);  // magenta: nobody mistakes it for art
  }
}

// A frame that brings new art loads it on several threads at once. What the game gets is what
// loading each picture in turn gives: the frames, the ink, the pixels, and each fault as one line
// when the picture is first asked for, in the order the game asks, never from the loading threads.
TEST_F(SvgPictureTest, PicturesLoadedTogetherOnThreadsAreThoseLoadedOneByOne) {
  // The same files under other paths, so the batch loads files of its own and not those the first
  // pass has already read.
  test::TempDir other;
  const std::pair<const char*, std::string> files[] = {
      {"sheet.svg", kSheet},
      {"broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'><g>"},
      {"stick.svg",
       "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-1 -1 2 2'><line x1='-0.4' y1='0' x2='0.8' y2='0' "
       "stroke='#00ff00' stroke-width='0.8' stroke-linecap='round'/></svg>"},
  };
  for (const auto& [name, text] : files) {
    Write(name, text);
    WriteAll(other.path() + "/" + name, text);
  }
  // Four of these have faults: the unknown id, the missing file, the broken file and the
  // stylesheet that is not closed. Others share a file or an element, or carry a rule that matches
  // nothing, so the threads meet the same file more than once.
  const struct {
    const char *file, *id, *css;
  } pictures[] = {
      {"sheet.svg", "square", ""},
      {"sheet.svg", "dot", ""},
      {"sheet.svg", "nothere", ""},
      {"sheet.svg", "dot", ".shirt { fill: #00ff00 }"},
      {"sheet.svg", "square", ".shirt { fill: #00ff00 }"},
      {"sheet.svg", "", ""},
      {"missing.svg", "", ""},
      {"broken.svg", "", ""},
      {"stick.svg", "", ""},
      {"sheet.svg", "dot", ".shirt { fill: #00ff00 "},
      {"stick.svg", "", ".x { fill: #fff }"},
  };
  // Only the path differs between folders. The short name stays the same, so error lines from the
  // two passes can be compared word for word.
  auto make = [&](const std::string& folder) {
    std::vector<std::shared_ptr<const Picture>> made;
    for (const auto& p : pictures)
      made.push_back(std::make_shared<const Picture>(Picture::FromSvg(
          p.file, std::make_shared<const SvgImage>(folder + "/" + p.file, p.file, p.id, p.css))));
    return made;
  };
  struct Seen {
    std::vector<std::vector<uint32_t>> pixels;
    std::vector<glm::vec2> corners;
    std::vector<std::string> errors;
  };
  // Draws the pictures in order and collects all a game could see of them: pixels, frame and ink
  // corners, and the errors logged meanwhile. Both passes go through it, so any difference comes
  // from how the pictures were loaded.
  auto look = [](const std::vector<std::shared_ptr<const Picture>>& made) {
    TraceRecorder trace;
    Seen seen;
    for (const auto& picture : made) {
      const SvgImage& svg = *picture->svg();
      seen.pixels.push_back(Draw(picture));
      for (glm::vec2 v : {svg.boundsMin(), svg.boundsMax(), svg.inkMin(), svg.inkMax()})
        seen.corners.push_back(v);
    }
    seen.errors = trace.Logs("error");
    return seen;
  };

  // No loading ahead here: each picture is loaded as it is asked for. This is the result the
  // threaded pass has to match.
  const Seen oneByOne = look(make(dir.path()));
  const auto together = make(other.path());
  {
    // This recorder ends with the block, before the next pass makes its own.
    TraceRecorder trace;
    std::vector<const SvgImage*> images;
    // Plain pointers are enough, as the pictures in "together" own the images and outlive the
    // call.
    for (const auto& picture : together) images.push_back(picture->svg());
    SvgImage::LoadAll(images);
    // Pictures with faults count as loaded too; their errors are held back until they are drawn.
    for (const SvgImage* image : images) EXPECT_TRUE(image->loaded());
    EXPECT_TRUE(trace.Logs("error").empty()) << "said when asked for, on the game's thread";
  }
  const Seen loaded = look(together);
  // Fixes the count first, so that two empty lists cannot pass as equal.
  ASSERT_EQ(oneByOne.errors.size(), 4u);
  EXPECT_EQ(loaded.errors, oneByOne.errors);
  EXPECT_EQ(loaded.corners, oneByOne.corners);
  // Compared inside EXPECT_TRUE, so a failure does not print the pixel values.
  EXPECT_TRUE(loaded.pixels == oneByOne.pixels);
}

// Feeds stylesheets straight to the checker, with no file or picture. Empty text, a lone comment
// and doubled semicolons are accepted; nested rules are not.
TEST(SvgStylesheetTest, RulesOfSelectorsAndDeclarationsParseAndOthersSayWhy) {
  const struct Case {
    const char* css;
    const char* fault;  // "" when it parses
  } cases[] = {
      {"", ""},
      {".skin{fill:#ffd9b8}\n.hair, .hair-back { fill: #6b4226; stroke: none; }", ""},
      {"/* only a note */ .a{fill:red;;}", ""},
      {".a{fill:red", "not closed"},
      {".a fill:red}", "without its {"},
      {"{fill:red}", "without a selector"},
      {".a{fill red}", "without a colon"},
      {".a{:red}", "without a property"},
      {".a{fill:}", "without a value"},
      {".a{fill:red} junk", "after the last rule"},
      {"/* open", "comment is not closed"},
      {".a{b{fill:red}}", "not closed"},
  };
  for (const Case& c : cases) {
    const std::string fault = SvgImage::CheckStylesheet(c.css);
    // An empty fault has to match exactly, while the others need only contain the phrase, leaving
    // the wording around it free.
    if (*c.fault == 0)
      EXPECT_EQ(fault, "") << c.css;
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.css << " -> " << fault;
  }
}

TEST(PictureManifestTest, GoodEntriesLoadAndEachBadOneIsALineOfItsOwn) {
  TraceRecorder trace;
  // Two entries are good. The other six each break one rule: a path that climbs out of the folder,
  // an absolute path, a file that is not SVG, an id with a space, an unknown field, and a value
  // that is neither a string nor an object.
  const auto m = PictureManifest::Parse(R"({"pictures": {
      "Goal/Door": "set/goal_door.svg",
      "Male/3/Torso": {"file": "people/torso.svg", "id": "torso", "style": "Male/skin3"},
      "Up": "../secrets.svg",
      "Abs": "/etc/x.svg",
      "Png": "ui/home.png",
      "BadId": {"file": "a.svg", "id": "a b"},
      "Typo": {"file": "a.svg", "colour": "red"},
      "Number": 3}})",
                                        "manifest.json");
  ASSERT_TRUE(m);
  // Bad entries are dropped one at a time and do not take the good ones with them.
  ASSERT_EQ(m->entries.size(), 2u);
  EXPECT_EQ(m->entries[0].name, "Goal/Door");
  EXPECT_EQ(m->entries[0].file, "set/goal_door.svg");
  EXPECT_EQ(m->entries[1].id, "torso");
  EXPECT_EQ(m->entries[1].style, "Male/skin3");
  const auto errors = trace.Logs("error");
  EXPECT_EQ(errors.size(), 6u);
  // Finding the prefix at position 0 means the line starts with it, so every error names the
  // manifest and points into its pictures.
  for (const std::string& e : errors) EXPECT_EQ(e.rfind("Art: manifest.json: /pictures/", 0), 0u) << e;

  // Where the document as a whole has the wrong form, there is no manifest at all rather than an
  // empty one.
  for (const char* notAManifest : {"", "[]", "{\"pictures\": []}", "{\"art\": {}}"})
    EXPECT_FALSE(PictureManifest::Parse(notAManifest, "m.json")) << notAManifest;
}

TEST_F(SvgPictureTest, AManifestRegistersItsPicturesWithTheirStylesheets) {
  Write("sheet.svg", kSheet);
  PictureManifest m;
  // Both names draw the same element of the same file and differ only in style, so a difference in
  // colour can come only from the stylesheet.
  m.entries = {{"Test/SvgDot", "sheet.svg", "dot", "green"}, {"Test/SvgPlain", "sheet.svg", "dot", ""}};
  // Stands in for the game's lookup from a style's name to its text; a name it does not know gives
  // no value.
  auto styles = [](const std::string& name) -> std::optional<std::string> {
    if (name == "green") return ".shirt{fill:#00ff00}";
    return std::nullopt;
  };
  // Returns how many pictures were registered.
  EXPECT_EQ(RegisterManifestPictures(m, dir.path(), styles), 2);
  ExpectColor(At(Draw(PictureRegistry::Find("Test/SvgDot")), 30, 30), Color(0, 1, 0, 1), "styled");
  ExpectColor(At(Draw(PictureRegistry::Find("Test/SvgPlain")), 30, 30), Color(0, 0, 1, 1), "plain");
  // The registry outlives the test, so the names are taken out again.
  PictureRegistry::Unregister("Test/SvgDot");
  PictureRegistry::Unregister("Test/SvgPlain");
}

}  // namespace
}  // namespace hh
