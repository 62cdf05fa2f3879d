/*
 * Converts float colours to bytes, clamping each channel to 0..1 and rounding to nearest: 0.5
 * becomes 128.
 */
#include "engine/base/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint8_t toByte(float channel) {
  return std::uint8_t(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

}  // namespace

Color4B Color4F::toBytes() const { return {toByte(r), toByte(g), toByte(b), toByte(a)}; }

}  // namespace engine
