#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/render/DrawItems.h"

namespace engine {

// What a frame is drawn into: the design-space rectangle that is visible, in points. Backends
// map it onto their pixels (letterbox bars outside it are theirs to fill).
struct FrameInfo {
  Size designSize;
  Rect visibleRect;
  Color4B clearColor{0, 0, 0, 255};
};

// Everything nodes draw goes through this interface. Each call carries the node's world
// transform (local points -> design points, y up); backends apply it. Calls arrive in painter's
// order: later calls cover earlier ones.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void beginFrame(const FrameInfo& frame) = 0;
  virtual void endFrame() = 0;

  virtual void drawRect(const AffineTransform& world, const Rect& rect, Color4B color) = 0;
  virtual void drawImage(const AffineTransform& world, const ImageDraw& image) = 0;
  virtual void drawText(const AffineTransform& world, const TextRun& text) = 0;

  // Clips later draws to the rectangle (intersected with any enclosing clip) until popClip.
  virtual void pushClip(const AffineTransform& world, const Rect& rect) = 0;
  virtual void popClip() = 0;
};

}  // namespace engine
