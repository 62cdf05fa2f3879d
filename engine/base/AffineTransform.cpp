/*
 * Builds clockwise rotations, bounding boxes of mapped rectangles and inverse maps for the 2D
 * affine matrix.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotationClockwise(float degrees) {
  if (degrees == 0) return identity();
  // With y pointing up, a positive mathematical angle turns counter-clockwise, hence the minus: 90
  // degrees gives about a = 0, b = -1, so (1, 0) lands on (0, -1).
  double radians = -double(degrees) * std::numbers::pi / 180.0;
  float cs = float(std::cos(radians)), sn = float(std::sin(radians));
  return {cs, sn, -sn, cs, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const {
  Vec2 p[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
               apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
  // Starting from a real corner keeps the origin out of the box.
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::inverse() const {
  float det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) return identity();
  float inv = 1 / det;
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
