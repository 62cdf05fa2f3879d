#pragma once

#include <cstdint>

namespace engine {

// Colour channels as bytes (0..255), as designers give them.
struct Color3B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;

  constexpr bool operator==(const Color3B&) const = default;

  // 0xRRGGBB, the form colour tables use.
  static constexpr Color3B fromRgb(std::uint32_t rgb) {
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)};
  }
  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  constexpr Color4B() = default;
  constexpr Color4B(std::uint8_t rr, std::uint8_t gg, std::uint8_t bb, std::uint8_t aa = 255)
      : r(rr), g(gg), b(bb), a(aa) {}
  constexpr Color4B(Color3B c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}

  constexpr Color3B rgb() const { return {r, g, b}; }
  constexpr bool operator==(const Color4B&) const = default;
};

// Channels as floats 0..1, for blending maths.
struct Color4F {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  constexpr Color4F() = default;
  constexpr Color4F(float rr, float gg, float bb, float aa = 1) : r(rr), g(gg), b(bb), a(aa) {}
  constexpr explicit Color4F(Color4B c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
  constexpr bool operator==(const Color4F&) const = default;

  Color4B toBytes() const;
};

// Channel-wise product, used when a parent's colour tints its children.
constexpr std::uint8_t multiplyChannel(std::uint8_t a, std::uint8_t b) { return std::uint8_t((a * b + 127) / 255); }
// The colour by its luminance, as grey (unavailable things), with the weights pictures use.
constexpr Color3B luminance(Color3B c) {
  const auto y = std::uint8_t((c.r * 299 + c.g * 587 + c.b * 114) / 1000);
  return {y, y, y};
}
constexpr Color3B multiply(Color3B a, Color3B b) {
  return {multiplyChannel(a.r, b.r), multiplyChannel(a.g, b.g), multiplyChannel(a.b, b.b)};
}

}  // namespace engine
