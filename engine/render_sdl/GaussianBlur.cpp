/*
 * Blurs a bitmap along one axis at a time. The two-axis form feeds the vertical result into the
 * horizontal pass, so a pixel takes two runs of 2 * radius + 1 samples rather than a square of
 * them.
 */
#include "engine/render_sdl/GaussianBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

std::vector<float> kernel(int radius) {
  const float sigma = static_cast<float>(radius) / 2.0f;
  std::vector<float> weights(static_cast<size_t>(2 * radius + 1));
  float sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    // For radius 2 sigma is 1 and the raw weights are about 0.135, 0.607, 1, 0.607, 0.135; divided
    // by their sum, 2.484, the middle one becomes about 0.403. A radius of 0 would divide by zero
    // here, which the caller's early return rules out.
    const float w = std::exp(-static_cast<float>(i * i) / (2 * sigma * sigma));
    weights[static_cast<size_t>(i + radius)] = w;
    sum += w;
  }
  for (float& w : weights) w /= sum;
  return weights;
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

Bitmap gaussianBlur(const Bitmap& source, int radius, BlurDirection direction) {
  if (radius < 1 || source.empty()) return source;
  const std::vector<float> weights = kernel(radius);
  Bitmap out(source.width, source.height);
  const bool vertical = direction == BlurDirection::Vertical;
  const int length = vertical ? source.height : source.width;
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      const int along = vertical ? y : x;
      for (int k = -radius; k <= radius; ++k) {
        const int i = std::clamp(along + k, 0, length - 1);
        const Pixel p = vertical ? source.at(x, i) : source.at(i, y);
        const float w = weights[static_cast<size_t>(k + radius)] * static_cast<float>(alphaOf(p));
        r += w * redOf(p);
        g += w * greenOf(p);
        b += w * blueOf(p);
        a += w;
      }
      // The sums carry colour times alpha, so dividing by `a` restores plain colour; with no alpha
      // there is nothing to divide by, and the pixel becomes fully transparent.
      out.at(x, y) = a <= 0 ? 0 : makePixel(toByte(r / a), toByte(g / a), toByte(b / a), toByte(a));
    }
  }
  return out;
}

Bitmap gaussianBlur(const Bitmap& source, int radius) {
  return gaussianBlur(gaussianBlur(source, radius, BlurDirection::Vertical), radius, BlurDirection::Horizontal);
}

}  // namespace engine
