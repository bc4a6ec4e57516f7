// Writes every picture the game builds in code to SVG files under OUT_DIR (assets/art), with the
// manifest that names them and one stylesheet per skin and toilet (OUT_DIR/styles.json, for the
// catalogues). Pictures of one family that differ only in their role colours share one file with
// classes; each skin's stylesheet gives the classes their colours.
//
//   export_art OUT_DIR

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/picture.h"
#include "engine/render/picture_registry.h"
#include "game/art/art_kit.h"
#include "game/art/backdrop_art.h"
#include "game/art/character_art.h"
#include "game/art/rope_art.h"
#include "game/game_setup.h"

namespace {

using namespace hh;
namespace art = hh::game::art;
namespace fs = std::filesystem;

// Six significant digits. Values that are nearly zero become a plain 0, which also turns the -0 of
// a negated y into "0". GeometryKey compares these strings, so differences too fine to print don't
// split a group.
std::string Num(float v) {
  if (std::abs(v) < 5e-7f) v = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", double(v));
  return buf;
}

// Clamps first, so a channel outside 0 to 1 can't spill past two hex digits; 0.5 gives 127.5,
// rounded to 128.
int Byte(float v) {
  return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The buffer holds exactly "#rrggbb" and its terminator. Alpha isn't part of the result; Paint
// writes it as a separate opacity.
std::string Hex(const Color& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", Byte(c.r), Byte(c.g), Byte(c.b));
  return buf;
}

// File y is down: a point (x, y) of the picture is (x, -y) in the file.
std::string PathData(const Path& path) {
  std::string d;
  const auto& pts = path.points();
  // Index of the next unread point. Verbs and points are separate lists: a move or line uses one
  // point, a cubic three, a close none, so each case must advance by just what it reads.
  size_t i = 0;
  auto pt = [&](glm::vec2 p) { return Num(p.x) + " " + Num(-p.y); };
  for (Path::Verb v : path.verbs()) {
    if (!d.empty()) d += ' ';
    switch (v) {
      case Path::Verb::MoveTo:
        d += "M" + pt(pts[i++]);
        break;
      case Path::Verb::LineTo:
        d += "L" + pt(pts[i++]);
        break;
      case Path::Verb::CubicTo:
        d += "C" + pt(pts[i]) + " " + pt(pts[i + 1]) + " " + pt(pts[i + 2]);
        i += 3;
        break;
      case Path::Verb::Close:
        d += "Z";
        break;
    }
  }
  return d;
}

// What a picture's shape looks like with its colours left out: equal keys, equal drawings but for
// the paint.
std::string GeometryKey(const Picture& p) {
  // One line per shape, so pictures with equal keys also have equally many shapes, in the same
  // order. FamilyParts relies on that when it compares shape number s across skins.
  std::ostringstream k;
  for (const Picture::Shape& s : p.shapes()) {
    k << PathData(s.path) << '|' << int(s.rule) << '|' << bool(s.fill) << '|';
    if (s.fill) k << s.fill->gradient << Num(s.fill->from.x) << Num(s.fill->from.y) << Num(s.fill->to.x);
    if (s.stroke) {
      k << Num(s.stroke->width) << int(s.stroke->cap) << int(s.stroke->join) << s.stroke->paint.gradient;
      for (float f : s.stroke->dashes) k << Num(f) << ',';
      k << Num(s.stroke->dashOffset);
    }
    k << '|' << s.text << Num(s.anchor.x) << Num(s.anchor.y) << Num(s.textStyle.size) << '\n';
  }
  return k.str();
}

// Exact, with no tolerance: a colour is recognised only when it comes from the very same values.
// This is why RolesOf calls art::Shade itself instead of estimating how much darker a colour is.
bool Same(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A paint colour read as a role of the skin's palette, maybe shaded: shading is drawn as a black
// (darker) or white (lighter) veil over the role colour, which gives exactly the shaded colour.
struct Role {
  // Also the CSS class in the SVG file; a stroke's class has "-line" added.
  std::string name;
  // 0 is the plain role colour, below 0 darker, above 0 lighter.
  float shade = 0;
  // Needed by std::set, and it fixes the order in which equally ranked roles are met.
  bool operator<(const Role& o) const { return std::tie(name, shade) < std::tie(o.name, o.shade); }
  bool operator==(const Role& o) const { return name == o.name && shade == o.shade; }
};
// The shades RolesOf tries. A fill shaded by another amount matches no role through its shade, and
// if its colour varies by skin the export then stops, so a new shade used in the art has to be
// added here. The values must stay between -1 and 1, or Base would divide by zero.
constexpr float kShades[] = {0, -0.06f, -0.12f, -0.15f, 0.18f};

// Gives all matches, not just the first, because two roles may share a colour in one skin and
// differ in the next; FamilyParts narrows the sets down across the skins. Empty if nothing
// matches.
std::set<Role> RolesOf(const Color& c, const art::RolePalette& palette, bool allowShade) {
  std::set<Role> out;
  for (const auto& [name, colour] : palette.roles)
    for (float a : kShades) {
      if (a != 0 && !allowShade) continue;
      if (Same(a == 0 ? colour : art::Shade(colour, a), c)) out.insert({name, a});
    }
  return out;
}

// A set of skins built from the same parts. The index into `palettes` is the skin's number in
// picture names and style names, so "Male/3/Torso" is coloured by palettes[3] and styled by
// "Male/skin3".
struct Family {
  std::string prefix;     // "Male/"
  std::string folder;     // "people"
  std::string filePrefix;  // "male_"
  std::string style;       // "Male/skin" + index
  std::vector<art::RolePalette> palettes;
};

// Writes the SVG files one at a time and gathers what belongs in the two JSON files, which main
// writes at the end. FamilyParts handles pictures recoloured by skin, Plain those with fixed
// colours; both pass through Svg and WriteFile.
struct Writer {
  fs::path out;
  // The ordered type keeps entries in the order they were added.
  nlohmann::ordered_json manifest = nlohmann::ordered_json::object();
  std::map<std::string, std::string> styles;  // style name -> CSS
  // SVG files written; the two JSON files aren't counted.
  int files = 0;

  // Gives the attributes for one paint, where `what` is "fill" or "stroke". A plain colour is
  // written in place; a gradient is appended to `defs` and referred to by id, so the caller has to
  // put `defs` into the same file.
  static std::string Paint(const hh::Paint& paint, std::string& defs, int& gradients, const char* what) {
    if (!paint.gradient) {
      std::string a = std::string(" ") + what + "=\"" + Hex(paint.color) + "\"";
      if (paint.color.a < 1) a += std::string(" ") + what + "-opacity=\"" + Num(paint.color.a) + "\"";
      return a;
    }
    // The counter runs through the whole file, so a fill and a stroke never share an id.
    const std::string id = "g" + std::to_string(++gradients);
    // With userSpaceOnUse the ends are in the drawing's own units, not fractions of the shape's
    // box, so their y is negated just as in PathData.
    defs += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" + Num(paint.from.x) +
            "\" y1=\"" + Num(-paint.from.y) + "\" x2=\"" + Num(paint.to.x) + "\" y2=\"" + Num(-paint.to.y) +
            "\"><stop offset=\"0\" stop-color=\"" + Hex(paint.color) + "\" stop-opacity=\"" + Num(paint.color.a) +
            "\"/><stop offset=\"1\" stop-color=\"" + Hex(paint.color2) + "\" stop-opacity=\"" +
            Num(paint.color2.a) + "\"/></linearGradient>\n";
    return std::string(" ") + what + "=\"url(#" + id + ")\"";
  }

  // Everything about a stroke except its paint, which comes from Paint.
  static std::string StrokeAttrs(const StrokeStyle& s) {
    std::string a = " stroke-width=\"" + Num(s.width) + "\"";
    a += std::string(" stroke-linecap=\"") +
         (s.cap == LineCap::Round ? "round" : s.cap == LineCap::Square ? "square" : "butt") + "\"";
    a += std::string(" stroke-linejoin=\"") +
         (s.join == LineJoin::Round ? "round" : s.join == LineJoin::Bevel ? "bevel" : "miter") + "\"";
    if (s.join == LineJoin::Miter) a += " stroke-miterlimit=\"10\"";  // Cairo's, not SVG's 4
    if (!s.dashes.empty()) {
      a += " stroke-dasharray=\"";
      for (size_t i = 0; i < s.dashes.size(); ++i) a += (i ? " " : "") + Num(s.dashes[i]);
      a += "\"";
      if (s.dashOffset != 0) a += " stroke-dashoffset=\"" + Num(s.dashOffset) + "\"";
    }
    return a;
  }

  // `fillRoles`/`strokeRoles` per shape: the class each paint takes, if any.
  std::string Svg(const std::string& name, const Picture& p, const std::vector<std::optional<Role>>& fillRoles,
                  const std::vector<std::optional<Role>>& strokeRoles) {
    glm::vec2 lo = p.boundsMin(), hi = p.boundsMax();
    // A picture with no shapes gets a box around the origin, which the loop below widens.
    if (p.shapes().empty()) lo = hi = glm::vec2(0);
    // A line has no area; a view box must.
    for (int k = 0; k < 2; ++k)
      if (hi[k] - lo[k] < 1e-3f) {
        // Widens a span below 0.001 to 0.001 around its middle: a level line at y = 2 gets the
        // range 1.9995 to 2.0005.
        const float mid = (hi[k] + lo[k]) / 2;
        lo[k] = mid - 5e-4f;
        hi[k] = mid + 5e-4f;
      }
    // Kept apart because gradients turn up while the shapes are being written, yet go before them
    // in the file.
    std::string defs, body;
    int gradients = 0;
    const auto& shapes = p.shapes();
    for (size_t i = 0; i < shapes.size(); ++i) {
      const Picture::Shape& s = shapes[i];
      // Text becomes an element of its own in its own colour; it takes no role class.
      if (!s.text.empty()) {
        const TextStyle& t = s.textStyle;
        const char* anchor = t.align == TextAlign::Center ? "middle" : t.align == TextAlign::Right ? "end" : "start";
        // The game sets text by its capitals: Middle centres the cap height on the anchor.
        constexpr float kCapHeight = 0.73f;
        // SVG puts the baseline at y, so other anchors move the text down by part of its cap
        // height. At size 1 that is 0.365 for Middle and 0.73 for Top.
        const float drop = t.baseline == TextBaseline::Middle ? t.size * kCapHeight / 2
                           : t.baseline == TextBaseline::Top  ? t.size * kCapHeight
                                                              : 0;
        body += "<text x=\"" + Num(s.anchor.x) + "\" y=\"" + Num(-s.anchor.y + drop) +
                "\" font-family=\"DejaVu Sans\" font-size=\"" + Num(t.size) + "\"" +
                (t.bold ? " font-weight=\"bold\"" : "") + " text-anchor=\"" + anchor + "\" fill=\"" + Hex(t.color) +
                "\">" + s.text + "</text>\n";
        continue;
      }
      if (s.path.empty()) continue;
      const std::string d = " d=\"" + PathData(s.path) + "\"";
      const std::string rule = s.rule == FillRule::EvenOdd ? " fill-rule=\"evenodd\"" : "";
      const std::optional<Role>& fr = fillRoles[i];
      const std::optional<Role>& sr = strokeRoles[i];
      std::string strokeAttrs;
      if (s.stroke) strokeAttrs = Paint(s.stroke->paint, defs, gradients, "stroke") + StrokeAttrs(*s.stroke);
      // A path filled with one role and outlined with another carries both, as in class="skin
      // pants-line". The colours are still written as attributes: a stylesheet rule overrides
      // them, and without a stylesheet the file shows the colours of the picture it was written
      // from.
      auto classes = [&](bool fill, bool stroke) {
        std::string c;
        if (fill && fr) c += fr->name;
        if (stroke && sr) c += (c.empty() ? "" : " ") + sr->name + "-line";
        return c.empty() ? std::string() : " class=\"" + c + "\"";
      };
      if (s.fill) {
        hh::Paint fill = *s.fill;
        // A shaded fill is written in its unshaded role colour, so that a stylesheet can replace
        // it, and the veil below brings the shade back.
        if (fr && fr->shade != 0) fill.color = Base(fill.color, fr->shade);
        const bool veil = fr && fr->shade != 0;
        // Fill and stroke share one path unless there is a veil. The veil would cover the inner
        // half of the outline, so the stroke then goes into a path of its own on top.
        const bool together = s.stroke && !veil;
        body += "<path" + classes(true, together) + d + rule + Paint(fill, defs, gradients, "fill") +
                (together ? strokeAttrs : "") + "/>\n";
        // Has no class, so it stays black or white in every skin. A shade of -0.12 becomes black
        // at opacity 0.12, which turns a channel of 0.5 into 0.44.
        if (veil)
          body += "<path" + d + rule + " fill=\"" + (fr->shade < 0 ? "#000000" : "#ffffff") + "\" fill-opacity=\"" +
                  Num(std::abs(fr->shade)) + "\"/>\n";
        if (s.stroke && !together) body += "<path" + classes(false, true) + d + " fill=\"none\"" + strokeAttrs + "/>\n";
      } else if (s.stroke) {
        // An SVG path is filled black by default, so fill="none" is needed for a bare line.
        body += "<path" + classes(false, true) + d + " fill=\"none\"" + strokeAttrs + "/>\n";
      }
    }
    // The box starts at its top edge, which is -hi.y once y is flipped: bounds from -1 to 3 give a
    // start of -3 and a height of 4.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + Num(lo.x) + " " + Num(-hi.y) + " " +
                      Num(hi.x - lo.x) + " " + Num(hi.y - lo.y) + "\">\n";
    svg += "<!-- " + name + ": the point (0, 0) is the pivot; y points down here and up in the game -->\n";
    if (!defs.empty()) svg += "<defs>\n" + defs + "</defs>\n";
    return svg + body + "</svg>\n";
  }

  // The unshaded colour a shaded one came from (the role colour the veil darkens or lightens).
  static Color Base(const Color& shaded, float a) {
    // Undoes the veil for one channel. For -0.12, 0.44 / 0.88 gives back 0.5; for 0.18, 0.59
    // becomes (0.59 - 0.18) / 0.82 = 0.5.
    auto f = [&](float v) { return a >= 0 ? (v - a) / (1 - a) : v / (1 + a); };
    return {f(shaded.r), f(shaded.g), f(shaded.b), shaded.a};
  }

  // `file` is relative to the output folder. Missing folders are made and an existing file is
  // replaced; binary mode keeps line ends the same on every platform.
  void WriteFile(const std::string& file, const std::string& text) {
    const fs::path path = out / file;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    ++files;
  }

  // Svg reads one role entry per shape, so it gets lists of full length with no roles in them. The
  // manifest entry is just the file name, where FamilyParts stores an object with file and style.
  void Plain(const std::string& name, const Picture& p, const std::string& file) {
    const size_t n = p.shapes().size();
    WriteFile(file, Svg(name, p, std::vector<std::optional<Role>>(n), std::vector<std::optional<Role>>(n)));
    manifest[name] = file;
  }

  // Every part of a family: skins whose part has one geometry share a file with classes.
  void FamilyParts(const Family& f, const std::vector<std::string>& parts) {
    // Collected over all parts before the stylesheets are built, so that these hold only classes
    // the files use.
    std::set<std::string> usedFills, usedLines;
    for (const std::string& part : parts) {
      std::map<std::string, std::vector<size_t>> groups;  // geometry -> skins
      std::vector<std::shared_ptr<const Picture>> pics;
      for (size_t i = 0; i < f.palettes.size(); ++i) {
        // A skin may lack a part. Its null is still stored, so that an index into `pics` remains
        // the skin's number, but it joins no group and gets no manifest entry.
        auto p = PictureRegistry::Find(f.prefix + std::to_string(i) + "/" + part);
        pics.push_back(p);
        if (p) groups[GeometryKey(*p)].push_back(i);
      }
      int variant = 0;
      for (auto& [key, skins] : groups) {
        // Skins were added in rising order, so this is the lowest-numbered one of the group. Its
        // picture supplies the shapes and the fallback colours of the shared file.
        const Picture& first = *pics[skins[0]];
        const size_t n = first.shapes().size();
        std::vector<std::optional<Role>> fills(n), strokes(n);
        for (size_t s = 0; s < n; ++s) {
          // Finds the role that explains this paint in every skin of the group, by intersecting
          // what RolesOf gives for each. Without a result the paint keeps its fixed colour and
          // gets no class.
          auto common = [&](bool fill) -> std::optional<Role> {
            // Unset until the first skin is read, so its roles are taken whole; starting from an
            // empty set, the intersection would always be empty.
            std::optional<std::set<Role>> all;
            bool varies = false;
            for (size_t i : skins) {
              const Picture::Shape& sh = pics[i]->shapes()[s];
              const hh::Paint* paint = fill ? (sh.fill ? &*sh.fill : nullptr) : (sh.stroke ? &sh.stroke->paint : nullptr);
              // The loop begins with the group's first skin, so if that one has no such paint it
              // returns here, before p0 below is dereferenced.
              if (!paint || paint->gradient) return std::nullopt;
              const hh::Paint* p0 = fill ? &*first.shapes()[s].fill : &first.shapes()[s].stroke->paint;
              varies |= !Same(paint->color, p0->color);
              // Shades are allowed for fills alone, because Svg can lay a veil over a fill but not
              // over a line.
              std::set<Role> r = RolesOf(paint->color, f.palettes[i], fill);
              if (!all) {
                all = r;
              } else {
                // If one skin matches {skin, pants} and the next only {skin}, then {skin} is left.
                std::set<Role> both;
                for (const Role& x : *all)
                  if (r.count(x)) both.insert(x);
                all = both;
              }
            }
            if (!all || all->empty()) {
              // A fixed colour would paint every skin like the first, so the export stops here and
              // main reports it. A colour that is the same in all skins needs no role and is kept
              // as it is.
              if (varies) throw std::runtime_error(f.prefix + part + ": a colour that varies by skin has no role");
              return std::nullopt;
            }
            // The outline stays ink, unless a skin paints a role in the ink's colour.
            const hh::Paint* p0 = fill ? &*first.shapes()[s].fill : &first.shapes()[s].stroke->paint;
            if (!varies && Same(p0->color, art::kInk)) return std::nullopt;
            // Where two roles share a colour in every skin, the palette's first wins (skin before pants).
            const auto rank = [&](const Role& r) {
              // The rank is the role's place in the first palette; a name not found there ranks
              // last.
              for (size_t k = 0; k < f.palettes[0].roles.size(); ++k)
                if (f.palettes[0].roles[k].first == r.name) return k;
              return f.palettes[0].roles.size();
            };
            // On equal rank, such as one role at two shades, the first in the set's order is kept.
            return *std::min_element(all->begin(), all->end(),
                                     [&](const Role& a, const Role& b) { return rank(a) < rank(b); });
          };
          fills[s] = common(true);
          strokes[s] = common(false);
        }
        // "ArmLongF" of the males becomes "people/male_arm_long_f.svg". Only when the skins differ
        // in shape is a number added, the lowest skin of each group; a skin is in one group only,
        // so these names can't clash.
        std::string file = f.folder + "/" + f.filePrefix + Snake(part) + (groups.size() > 1 ? "_" + std::to_string(skins[0]) : "") + ".svg";
        ++variant;
        for (size_t s = 0; s < n; ++s) {
          if (fills[s]) usedFills.insert(fills[s]->name);
          if (strokes[s]) usedLines.insert(strokes[s]->name);
        }
        // Names the skins in the file's comment, as in "Male/{0, 1}/Torso".
        std::string skinList;
        for (size_t i : skins) skinList += (skinList.empty() ? "" : ", ") + std::to_string(i);
        WriteFile(file, Svg(f.prefix + "{" + skinList + "}/" + part, first, fills, strokes));
        // Each skin keeps its own manifest entry: the file is the same, the style differs.
        for (size_t i : skins) {
          nlohmann::ordered_json e;
          e["file"] = file;
          e["style"] = f.style + std::to_string(i);
          manifest[f.prefix + std::to_string(i) + "/" + part] = e;
        }
      }
    }
    // One stylesheet per skin, with the plain role colours only, since shades come from the veils
    // in the files. The key is the same string as "style" in the manifest, so the two must change
    // together.
    for (size_t i = 0; i < f.palettes.size(); ++i) {
      std::string css;
      for (const auto& [role, colour] : f.palettes[i].roles) {
        if (usedFills.count(role)) css += "." + role + " { fill: " + Hex(colour) + " }\n";
        if (usedLines.count(role)) css += "." + role + "-line { stroke: " + Hex(colour) + " }\n";
      }
      styles[f.style + std::to_string(i)] = css;
    }
  }

  // Puts an underscore before a capital unless it starts the name, follows a slash or follows
  // another capital: "HairBack" becomes "hair_back", while a run of capitals such as "UI" stays
  // together as "ui". The casts matter, as isupper and tolower are undefined for negative chars.
  static std::string Snake(const std::string& name) {
    std::string s;
    for (size_t i = 0; i < name.size(); ++i) {
      const char c = name[i];
      if (c == '/') {
        s += '_';
      } else if (std::isupper(static_cast<unsigned char>(c))) {
        if (i > 0 && name[i - 1] != '/' && !std::isupper(static_cast<unsigned char>(name[i - 1]))) s += '_';
        s += char(std::tolower(static_cast<unsigned char>(c)));
      } else {
        s += c;
      }
    }
    return s;
  }

  // The first slash splits folder from file and later ones become underscores: "Goal/SignMale"
  // gives "goal/sign_male.svg". With no slash, npos + 1 wraps to 0 and the whole name serves as
  // both, so "Logo" would give "logo/logo.svg".
  static std::string FileFor(const std::string& name) {
    const size_t slash = name.find('/');
    const std::string family = Snake(name.substr(0, slash));
    return family + "/" + Snake(name.substr(slash + 1)) + ".svg";
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: export_art OUT_DIR\n");
    return 2;
  }
  // Fills the picture registry, which everything below reads.
  hh::game::RegisterGame();
  Writer w;
  w.out = argv[1];
  fs::create_directories(w.out);
  const std::vector<std::string> parts = {"LegF", "LegB", "ArmF", "ArmB", "ArmLongF", "ArmLongB", "Torso",
                                          "Head", "Hair", "HairBack", "Acc", "Collar"};
  // If a family fails, the program ends before either JSON file is written, though SVG files
  // already done stay on disk.
  try {
    // Males and females share the "people" folder, so the file prefix keeps their parts apart;
    // toilets have a folder to themselves and need none.
    w.FamilyParts({"Male/", "people", "male_", "Male/skin", art::CharacterPalettes(false)}, parts);
    w.FamilyParts({"Female/", "people", "female_", "Female/skin", art::CharacterPalettes(true)}, parts);
    w.FamilyParts({"Toilet/", "toilet", "", "Toilet/toilet", art::ToiletPalettes()},
                  {"Tank", "Lid", "Bowl", "Deco"});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "export_art: %s\n", e.what());
    return 1;
  }
  for (const std::string& name : PictureRegistry::Names()) {
    // These already have their files. Plain would replace their manifest entries with ones that
    // name no style.
    if (name.rfind("Male/", 0) == 0 || name.rfind("Female/", 0) == 0 || name.rfind("Toilet/", 0) == 0) continue;
    w.Plain(name, *PictureRegistry::Find(name), Writer::FileFor(name));
  }
  // Rooms the levels are played in, built on demand until now.
  using art::BackdropTheme;
  // Each variant gives two pictures, the room and its ornament, numbered from 0.
  for (int v = 0; v < art::kBathroomVariants; ++v) {
    w.Plain("Backdrop/Bathroom" + std::to_string(v), art::BackdropPicture(BackdropTheme::Bathroom, v),
            "backdrop/bathroom_" + std::to_string(v) + ".svg");
    w.Plain("Backdrop/Bathroom" + std::to_string(v) + "Ornament", art::BackdropOrnament(BackdropTheme::Bathroom, v),
            "backdrop/bathroom_" + std::to_string(v) + "_ornament.svg");
  }
  w.Plain("Backdrop/Party", art::BackdropPicture(BackdropTheme::Party), "backdrop/party.svg");
  w.Plain("Backdrop/PartyOrnament", art::BackdropOrnament(BackdropTheme::Party), "backdrop/party_ornament.svg");
  w.Plain("Backdrop/Garden", art::BackdropPicture(BackdropTheme::Garden), "backdrop/garden.svg");
  w.Plain("Backdrop/Rope", art::RopeRoomPicture(), "backdrop/rope.svg");

  // Ordered, so the comment stays at the top of the file.
  nlohmann::ordered_json doc;
  doc["comment"] = "Picture name -> SVG file under assets/art (and the stylesheet that colours it). See docs/art.md.";
  doc["pictures"] = w.manifest;
  std::ofstream(w.out / "manifest.json") << doc.dump(1) << "\n";
  nlohmann::ordered_json styles(w.styles);
  std::ofstream(w.out / "styles.json") << styles.dump(1) << "\n";
  // There can be fewer files than pictures, because skins with the same shapes share one.
  std::printf("export_art: %d files, %zu pictures, %zu stylesheets\n", w.files, w.manifest.size(), w.styles.size());
  return 0;
}
