#include "engine/render/sprite_blend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hh {

namespace {

// Pixman's: 7 bits of weight each way, 16.16 fixed-point positions.
constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;

// x * a / 255, rounded as pixman rounds, on the four 8-bit channels of x.
inline uint32_t Scale(uint32_t x, uint32_t a) {
  uint32_t rb = (x & 0xff00ffu) * a + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
  uint32_t ag = ((x >> 8) & 0xff00ffu) * a + 0x800080u;
  ag = (ag + ((ag >> 8) & 0xff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

inline uint32_t AddSaturated(uint32_t a, uint32_t b) {
#if defined(__SSE2__)
  return uint32_t(
      _mm_cvtsi128_si32(_mm_adds_epu8(_mm_cvtsi32_si128(int32_t(a)), _mm_cvtsi32_si128(int32_t(b)))));
#else
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= std::min(((a >> shift) & 0xffu) + ((b >> shift) & 0xffu), 0xffu) << shift;
  return out;
#endif
}

// The four pixels round a sample, weighted.
inline uint32_t Bilinear(uint64_t top, uint64_t bottom, int wx, int wy) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i t = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(top)), zero);
  const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(bottom)), zero);
  // Down first (at most 255 * 128, so signed 16 bits hold it), then across in pairs.
  __m128i v = _mm_add_epi16(_mm_mullo_epi16(t, _mm_set1_epi16(int16_t(kWeightOne - wy))),
                            _mm_mullo_epi16(b, _mm_set1_epi16(int16_t(wy))));
  v = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
  __m128i s = _mm_madd_epi16(v, _mm_set1_epi32(int32_t(uint32_t(wx) << 16 | uint32_t(kWeightOne - wx))));
  s = _mm_srli_epi32(s, 2 * kWeightBits);
  s = _mm_packs_epi32(s, s);
  return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(s, s)));
#else
  const uint32_t tl = uint32_t(top), tr = uint32_t(top >> 32), bl = uint32_t(bottom),
                 br = uint32_t(bottom >> 32);
  const uint32_t wtl = uint32_t((kWeightOne - wx) * (kWeightOne - wy)),
                 wtr = uint32_t(wx * (kWeightOne - wy));
  const uint32_t wbl = uint32_t((kWeightOne - wx) * wy), wbr = uint32_t(wx * wy);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    auto c = [&](uint32_t p) { return (p >> shift) & 0xffu; };
    out |= ((c(tl) * wtl + c(tr) * wtr + c(bl) * wbl + c(br) * wbr) >> (2 * kWeightBits)) << shift;
  }
  return out;
#endif
}

#if defined(__SSE2__)
// x * a / 255 rounded as Scale rounds, on 16-bit lanes.
inline __m128i Scale16(__m128i x, __m128i a) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(0x80));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels' samples (all inside the sprite) laid over `out`: u and v of the first, in 16.16,
// and their steps.
inline void BlendFour(uint32_t* out, const SpriteImage& sprite, int64_t u, int64_t du, int64_t v, int64_t dv,
                      int alpha) {
  __m128i t[4], b[4];
  uint64_t any = 0;
  // Inside a flat, opaque patch of the sprite all four pixels round a sample are one colour, and
  // the weighted sum gives that colour back exactly; laid over at full strength it is what shows.
  bool flat = alpha == 255;
  uint32_t solid[4];
  int wx[4], wy[4];
  for (int k = 0; k < 4; ++k, u += du, v += dv) {
    const uint8_t* at = sprite.pixels + size_t(v >> 16) * size_t(sprite.stride) + size_t(u >> 16) * 4;
    uint64_t top, bottom;
    std::memcpy(&top, at, 8);
    std::memcpy(&bottom, at + sprite.stride, 8);
    any |= top | bottom;
    solid[k] = uint32_t(top);
    flat = flat && top == bottom && solid[k] == uint32_t(top >> 32) && (solid[k] >> 24) == 0xff;
    t[k] = _mm_cvtsi64_si128(int64_t(top));
    b[k] = _mm_cvtsi64_si128(int64_t(bottom));
    wx[k] = int(u >> (16 - kWeightBits)) & (kWeightOne - 1);
    wy[k] = int(v >> (16 - kWeightBits)) & (kWeightOne - 1);
  }
  if (any == 0) return;
  if (flat) {
    std::memcpy(out, solid, sizeof solid);
    return;
  }
  const __m128i zero = _mm_setzero_si128();
  __m128i sum[4];
  for (int k = 0; k < 4; ++k) {
    __m128i down = _mm_add_epi16(
        _mm_mullo_epi16(_mm_unpacklo_epi8(t[k], zero), _mm_set1_epi16(int16_t(kWeightOne - wy[k]))),
        _mm_mullo_epi16(_mm_unpacklo_epi8(b[k], zero), _mm_set1_epi16(int16_t(wy[k]))));
    down = _mm_unpacklo_epi16(down, _mm_srli_si128(down, 8));
    const __m128i across = _mm_set1_epi32(int32_t(uint32_t(wx[k]) << 16 | uint32_t(kWeightOne - wx[k])));
    sum[k] = _mm_srli_epi32(_mm_madd_epi16(down, across), 2 * kWeightBits);
  }
  __m128i lo = _mm_packs_epi32(sum[0], sum[1]), hi = _mm_packs_epi32(sum[2], sum[3]);  // 16-bit channels
  if (alpha < 255) {
    const __m128i a = _mm_set1_epi16(int16_t(alpha));
    lo = Scale16(lo, a);
    hi = Scale16(hi, a);
  }
  // Over what is there: the target scaled by what the source leaves of it.
  const __m128i full = _mm_set1_epi16(255);
  const __m128i leftLo = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xff), 0xff));
  const __m128i leftHi = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xff), 0xff));
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
  const __m128i kept = _mm_packus_epi16(Scale16(_mm_unpacklo_epi8(d, zero), leftLo),
                                        Scale16(_mm_unpackhi_epi8(d, zero), leftHi));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_adds_epu8(_mm_packus_epi16(lo, hi), kept));
}
#endif

}  // namespace

