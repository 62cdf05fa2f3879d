#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

enum class ResolutionPolicy {
  ShowAll,     // the whole design rectangle is visible, bars fill the rest of the window
  FixedHeight  // the design height fills the window height, the visible width follows it
};

// How the design space maps onto a window of a given size in pixels.
//
// Design resolution 1024 x 640, chosen by the window's aspect ratio w / h:
//   ratio <= 1.6          show-all at 1024 x 640;
//   1.6 < ratio <= 1.875  fixed height at 1024 x 640: 640 points high, 1024..1200 wide;
//   ratio > 1.875         show-all at 1200 x 640.
struct ScreenLayout {
  Size frameSize;        // window, pixels
  Size designSize;       // design resolution of the policy
  ResolutionPolicy policy = ResolutionPolicy::ShowAll;
  Size visibleSize;      // points of design space that are on screen
  Vec2 visibleOrigin;    // design point at the bottom-left corner of the visible area
  float scale = 1;       // pixels per point
  Rect viewport;         // where the visible area lies in the window, pixels, y down from the top

  static ScreenLayout forFrame(Size frameSize);

  // A window pixel (y down from the top) as a design point (y up), and back.
  Vec2 frameToDesign(Vec2 pixel) const;
  Vec2 designToFrame(Vec2 point) const;
};

}  // namespace engine
