// Draws the game's art, from the SVG files of assets/art, to PNG sheets for a look at phone size:
// every skin of every rig in a pose of each animation, and every registered picture. A file that
// cannot be drawn shows as a magenta placeholder and one line on stderr.
//
//   art_sheet OUT_DIR [PIXELS_PER_UNIT]

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/cairo_rasterizer.h"
#include "engine/render/picture_registry.h"
#include "engine/skeleton/skeleton_player.h"
#include "game/art/art_setup.h"

namespace {

using namespace hh;

// One square of a sheet: the caption under it and the drawing inside it. Sheet calls `draw` long
// after the cell was made, so a callback has to own what it uses, by value or through a shared
// pointer.
struct Cell {
  std::string label;
  std::function<void(DrawList&)> draw;  // in world units, y up, origin at the cell's foot
};

// Fills the sheet row by row, each cell a square with an 18 px strip below it for its caption.
// Hands on DrawToPng's error text, which is empty when the file was written.
std::string Sheet(const std::string& path, const std::vector<Cell>& cells, int columns, float ppu,
                  float cellUnits) {
  const int cellPx = int(cellUnits * ppu);
  // Rounds up, so a last row that is only partly filled still gets its height: 13 cells in 6
  // columns give (13 + 5) / 6 = 3 rows.
  const int rows = (int(cells.size()) + columns - 1) / columns;
  const int width = columns * cellPx, height = rows * (cellPx + 18);
  DrawList list;
  list.FillRoundedRect({0, 0}, {float(width), float(height)}, 0, Color::Hex(0xf3efe6));
  for (size_t i = 0; i < cells.size(); ++i) {
    const float x = float(int(i) % columns * cellPx), y = float(int(i) / columns * (cellPx + 18));
    list.FillRoundedRect({x + 3, y + 3}, {float(cellPx - 6), float(cellPx - 6)}, 8, Color::Hex(0xfffdf8));
    // From here the cell draws in world units. The negative y scale turns y up, and the origin
    // sits mid-cell, 82% of the way down: in a cell of 2.6 units that leaves about 2.1 above the
    // foot and 0.5 below it.
    list.PushTransform(Affine2{ppu, 0, 0, -ppu, x + cellPx / 2.0f, y + cellPx * 0.82f});
    cells[i].draw(list);
    list.PopTransform();
    TextStyle t;
    t.size = 12;
    t.color = Color::Hex(0x3a2b45);
    t.align = TextAlign::Center;
    t.baseline = TextBaseline::Top;
    // Drawn after the pop, so position and size are in sheet pixels; under the cell's transform
    // the text would be scaled and upside down.
    list.Text(cells[i].label, {x + cellPx / 2.0f, y + cellPx + 1}, t);
  }
  CairoRasterizer r;
  r.SetQuality(CairoRasterizer::Quality::Best);
  return r.DrawToPng(list, width, height, path);
}

// A pose of `animation` at `time`, in `skin`, lifted by `lift` units.
Cell Pose(const std::string& rig, const std::string& skin, const std::string& animation, float time,
          std::vector<std::pair<std::string, std::string>> attachments = {}, float lift = 0) {
  auto player = std::make_shared<SkeletonPlayer>();
  player->skeletonDataAsset = SkeletonDataAsset::Get(rig);
  player->initialSkinName = skin;
  player->Initialize(true);
  for (auto& [slot, att] : attachments) player->skeleton().SetAttachment(slot, att);
  // With no animation name the rig stays as Initialize left it. Otherwise one Update takes the
  // freshly started animation straight to the wanted time.
  if (!animation.empty()) {
    player->AnimationState().SetAnimation(0, animation, true);
    player->Update(time);
  }
  // The callback holds the player by shared pointer, so the posed skeleton outlives this function,
  // and copies of the cell share the one player.
  return {rig + " " + skin + " " + animation, [player, lift](DrawList& l) {
            player->DrawSkeleton(l, Affine2::Translate({0, lift}));
          }};
}

// A made-up level at phone size: does everything read at a glance?
std::string Level(const std::string& path, float ppu) {
  // The level is 9 by 16 units, so 60 pixels per unit give 540 by 960. With the origin mid-screen,
  // x runs from -4.5 to 4.5 and y from -8 to 8.
  const int w = int(9 * ppu), h = int(16 * ppu);
  DrawList list;
  list.FillRoundedRect({0, 0}, {float(w), float(h)}, 0, Color::Hex(0xdff3ff));
  list.PushTransform(Affine2{ppu, 0, 0, -ppu, w / 2.0f, h / 2.0f});  // world units, y up, origin mid-screen
  list.FillRoundedRect({-4.5f, -8}, {9, 4.2f}, 0, Color::Hex(0xbfe3a6));
  // `at` is in world units, because this transform is pushed on top of the screen's.
  auto pic = [&](const std::string& name, glm::vec2 at, float scale = 1) {
    list.PushTransform(Affine2::TRS(at, 0, {scale, scale}));
    list.DrawPicture(PictureRegistry::Find(name));
    list.PopTransform();
  };
  // `sx` scales x alone, so -1 mirrors the rig to face the other way. An empty `anim` skips the
  // animation, and `t` then has no effect.
  auto rig = [&](const std::string& r, const std::string& skin, const std::string& anim, glm::vec2 at,
                 float sx, float t) {
    SkeletonPlayer p;
    p.skeletonDataAsset = SkeletonDataAsset::Get(r);
    p.initialSkinName = skin;
    p.Initialize(true);
    if (!anim.empty()) {
      p.AnimationState().SetAnimation(0, anim, true);
      p.Update(t);
    }
    p.DrawSkeleton(list, Affine2::TRS(at, 0, {sx, 1}));
  };
  // Steps of one unit are exact in floats, so both loops reach their last value: nine bricks from
  // -4 to 4 and four wall pieces from -1.5 to 1.5.
  for (float x = -4; x <= 4; x += 1) pic("Block/Brick", {x, 2.5f});
  for (float y = -1.5f; y <= 1.5f; y += 1) pic("Block/Wall", {0, y});
  rig("toilet", "toilet0", "", {-3, 5}, 1, 0);
  pic("Goal/SignMale", {-3, 6.4f});
  rig("toilet", "toilet2", "", {3, 5}, 1, 0);
  pic("Goal/SignFemale", {3, 6.4f});
  pic("Goal/Door", {0, 5.1f});
  pic("Goal/SignBoth", {0, 6.6f});
  rig("male", "skin2", "idle", {-2.5f, -5}, 1, 0);
  rig("female", "skin1", "run", {2.5f, -5}, -1, 0.1f);
  rig("pet", "skin3", "idle", {0.2f, -6.8f}, -1, 0);
  rig("monster", "green", "walk", {-2.8f, 0}, 1, 0.2f);
  pic("Car/Car", {2.5f, -2.2f});
  pic("Trap/Spikes", {2.8f, 0.2f});
  pic("Trap/Saw", {-3, -2.5f});
  pic("Pickup/Gold", {1.2f, -0.5f});
  pic("Pickup/Gold", {-1.2f, 3.6f});
  pic("Switch/Yellow", {3.4f, 1.4f});
  pic("Switch/DoorYellow", {1.6f, 3.8f});
  list.PopTransform();
  CairoRasterizer r;
  r.SetQuality(CairoRasterizer::Quality::Best);
  return r.DrawToPng(list, w, h, path);
}

}  // namespace

