#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/color.h"

struct _cairo;

namespace hh {

// One picture drawn by librsvg from an SVG file: the whole file, or one element of it by id,
// recoloured by a CSS stylesheet (a skin). The file's view box frames the picture and the point
// (0, 0) of the file is its pivot; y points down in the file and up in the game, so a point
// (x, y) of the file is (x, -y) in the picture's own units.
//
// The file is read on first use. A file that cannot be read, an id it does not hold, SVG librsvg
// refuses or a stylesheet that does not parse is logged once, as one line naming the file and the
// id, and the picture then draws as a placeholder (a magenta box with a cross) in its frame.
class SvgImage {
 public:
  // `path` is opened; `file` is how messages and the cache name it (the manifest's name).
  SvgImage(std::string path, std::string file, std::string id, std::string stylesheet);
  ~SvgImage();
  SvgImage(const SvgImage&) = delete;
  SvgImage& operator=(const SvgImage&) = delete;

  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }
  const std::string& id() const { return id_; }  // "" for the whole file
  const std::string& stylesheet() const { return stylesheet_; }
  // A digest of file, id and stylesheet: two images with one key draw the same pixels, so a
  // cache of rasterised pictures may key on it across runs and copies.
  uint64_t key() const { return key_; }

  // Reads and checks the file now (once), and logs what is wrong the first time it is asked. False
  // when the picture draws as a placeholder. The game's thread only, as is every call below but
  // LoadAll and loaded.
  bool Load() const;
  bool loaded() const;
  // Loads those of `images` not loaded yet, several at once on threads of their own, and returns
  // when all are: a frame showing new art waits for the slowest file, not for the sum of them.
  // Nothing is logged here; each image's line comes when the game first asks it (Load), as if it
  // had been loaded then.
  static void LoadAll(const std::vector<const SvgImage*>& images);
  // "" or what is wrong, as the logged line says it.
  const std::string& error() const;
  // The view box in the picture's units (y up); a unit box around the pivot for a placeholder.
  // Ink may reach past it (strokes, a shine): the ink box holds all of it.
  glm::vec2 boundsMin() const;
  glm::vec2 boundsMax() const;
  glm::vec2 inkMin() const;
  glm::vec2 inkMax() const;
  // Loaded and holding no ink at all (an empty slot's picture).
  bool blank() const;

  // Draws into `cr` in the picture's units, every colour multiplied by `tint`.
  void Render(_cairo* cr, Color tint) const;

  // The first fault of a CSS text ("" for none). librsvg skips what it cannot read without a
  // word, so this check is ours: rules of `selectors { property: value; ... }` and comments.
  static std::string CheckStylesheet(const std::string& css);
  // Starts librsvg (its types, its XML and CSS readers) on the calling thread, so the first
  // picture the game loads costs only its own file. Shares nothing with any image.
  static void WarmUp();
  // Forgets the parsed files no image holds any more (tests that rewrite a file).
  static void ForgetUnused();

 private:
  bool LoadQuietly() const;  // any thread
  void Read() const;
  // librsvg's drawing of a loaded file into `cr`, flipped to y up: "" or why it failed.
  std::string Draw(_cairo* cr) const;

  struct State;
  std::string path_, file_, id_, stylesheet_;
  uint64_t key_;
  std::unique_ptr<State> state_;
};

}  // namespace hh
