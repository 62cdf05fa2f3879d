#pragma once
// How near a drawn picture must come to what a test expects. SDL's renderers round a blend, a
// scaled edge or a turned edge their own way, by a step or two, so pictures are compared within
// a stated tolerance instead of byte for byte:
// - a pixel matches when no channel (alpha included) differs by more than `channel`;
// - two pictures match when at most `share` of their pixels do not.
#include "engine/render_sdl/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace enginetest {

struct PictureTolerance {
  int channel = 3;       // largest difference of one channel, out of 255
  double share = 0.005;  // largest share of pixels beyond `channel`
};

inline int channelDifference(engine::Pixel a, engine::Pixel b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)));
  return most;
}

inline ::testing::AssertionResult pixelNear(engine::Pixel actual, engine::Pixel expected, PictureTolerance tolerance = {}) {
  if (channelDifference(actual, expected) <= tolerance.channel) return ::testing::AssertionSuccess();
  std::ostringstream text;
  text << std::hex << std::setfill('0') << "pixel 0x" << std::setw(8) << actual << " is not within " << std::dec
       << tolerance.channel << " of 0x" << std::hex << std::setw(8) << expected;
  return ::testing::AssertionFailure() << text.str();
}

inline ::testing::AssertionResult picturesMatch(const engine::Bitmap& actual, const engine::Bitmap& expected,
                                                PictureTolerance tolerance = {}) {
  if (actual.width != expected.width || actual.height != expected.height)
    return ::testing::AssertionFailure() << "sizes differ: " << actual.width << "x" << actual.height << " against "
                                         << expected.width << "x" << expected.height;
  std::size_t off = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i)
    off += channelDifference(actual.pixels[i], expected.pixels[i]) > tolerance.channel;
  const double share = actual.pixels.empty() ? 0.0 : static_cast<double>(off) / static_cast<double>(actual.pixels.size());
  if (share <= tolerance.share) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << off << " pixels (" << share * 100 << " %) differ by more than "
                                       << tolerance.channel << ", more than " << tolerance.share * 100 << " %";
}

}  // namespace enginetest