// Exits with 2 on wrong usage, 1 if at least one sheet could not be written and 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: art_sheet OUT_DIR [PIXELS_PER_UNIT]\n");
    return 2;
  }
  const std::string out = argv[1];
  const float ppu = argc > 2 ? std::strtof(argv[2], nullptr) : 60;  // 60: a 540 px wide phone
  // Comes before the first Pose, since the rigs and pictures are looked up by name from here on.
  hh::game::art::RegisterArt();

  std::vector<Cell> people;
  for (int i = 0; i < 8; ++i) people.push_back(Pose("male", "skin" + std::to_string(i), "idle", 0));
  for (int i = 0; i < 4; ++i) people.push_back(Pose("female", "skin" + std::to_string(i), "idle", 0));
  for (const char* a : {"run", "win", "slide"}) {
    people.push_back(Pose("male", "skin0", a, 0.12f));
    people.push_back(Pose("female", "skin0", a, 0.12f));
  }
  for (int i = 0; i < 8; ++i) people.push_back(Pose("male_win", "win" + std::to_string(i), "win", 0.2f));
  for (int i = 0; i < 4; ++i) people.push_back(Pose("female_win", "win" + std::to_string(i), "win", 0.2f));

  std::vector<Cell> creatures;
  // Pet skins count from 1, where the other numbered skins here count from 0.
  for (int i = 1; i <= 10; ++i) creatures.push_back(Pose("pet", "skin" + std::to_string(i), "idle", 0));
  creatures.push_back(
      Pose("pet", "skin1", "win", 0.15f, {{"face", "face_happy"}, {"heart", "heart"}, {"m", ""}}));
  creatures.push_back(
      Pose("pet", "skin4", "win", 0.15f, {{"face", "face_happy"}, {"heart", "heart"}, {"m", ""}}));
  for (int i = 0; i < 6; ++i)
    creatures.push_back(Pose("toilet", "toilet" + std::to_string(i), "idle", 0, {}, 0.8f));
  for (const char* c : {"blue", "green", "orange"}) creatures.push_back(Pose("monster", c, "walk", 0.15f));
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 5; ++k)
      creatures.push_back(Pose("decor", "room" + std::to_string(r) + "_" + std::to_string(k), "idle", 0));

  std::vector<Cell> pictures;
  for (const std::string& name : PictureRegistry::Names()) {
    // rfind with position 0 tests only the start of the name. Parts of rigs are left out, as the
    // other sheets show those rigs assembled.
    if (name.rfind("Male/", 0) == 0 || name.rfind("Female/", 0) == 0 || name.rfind("Pet/", 0) == 0 ||
        name.rfind("Toilet/", 0) == 0 || name.rfind("Monster/", 0) == 0 || name.rfind("Char/", 0) == 0 ||
        name.rfind("Decor/", 0) == 0)
      continue;
    auto pic = PictureRegistry::Find(name);
    // A picture's own origin need not be its centre, so the middle is taken from its bounds.
    const glm::vec2 mid = (pic->boundsMin() + pic->boundsMax()) * 0.5f;
    // The interface's icons are white, for buttons to tint: shown smaller, on a dark plate.
    const bool icon = name.rfind("UI/Icon", 0) == 0;
    // Limits the longer side to 2.2 units, or 1.5 for an icon, and never enlarges: a picture 4.4
    // units wide is drawn at half size, one of 1 unit as it is.
    const float fit = std::min(1.0f, (icon ? 1.5f : 2.2f) / std::max(pic->size().x, pic->size().y));
    // Everything is captured by value, since the loop's variables are gone when Sheet runs the
    // callback.
    pictures.push_back({name, [pic, mid, fit, icon](DrawList& l) {
                          if (icon) l.FillRoundedRect({-1, 0}, {2, 2}, 0.3f, Color::Hex(0x3a2b45));
                          // Puts the picture's middle at (0, 1), which is also the centre of the
                          // icon's plate: the plate covers x from -1 to 1 and y from 0 to 2.
                          l.PushTransform(Affine2{fit, 0, 0, fit, -mid.x * fit, 1.0f - mid.y * fit});
                          l.DrawPicture(pic);
                          l.PopTransform();
                        }});
  }

  int failures = 0;
  // A failed sheet is reported and counted, and the others are still drawn.
  if (const std::string err = Level(out + "/level.png", ppu); !err.empty()) {
    std::fprintf(stderr, "art_sheet: %s\n", err.c_str());
    ++failures;
  }
  for (auto [file, cells, cols] :
       {std::tuple{"people.png", &people, 6}, std::tuple{"creatures.png", &creatures, 6},
        std::tuple{"pictures.png", &pictures, 8}}) {
    const std::string err = Sheet(out + "/" + file, *cells, cols, ppu, 2.6f);
    if (!err.empty()) {
      std::fprintf(stderr, "art_sheet: %s\n", err.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
