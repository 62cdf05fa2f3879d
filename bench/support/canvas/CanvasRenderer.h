#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render_sdl/Bitmap.h"
#include "engine/render_sdl/GlyphFace.h"
#include "engine/render_sdl/ImageCache.h"
#include "support/canvas/Canvas.h"

namespace benchref {

using engine::AffineTransform;
using engine::Color4B;
using engine::FrameInfo;
using engine::ImageDraw;
using engine::Rect;
using engine::TextRun;
using engine::GlyphFaceLibrary;
using engine::ImageCache;

// The engine's former renderer: frames drawn pixel by pixel into a bitmap in memory with the
// hand-written canvas. Frame benchmarks draw the same scene with it and with SDL's renderer.
//
// The visible design rectangle of a frame is fitted into the bitmap keeping its aspect ratio,
// centred, with black bars around. Clip rectangles are axis-aligned in pixels: a clip under a
// rotated transform clips to its bounding box, and clipping by a picture's alpha (stencils) is
// done by the rectangle of the stencil.
class CanvasRenderer : public engine::Renderer {
 public:
  CanvasRenderer(int width, int height, std::shared_ptr<GlyphFaceLibrary> fonts, ImageCache& images);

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

  // Maps the design rectangle onto the whole bitmap without clearing it (render textures).
  void mapDesignRect(const Rect& visible);
  void clear(Color4B color);

 private:
  // Local rectangle (x, y, w, h) of a node, y up -> bitmap-style coordinates from its top-left
  // corner, y down -> target pixels.
  PixelTransform toPixels(const AffineTransform& world, const Rect& local) const;

  Bitmap target_;
  Canvas canvas_;
  PixelTransform designToPixels_;
  std::shared_ptr<GlyphFaceLibrary> fonts_;
  ImageCache& images_;
};

}  // namespace benchref
