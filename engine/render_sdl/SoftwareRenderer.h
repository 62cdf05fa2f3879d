#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render_sdl/Bitmap.h"
#include "engine/render_sdl/Canvas.h"
#include "engine/render_sdl/GlyphFace.h"

namespace engine {

class ImageCache;

// Draws frames into a bitmap in memory: the drawing half of the window and offscreen backends,
// and the target of render textures.
//
// The visible design rectangle of a frame is fitted into the bitmap keeping its aspect ratio,
// centred, with black bars around. Clip rectangles are axis-aligned in pixels: a clip under a
// rotated transform clips to its bounding box, and clipping by a picture's alpha (stencils) is
// done by the rectangle of the stencil.
class SoftwareRenderer : public Renderer {
 public:
  SoftwareRenderer(int width, int height, std::shared_ptr<GlyphFaceLibrary> fonts, ImageCache& images);

  void resize(int width, int height);
  const Bitmap& target() const { return target_; }
  Bitmap& target() { return target_; }
  // Writes the last frame drawn as a PNG.
  bool saveScreenshot(const std::string& path) const;

  void beginFrame(const FrameInfo& frame) override;
  void endFrame() override {}
  void drawRect(const AffineTransform& world, const Rect& rect, Color4B color) override;
  void drawImage(const AffineTransform& world, const ImageDraw& image) override;
  void drawText(const AffineTransform& world, const TextRun& text) override;
  void pushClip(const AffineTransform& world, const Rect& rect) override;
  void popClip() override;

  // A missing picture draws a quiet box; with names shown (a developer switch, off by default)
  // the box also carries the file's name, small in its corner, where there is room for it.
  void setPlaceholderNamesShown(bool shown) { placeholderNames_ = shown; }

  // Maps the design rectangle onto the whole bitmap without clearing it (render textures).
  void mapDesignRect(const Rect& visible);
  void clear(Color4B color);

 private:
  // Local rectangle (x, y, w, h) of a node, y up -> bitmap-style coordinates from its top-left
  // corner, y down -> target pixels.
  PixelTransform toPixels(const AffineTransform& world, const Rect& local) const;
  void drawPlaceholder(const AffineTransform& world, const ImageDraw& image);

  Bitmap target_;
  Canvas canvas_;
  PixelTransform designToPixels_;
  std::shared_ptr<GlyphFaceLibrary> fonts_;
  ImageCache& images_;
  bool placeholderNames_ = false;
};

}  // namespace engine
