#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hh {

// The art's table of contents (assets/art/manifest.json): picture name -> SVG file, the element
// id in it ("" for the whole file) and the name of the stylesheet that recolours it ("" for the
// file's own colours).
//
//   {"pictures": {"Goal/Door": "set/goal_door.svg",
//                 "Male/3/Torso": {"file": "people/male_torso.svg", "style": "Male/skin3"},
//                 "UI/IconHome": {"file": "ui/icons.svg", "id": "home"}}}
struct PictureManifest {
  struct Entry {
    std::string name, file, id, style;
  };
  std::vector<Entry> entries;

  // Read through the data reader, every fault kept: a bad entry is one logged line and left out,
  // the rest load. nullopt when the text is not a manifest at all (also logged).
  static std::optional<PictureManifest> Parse(const std::string& text, const std::string& source);
  static std::optional<PictureManifest> Read(const std::string& path);
};

// Registers every entry as an SVG picture, its file under `folder`. `stylesheet` gives the CSS of
// a style name, or nullopt for a name it does not know (logged; the picture keeps its own colours).
// Files are read when first drawn. Returns how many pictures were registered.
int RegisterManifestPictures(const PictureManifest& manifest, const std::string& folder,
                             const std::function<std::optional<std::string>(const std::string&)>& stylesheet);

}  // namespace hh
