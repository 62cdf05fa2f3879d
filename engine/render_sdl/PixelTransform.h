#pragma once

namespace engine {

// Maps local coordinates of a drawn rectangle to target pixels: x' = a*x + c*y + tx,
// y' = b*x + d*y + ty, with pixel y growing downwards.
struct PixelTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  bool axisAligned() const { return b == 0 && c == 0; }
  void apply(float x, float y, float& outX, float& outY) const {
    outX = a * x + c * y + tx;
    outY = b * x + d * y + ty;
  }
  // False for a map that flattens everything (a node scaled to zero).
  bool inverse(PixelTransform& out) const {
    const float det = a * d - b * c;
    if (det > -1e-12f && det < 1e-12f) return false;
    out = {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    return true;
  }
  PixelTransform then(const PixelTransform& outer) const {
    return {outer.a * a + outer.c * b, outer.b * a + outer.d * b, outer.a * c + outer.c * d,
            outer.b * c + outer.d * d, outer.a * tx + outer.c * ty + outer.tx, outer.b * tx + outer.d * ty + outer.ty};
  }
};

}  // namespace engine
