/*
 * Picks a design resolution from the window's proportions, then derives the scale, visible area
 * and centred viewport. The two conversion methods use those results and undo each other.
 */
#include "engine/director/ScreenLayout.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kDesignHeight = 640;
constexpr float kNarrowWidth = 1024;
constexpr float kWideWidth = 1200;

}  // namespace

ScreenLayout ScreenLayout::forFrame(Size frame) {
  ScreenLayout layout;
  // A window of zero size would give scale 0, and frameToDesign divides by it.
  frame.width = std::max(frame.width, 1.f);
  frame.height = std::max(frame.height, 1.f);
  layout.frameSize = frame;
  // Compare the ratios by cross products so that the limits 1.6 and 1.875 are met exactly.
  const double w = frame.width, h = frame.height;
  if (w * kDesignHeight <= h * kNarrowWidth) {
    layout.policy = ResolutionPolicy::ShowAll;
    layout.designSize = {kNarrowWidth, kDesignHeight};
  } else if (w * kDesignHeight > h * kWideWidth) {
    layout.policy = ResolutionPolicy::ShowAll;
    layout.designSize = {kWideWidth, kDesignHeight};
  } else {
    layout.policy = ResolutionPolicy::FixedHeight;
    layout.designSize = {kNarrowWidth, kDesignHeight};
  }
  if (layout.policy == ResolutionPolicy::ShowAll) {
    // The smaller ratio makes both sides fit. For 2048 x 1536 it is min(2, 2.4) = 2, so 2048 x
    // 1280 pixels are shown, with bars of 128 above and below.
    layout.scale = std::min(frame.width / layout.designSize.width, frame.height / layout.designSize.height);
    layout.visibleSize = layout.designSize;
  } else {
    layout.scale = frame.height / kDesignHeight;
    // For 1920 x 1080 the scale is 1.6875 and about 1138 points are visible across.
    layout.visibleSize = {frame.width / layout.scale, kDesignHeight};
  }
  Size shown = layout.visibleSize * layout.scale;
  layout.viewport = Rect{(frame.width - shown.width) / 2, (frame.height - shown.height) / 2,
                         shown.width, shown.height};
  return layout;
}

Vec2 ScreenLayout::frameToDesign(Vec2 pixel) const {
  float x = (pixel.x - viewport.minX()) / scale;
  float yDown = (pixel.y - viewport.minY()) / scale;
  return Vec2{x, visibleSize.height - yDown} + visibleOrigin;
}

Vec2 ScreenLayout::designToFrame(Vec2 point) const {
  Vec2 p = point - visibleOrigin;
  return {p.x * scale + viewport.minX(), (visibleSize.height - p.y) * scale + viewport.minY()};
}

}  // namespace engine
