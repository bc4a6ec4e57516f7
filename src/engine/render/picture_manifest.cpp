/*
 * Turns a JSON list of named SVG files into registered pictures, in two steps. Reading checks each
 * entry and drops the faulty ones while keeping the rest, and yields nothing at all only when the
 * text, its root or its picture table is unusable. Registering then looks up each entry's
 * stylesheet, wraps the file in an image and hands it to the registry under the entry's name.
 */
#include "engine/render/picture_manifest.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "engine/base/log.h"
#include "engine/data/data_reader.h"
#include "engine/render/picture_registry.h"
#include "engine/render/svg_image.h"

namespace hh {

namespace {

// A file name inside the art folder: relative, no way up, an .svg at the end.
std::string FileFault(const std::string& file) {
  // Returns the first fault found, or an empty string for a good name. The length test comes
  // before the compare so that size minus 4 cannot wrap below zero, and it also turns down a bare
  // ".svg".
  if (file.empty()) return "an empty file name";
  if (file.front() == '/' || file.find('\\') != std::string::npos) return "a file name must be relative, with /";
  if (file.size() < 5 || file.compare(file.size() - 4, 4, ".svg") != 0) return "a file name must end in .svg";
  size_t start = 0;
  // Checks the name part by part: "a//b.svg" gives "a", then an empty part, and is refused. The
  // last part sets end to the size, so start passes it and the loop ends.
  while (start <= file.size()) {
    size_t end = file.find('/', start);
    if (end == std::string::npos) end = file.size();
    const std::string part = file.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return "a file name may not hold empty, . or .. parts";
    start = end + 1;
  }
  // Read as unsigned, so the bytes of UTF-8 letters, 0x80 and up, do not count as negative and
  // fail the test.
  for (unsigned char c : file)
    if (c < 0x20) return "a file name holds a control character";
  return "";
}

bool IdChar(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == ':';
}

}  // namespace

std::optional<PictureManifest> PictureManifest::Parse(const std::string& text, const std::string& source) {
  DataReader reader("Art", source, DataReader::Mode::EveryFault);
  auto doc = reader.Parse(text);
  if (!doc) {
    reader.LogFaults(true);
    return std::nullopt;
  }
  PictureManifest manifest;
  // Tells a manifest with no usable picture table, which gives nullopt, from one whose table is
  // empty or all faulty, which gives an empty manifest.
  bool shaped = false;
  reader.Run([&] {
    const DataNode root(reader, *doc);
    if (!root.IsObject()) return;
    root.Keys({"pictures", "comment"});
    const DataNode pictures = root.Need("pictures");
    if (!pictures.present() || !pictures.IsObject()) return;
    shaped = true;
    for (auto it = pictures.value().begin(); it != pictures.value().end(); ++it) {
      const DataNode node = pictures[it.key()];
      // Field reads report to the reader instead of returning an error, so a count that has grown
      // by the end marks this entry as faulty, whatever earlier entries added.
      const size_t faultsBefore = reader.faults().size();
      Entry e;
      e.name = it.key();
      if (e.name.empty()) {
        node.Fault("a picture needs a name");
        continue;
      }
      if (node.value().is_string()) {
        e.file = node.String();
      } else if (node.IsObject()) {
        node.Keys({"file", "id", "style", "comment"});
        e.file = node.Need("file").String();
        e.id = node.String("id", "");
        e.style = node.String("style", "");
      } else {
        continue;
      }
      if (const std::string fault = FileFault(e.file); !fault.empty()) {
        node.Fault(fault);
        continue;
      }
      if (!std::all_of(e.id.begin(), e.id.end(), IdChar)) {
        node.Fault("an id holds letters, digits and - _ . : only");
        continue;
      }
      if (reader.faults().size() != faultsBefore) continue;  // a typo'd field: the entry is not what was meant
      manifest.entries.push_back(std::move(e));
    }
  });
  reader.LogFaults(true);
  if (!shaped) return std::nullopt;
  return manifest;
}

std::optional<PictureManifest> PictureManifest::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // A reader is made just to log this failure in the same form as a parse fault.
    DataReader reader("Art", path, DataReader::Mode::EveryFault);
    reader.Fault("", "cannot be read");
    reader.LogFaults(true);
    return std::nullopt;
  }
  return Parse(std::string{std::istreambuf_iterator<char>(in), {}}, path);
}

int RegisterManifestPictures(const PictureManifest& manifest, const std::string& folder,
                             const std::function<std::optional<std::string>(const std::string&)>& stylesheet) {
  int registered = 0;
  std::set<std::string> unknown;  // each said once, not once per picture that wears it
  for (const PictureManifest::Entry& e : manifest.entries) {
    std::string css;
    if (!e.style.empty()) {
      // An empty callback counts as finding nothing. An unknown style leaves css empty and the
      // picture is still registered; insert's second is true only the first time a style is
      // missed, so the error names just the first file that asked for it.
      if (auto found = stylesheet ? stylesheet(e.style) : std::nullopt)
        css = *found;
      else if (unknown.insert(e.style).second)
        Debug::LogError("Art: " + e.file + (e.id.empty() ? "" : " #" + e.id) + ": no stylesheet named \"" +
                        e.style + "\"; its pictures keep their files' own colours");
    }
    auto image = std::make_shared<const SvgImage>(folder + "/" + e.file, e.file, e.id, css);
    PictureRegistry::Register(e.name, Picture::FromSvg(e.name, std::move(image)));
    ++registered;
  }
  return registered;
}

}  // namespace hh
