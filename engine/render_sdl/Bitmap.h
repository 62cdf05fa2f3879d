/*
 * Packs colours into 32-bit pixels and holds pictures as one contiguous array of them, row after
 * row without padding, which lets whole rows be copied at once.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// 0xAARRGGBB, straight (not premultiplied) alpha: the layout of SDL's ARGB8888 surfaces.
using Pixel = std::uint32_t;

// Each channel is widened before its shift, so that a high alpha does not run into an int's sign
// bit. (255, 128, 0) gives 0xFFFF8000.
constexpr Pixel makePixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  return (Pixel(a) << 24) | (Pixel(r) << 16) | (Pixel(g) << 8) | Pixel(b);
}
constexpr std::uint8_t alphaOf(Pixel p) { return std::uint8_t(p >> 24); }
constexpr std::uint8_t redOf(Pixel p) { return std::uint8_t(p >> 16); }
constexpr std::uint8_t greenOf(Pixel p) { return std::uint8_t(p >> 8); }
constexpr std::uint8_t blueOf(Pixel p) { return std::uint8_t(p); }

// A block of pixels in memory, row 0 at the top.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  Bitmap() = default;
  Bitmap(int w, int h, Pixel fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  bool empty() const { return width <= 0 || height <= 0; }
  // No bounds check: x must lie in [0, width) and y in [0, height). With width 4, (1, 2) is
  // element 9.
  Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

}  // namespace engine