void BlendTurnedSprite(uint8_t* target, int targetStride, const PixelBox& clip, const SpriteImage& sprite,
                       const SpriteMap& map, int alpha) {
  if (!target || !sprite.pixels || sprite.width < 2 || sprite.height < 2 || clip.empty() || alpha <= 0)
    return;
  alpha = std::min(alpha, 255);
  constexpr double kOne = 65536;
  // Per step along a row, in 16.16.
  const int64_t du = std::llround(map.xx * kOne), dv = std::llround(map.yx * kOne);
  if (!std::isfinite(map.xx + map.yx + map.xy + map.yy + map.x0 + map.y0) || std::abs(map.xx) > 1e4 ||
      std::abs(map.yx) > 1e4 || std::abs(map.xy) > 1e4 || std::abs(map.yy) > 1e4)
    return;
  // A sample's top left pixel must be inside, and not on the last row or column (whose
  // neighbours past the edge are clear like the edge itself).
  const int64_t uEnd = int64_t(sprite.width - 1) << 16, vEnd = int64_t(sprite.height - 1) << 16;
  for (int y = clip.y0; y < clip.y1; ++y) {
    // Pixel centres, less half a pixel: the sample's top left pixel and its weights. Each row is
    // found from its own number, so where the clip starts changes nothing.
    const double cy = y + 0.5;
    const double u0 = (0.5 * map.xx + cy * map.xy + map.x0 - 0.5) * kOne;
    const double v0 = (0.5 * map.yx + cy * map.yy + map.y0 - 0.5) * kOne;
    if (!(std::abs(u0) < 1e15 && std::abs(v0) < 1e15)) continue;
    const int64_t uRow = std::llround(u0), vRow = std::llround(v0);
    // The columns whose samples meet the sprite, a pixel wider each side for rounding.
    double lo = clip.x0, hi = clip.x1 - 1;
    auto within = [&](int64_t start, int64_t step, int64_t end) {
      if (step == 0) {
        if (start < 0 || start >= end) hi = lo - 1;
        return;
      }
      double a = double(-start) / double(step), b = double(end - start) / double(step);
      if (a > b) std::swap(a, b);
      lo = std::max(lo, std::floor(a) - 1);
      hi = std::min(hi, std::ceil(b) + 1);
    };
    within(uRow, du, uEnd);
    within(vRow, dv, vEnd);
    if (hi < lo) continue;
    auto* row = reinterpret_cast<uint32_t*>(target + size_t(y) * size_t(targetStride));
    auto inside = [&](int64_t u, int64_t v) { return u >= 0 && v >= 0 && u < uEnd && v < vEnd; };
    auto one = [&](int x) {
      const int64_t u = uRow + int64_t(x) * du, v = vRow + int64_t(x) * dv;
      if (!inside(u, v)) return;
      const uint8_t* at = sprite.pixels + size_t(v >> 16) * size_t(sprite.stride) + size_t(u >> 16) * 4;
      uint64_t top, bottom;
      std::memcpy(&top, at, 8);
      std::memcpy(&bottom, at + sprite.stride, 8);
      if ((top | bottom) == 0) return;
      uint32_t s = Bilinear(top, bottom, int(u >> (16 - kWeightBits)) & (kWeightOne - 1),
                            int(v >> (16 - kWeightBits)) & (kWeightOne - 1));
      if (alpha < 255) s = Scale(s, uint32_t(alpha));
      const uint32_t sa = s >> 24;
      if (sa == 255)
        row[x] = s;
      else if (s != 0)
        row[x] = AddSaturated(s, Scale(row[x], 255 - sa));
    };
    int x = int(lo);
    const int last = int(hi);
#if defined(__SSE2__)
    // Four at a time where all four samples are inside (the first and the last are: the samples
    // of a row lie on a line), with the same sums and rounding as one at a time.
    for (; x + 3 <= last; x += 4) {
      const int64_t u = uRow + int64_t(x) * du, v = vRow + int64_t(x) * dv;
      if (!inside(u, v) || !inside(u + 3 * du, v + 3 * dv)) {
        one(x);
        x -= 3;
        continue;
      }
      BlendFour(row + x, sprite, u, du, v, dv, alpha);
    }
#endif
    for (; x <= last; ++x) one(x);
  }
}

}  // namespace hh
