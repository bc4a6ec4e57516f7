/*
 * Stores a polyline's points and records the line into a DrawList as strokes or as one filled
 * outline. Draw drops z and non-finite points, measures the distance along the line, and feeds
 * that to WidthAt for tapering. An even line becomes a plain path stroke; a tapering one is built
 * from quads and discs. A rim goes underneath first, and texture bands are laid over the top as
 * strokes that repeat every TileLength.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"

namespace hh {

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  glm::vec3 fill = positions_.empty() ? glm::vec3(0) : positions_.back();
  positions_.resize(size_t(count), fill);
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
  if (index < 0 || index >= positionCount()) {
    Debug::LogWarning("Render: line position " + std::to_string(index) + " is outside 0.." +
                      std::to_string(positionCount() - 1));
    return;
  }
  positions_[size_t(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return glm::vec3(0);
  return positions_[size_t(index)];
}

void LineRenderer::SetPositions(const std::vector<glm::vec3>& positions) {
  positions_ = positions;
}

float LineRenderer::WidthAt(float distance, float length) const {
  // A line of no length takes the start width instead of dividing by zero. Widths 1 to 3 with
  // multiplier 0.5 give (1 + 2 * 0.25) * 0.5 = 0.75 a quarter of the way along.
  float t = length > 0 ? std::clamp(distance / length, 0.0f, 1.0f) : 0.0f;
  return (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
}

float LineRenderer::TileLength() const {
  const Texture* tex = material.mainTexture.get();
  if (!tex || tex->width <= 0 || tex->height <= 0) return 0;
  // Keeps the texture's proportions at a height of widthMultiplier: 64 by 16 with 0.5 spans 2
  // units.
  return float(tex->width) * widthMultiplier / float(tex->height);
}

namespace {

// A quad for a segment of varying width, wound counter-clockwise so that the union of quads and
// joint discs fills without holes under the non-zero rule.
void AddQuad(Path& path, glm::vec2 a, glm::vec2 b, float wa, float wb) {
  glm::vec2 d = b - a;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Coincident points have no direction, and dividing by their length would put non-finite corners
  // in the path.
  if (len <= 1e-6f) return;
  glm::vec2 n(-d.y / len, d.x / len);
  glm::vec2 q[4] = {a - n * (wa / 2), b - n * (wb / 2), b + n * (wb / 2), a + n * (wa / 2)};
  path.Polygon(q);
}

}  // namespace

void LineRenderer::Draw(DrawList& list, const RenderContext&) const {
  if (positions_.size() < 2 || widthMultiplier <= 0) return;
  std::vector<glm::vec2> pts;
  pts.reserve(positions_.size() + 1);
  for (const glm::vec3& p : positions_)
    if (std::isfinite(p.x) && std::isfinite(p.y)) pts.emplace_back(p.x, p.y);
  if (pts.size() < 2) return;
  // The repeated first point gives the closing segment its own length and, when tapering, its own
  // quad.
  if (loop) pts.push_back(pts.front());

  std::vector<float> along(pts.size(), 0.0f);
  for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
  const float length = along.back();

  Paint paint(material.color * startColor);
  if (!(startColor == endColor) && length > 0)
    paint = Paint::Linear(pts.front(), material.color * startColor, pts.back(), material.color * endColor);

  const bool even = std::abs(startWidth - endWidth) < 1e-6f;
  Path line;
  line.Polyline(pts);
  if (loop) line.Close();

  auto stroke = [&](float width, Paint p) {
    StrokeStyle s;
    s.paint = std::move(p);
    s.width = width;
    s.cap = cap;
    s.join = join;
    return s;
  };

  // Doubled because a stroke spreads to both sides: outlineWidth 0.1 on a width of 2 strokes 2.4,
  // leaving 0.2 showing along each edge.
  const float rim = 2 * std::max(0.0f, material.outlineWidth);
  if (even) {
    if (rim > 0) list.StrokePath(line, stroke(WidthAt(0, length) * (1 + rim), Paint(material.outlineColor)));
    list.StrokePath(line, stroke(WidthAt(0, length), paint));
  } else {
    Path body;
    for (size_t i = 1; i < pts.size(); ++i)
      AddQuad(body, pts[i - 1], pts[i], WidthAt(along[i - 1], length), WidthAt(along[i], length));
    bool roundEnds = cap == LineCap::Round;
    bool roundJoints = join == LineJoin::Round;
    for (size_t i = 0; i < pts.size(); ++i) {
      bool end = i == 0 || i + 1 == pts.size();
      if ((end && roundEnds) || (!end && roundJoints)) body.Circle(pts[i], WidthAt(along[i], length) / 2);
    }
    // The pieces' inner edges are stroked too, but the fill covers them.
    if (rim > 0) {
      StrokeStyle s =
          stroke(rim * (WidthAt(0, length) + WidthAt(length, length)) / 2, Paint(material.outlineColor));
      list.StrokePath(body, std::move(s));
    }
    list.FillPath(std::move(body), paint);
  }

  const float tile = TileLength();
  if (tile > 0 && !material.mainTexture->bands.empty()) {
    float width = (WidthAt(0, length) + WidthAt(length, length)) / 2;
    for (const Texture::Band& band : material.mainTexture->bands) {
      float on = std::clamp(band.to - band.from, 0.0f, 1.0f) * tile;
      if (on <= 0) continue;
      StrokeStyle s = stroke(width, Paint(band.color * material.color.WithAlpha(1)));
      // Other caps would lengthen every dash into the gap after it.
      s.cap = LineCap::Butt;
      if (on < tile) {
        s.dashes = {on, tile - on};
        s.dashOffset = std::fmod(material.mainTextureOffset.x - band.from, 1.0f) * tile;
        // fmod keeps the sign, so a negative phase is wrapped by one tile: offset 0, from 0.25 and
        // tile 2 give -0.5, then 1.5, and the band starts 0.5 along.
        if (s.dashOffset < 0) s.dashOffset += tile;
      }
      list.StrokePath(line, std::move(s));
    }
  }
}

}  // namespace hh
