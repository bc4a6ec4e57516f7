#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

typedef struct _cairo_surface cairo_surface_t;

namespace hh {

// Pictures rasterised at the scale the screen shows them, kept so that a picture that only moves
// costs a copy under its new transform instead of being filled and stroked again.
//
// A sprite is keyed by what identifies the drawing (a picture's id, or whatever names a picture
// drawn from a file), its tint, the drawing quality and its scale along each of the picture's own
// axes. A lookup at a scale within kScaleStep of a kept one takes that one, so a picture is drawn
// again only when its scale moves past a step (a resize, a zoom), never for the small changes of
// an animation. The least recently used sprites go first when the bytes pass the bound.
class SpriteCache {
 public:
  // Scales within this ratio of each other share a sprite.
  static constexpr float kScaleStep = 1.06f;

  struct Key {
    uint64_t identity = 0;
    uint32_t tint = 0;  // 0xRRGGBB of the tint; its alpha is applied when compositing
    uint32_t variant = 0;
    bool operator==(const Key&) const = default;
  };

  // A picture's local plane, scaled by `scale` and moved by `offset`, in `surface`'s pixels:
  // pixel = local * scale + offset.
  struct Sprite {
    cairo_surface_t* surface = nullptr;
    glm::vec2 scale{1};
    glm::vec2 offset{0};
    size_t bytes = 0;
  };

  struct Stats {
    uint64_t hits = 0, misses = 0;
    size_t bytes = 0, sprites = 0;
    uint64_t evicted = 0;
  };

  explicit SpriteCache(size_t maxBytes = kDefaultBytes);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  static constexpr size_t kDefaultBytes = size_t(16) << 20;

  // The sprite for `key` whose scale is within a step of `scale`, counted as a hit; null, counted
  // as a miss, when none is kept.
  const Sprite* Find(const Key& key, glm::vec2 scale);
  // Takes `sprite` (its surface is the cache's now), evicting the least recently used to make
  // room. `owner`, when given, lets the sprite go as soon as the thing it shows is gone.
  const Sprite* Insert(const Key& key, Sprite sprite, std::weak_ptr<const void> owner = {});
  // Whether a sprite this big may be kept at all: one that would push out most of the others is
  // better drawn directly.
  bool Fits(size_t bytes) const { return bytes <= maxBytes_ / 8; }

  void SetMaxBytes(size_t bytes);
  size_t maxBytes() const { return maxBytes_; }
  // Lets go of the sprites of things that no longer exist.
  void DropOrphans();
  void Clear();
  Stats stats() const;

 private:
  struct Entry {
    Key key;
    Sprite sprite;
    std::weak_ptr<const void> owner;
    bool owned = false;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  using Lru = std::list<Entry>;  // most recently used first

  void Erase(Lru::iterator it);
  void Trim();

  Lru lru_;
  // Every scale kept for a key.
  std::unordered_multimap<Key, Lru::iterator, KeyHash> index_;
  size_t maxBytes_, bytes_ = 0;
  uint64_t hits_ = 0, misses_ = 0, evicted_ = 0;
};

}  // namespace hh
