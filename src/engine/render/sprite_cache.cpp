/*
 * Keeps rasterised pictures in a list ordered by use, with a multimap from key to list position so
 * that several scales of one key can be kept at once. Find moves a match to the front; Insert adds
 * there, then Trim removes from the back until the bytes fit the bound. Removal goes through
 * Erase, which keeps list, index and byte count in step and releases the surface.
 */
#include "engine/render/sprite_cache.h"

#include <cmath>

#include <cairo.h>

namespace hh {

namespace {
// The same way round, and near enough in size.
bool WithinStep(float a, float b) {
  if ((a < 0) != (b < 0)) return false;
  a = std::abs(a);
  b = std::abs(b);
  // The ratio is tested both ways, so the order does not matter: 100 matches 105, as 105 <= 106,
  // but not 107.
  return a <= b * SpriteCache::kScaleStep && b <= a * SpriteCache::kScaleStep;
}
}  // namespace

size_t SpriteCache::KeyHash::operator()(const Key& k) const {
  uint64_t h = k.identity * 0x9e3779b97f4a7c15ull;
  h ^= (uint64_t(k.tint) << 32 | k.variant) + 0x632be59bd9b4e019ull + (h << 6) + (h >> 2);
  return size_t(h);
}

SpriteCache::SpriteCache(size_t maxBytes) : maxBytes_(maxBytes) {}

SpriteCache::~SpriteCache() {
  Clear();
}

const SpriteCache::Sprite* SpriteCache::Find(const Key& key, glm::vec2 scale) {
  auto [from, to] = index_.equal_range(key);
  for (auto it = from; it != to; ++it) {
    const Sprite& s = it->second->sprite;
    if (WithinStep(s.scale.x, scale.x) && WithinStep(s.scale.y, scale.y)) {
      // Splicing relinks the node in place, so the iterators held in index_ stay valid.
      lru_.splice(lru_.begin(), lru_, it->second);
      ++hits_;
      return &it->second->sprite;
    }
  }
  ++misses_;
  return nullptr;
}

const SpriteCache::Sprite* SpriteCache::Insert(const Key& key, Sprite sprite, std::weak_ptr<const void> owner) {
  // An empty weak_ptr also reports expired, so DropOrphans needs this flag to spare sprites
  // inserted without an owner.
  const bool owned = !owner.expired();
  lru_.push_front({key, sprite, std::move(owner), owned});
  index_.emplace(key, lru_.begin());
  bytes_ += sprite.bytes;
  Trim();
  // The new sprite is the most recent: it goes last, and only when it alone is past the bound.
  return lru_.empty() ? nullptr : &lru_.front().sprite;
}

void SpriteCache::SetMaxBytes(size_t bytes) {
  maxBytes_ = bytes;
  Trim();
}

void SpriteCache::Trim() {
  while (bytes_ > maxBytes_ && !lru_.empty()) {
    Erase(std::prev(lru_.end()));
    ++evicted_;
  }
}

void SpriteCache::Erase(Lru::iterator it) {
  // Other scales may share this key, so the entry is matched by its list position.
  auto [from, to] = index_.equal_range(it->key);
  for (auto i = from; i != to; ++i)
    if (i->second == it) {
      index_.erase(i);
      break;
    }
  bytes_ -= it->sprite.bytes;
  if (it->sprite.surface) cairo_surface_destroy(it->sprite.surface);
  lru_.erase(it);
}

void SpriteCache::DropOrphans() {
  for (auto it = lru_.begin(); it != lru_.end();) {
    auto next = std::next(it);
    if (it->owned && it->owner.expired()) Erase(it);
    it = next;
  }
}

void SpriteCache::Clear() {
  while (!lru_.empty()) Erase(lru_.begin());
}

SpriteCache::Stats SpriteCache::stats() const {
  return {hits_, misses_, bytes_, lru_.size(), evicted_};
}

}  // namespace hh
