/*
 * Turns the engine's draw calls into canvas operations on a bitmap the renderer owns. beginFrame
 * sets designToPixels_, and later calls chain local rectangle, world transform and that mapping to
 * reach pixels. Engine coordinates run y up and bitmap ones y down, so the chain flips y twice:
 * once inside the local rectangle and once on the way to the target. Pictures come from the image
 * cache, glyphs from the font library.
 */
#include "support/canvas/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render_sdl/BitmapFile.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/render_sdl/PlaceholderBox.h"
#include "engine/render_sdl/TextPictures.h"
#include "engine/text/TextLayout.h"

namespace benchref {
namespace {

using namespace engine;

Pixel pixelOf(Color4B c) { return makePixel(c.r, c.g, c.b, c.a); }

PixelTransform fromAffine(const AffineTransform& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }

}  // namespace

// The canvas is built on target_, so target_ must stay declared before canvas_. The image cache is
// kept by reference and must outlive the renderer.
CanvasRenderer::CanvasRenderer(int width, int height, std::shared_ptr<GlyphFaceLibrary> fonts, ImageCache& images)
    : target_(width, height, makePixel(0, 0, 0)), canvas_(target_), fonts_(std::move(fonts)), images_(images) {
  mapDesignRect({0, 0, static_cast<float>(width), static_cast<float>(height)});
}

// The new canvas is needed because the old one's bottom clip has the former size. The design
// mapping stays as it was until the next beginFrame or mapDesignRect.
void CanvasRenderer::resize(int width, int height) {
  if (width == target_.width && height == target_.height) return;
  target_ = Bitmap(width, height, makePixel(0, 0, 0));
  canvas_ = Canvas(target_);
}

bool CanvasRenderer::saveScreenshot(const std::string& path) const { return savePng(target_, path); }

void CanvasRenderer::mapDesignRect(const Rect& visible) {
  const float w = static_cast<float>(target_.width), h = static_cast<float>(target_.height);
  // The smaller ratio keeps the whole rectangle in view: 960 x 640 on a 1024 x 640 target gives
  // scale 1 and left 32. An empty rectangle takes scale 1 to avoid dividing by zero.
  const float scale = visible.size.empty() ? 1.0f : std::min(w / visible.size.width, h / visible.size.height);
  const float left = (w - visible.size.width * scale) / 2.0f;
  const float top = (h - visible.size.height * scale) / 2.0f;
  // x' = s (x - minX) + left; y' = top + s (maxY - y)
  designToPixels_ = {scale, 0, 0, -scale, left - scale * visible.minX(), top + scale * visible.maxY()};
}

void CanvasRenderer::clear(Color4B color) { canvas_.clear(pixelOf(color)); }

void CanvasRenderer::beginFrame(const FrameInfo& frame) {
  // A fresh canvas drops clips left over from the last frame. The black clear makes the bars, and
  // the mapping must be set before the background is filled, since toPixels uses it.
  canvas_ = Canvas(target_);
  canvas_.clear(makePixel(0, 0, 0));
  mapDesignRect(frame.visibleRect);
  Color4B background = frame.clearColor;
  background.a = 255;
  canvas_.fillRect(toPixels(AffineTransform::identity(), frame.visibleRect), frame.visibleRect.size.width,
                   frame.visibleRect.size.height, pixelOf(background));
}

PixelTransform CanvasRenderer::toPixels(const AffineTransform& world, const Rect& local) const {
  // For a rectangle at (10, 20) sized 100 x 50, corner (0, 0) becomes (10, 70) and (100, 50)
  // becomes (110, 20), in the node's own y-up space.
  const PixelTransform fromTopLeft{1, 0, 0, -1, local.minX(), local.maxY()};
  return fromTopLeft.then(fromAffine(world)).then(designToPixels_);
}

void CanvasRenderer::drawRect(const AffineTransform& world, const Rect& rect, Color4B color) {
  canvas_.fillRect(toPixels(world, rect), rect.size.width, rect.size.height, pixelOf(color));
}

void CanvasRenderer::drawImage(const AffineTransform& world, const ImageDraw& image) {
  auto bitmap = images_.get(image.name);
  if (!bitmap) {
    drawPlaceholderBox(*this, world, image, false);
    return;
  }
  PixelRect part{0, 0, bitmap->width, bitmap->height};
  // An empty source means the whole picture, and an empty size below means the part's own pixel
  // size.
  if (!image.source.size.empty())
    part = {static_cast<int>(std::lround(image.source.minX())), static_cast<int>(std::lround(image.source.minY())),
            static_cast<int>(std::lround(image.source.size.width)), static_cast<int>(std::lround(image.source.size.height))};
  Size size = image.size.empty() ? Size(static_cast<float>(part.width), static_cast<float>(part.height)) : image.size;
  BitmapPaint paint{image.tint.r, image.tint.g, image.tint.b, image.opacity, image.flipX, image.flipY, image.grey};
  canvas_.drawBitmap(*bitmap, part, toPixels(world, {0, 0, size.width, size.height}), size.width, size.height, paint);
}

void CanvasRenderer::drawText(const AffineTransform& world, const TextRun& run) {
  // Laid out without the outline's margin: the box is where the glyphs go, and the outline
  // spreads around them (callers that place lines themselves have counted the margin already).
  TextStyle style = textStyleOf(run);
  style.outlineWidth = 0;
  const TextLayout layout = layoutText(run.text, style);
  auto face = fonts_->face(style.font, style.size);
  const float boxHeight = run.box.height > 0 ? run.box.height : layout.height;
  // Text coordinates run down from the top-left corner of the box.
  const PixelTransform fromText = PixelTransform{1, 0, 0, -1, 0, boxHeight}.then(fromAffine(world)).then(designToPixels_);
  const int outline = static_cast<int>(std::lround(run.outlineWidth));
  auto drawGlyphs = [&](int grow, BitmapPaint paint) {
    for (const LayoutLine& line : layout.lines)
      for (const LayoutGlyph& g : line.glyphs) {
        const GlyphImage* glyph = face->glyph(g.codepoint, grow);
        // A skipped glyph does not shift the others, as positions come from the layout.
        if (!glyph || glyph->bitmap.empty()) continue;
        // The pen position is rounded before the glyph's own offset is added, so at scale 1 glyphs
        // keep whole-pixel spacing.
        const float x = std::round(line.x + g.x) + static_cast<float>(glyph->left);
        const float y = std::round(line.y) + static_cast<float>(glyph->top);
        const PixelTransform at = PixelTransform{1, 0, 0, 1, x, y}.then(fromText);
        const auto w = static_cast<float>(glyph->bitmap.width), h = static_cast<float>(glyph->bitmap.height);
        canvas_.drawBitmap(glyph->bitmap, {0, 0, glyph->bitmap.width, glyph->bitmap.height}, at, w, h, paint);
      }
  };
  // The outlines of the whole text go down first; done glyph by glyph, one outline could cover its
  // neighbour's face.
  if (outline > 0 && run.outlineColor.a > 0) {
    const auto alpha = static_cast<std::uint8_t>(run.outlineColor.a * run.opacity / 255);
    drawGlyphs(outline, {run.outlineColor.r, run.outlineColor.g, run.outlineColor.b, alpha});
  }
  drawGlyphs(0, {run.color.r, run.color.g, run.color.b, run.opacity});
}

void CanvasRenderer::pushClip(const AffineTransform& world, const Rect& rect) {
  const PixelTransform t = toPixels(world, rect);
  float xs[4], ys[4];
  t.apply(0, 0, xs[0], ys[0]);
  t.apply(rect.size.width, 0, xs[1], ys[1]);
  t.apply(0, rect.size.height, xs[2], ys[2]);
  t.apply(rect.size.width, rect.size.height, xs[3], ys[3]);
  // All four corners are needed for turned transforms, and min and max also absorb the y flip. The
  // result may reach past the bitmap, since the canvas cuts it to the current clip.
  const int x0 = static_cast<int>(std::lround(*std::min_element(xs, xs + 4)));
  const int x1 = static_cast<int>(std::lround(*std::max_element(xs, xs + 4)));
  const int y0 = static_cast<int>(std::lround(*std::min_element(ys, ys + 4)));
  const int y1 = static_cast<int>(std::lround(*std::max_element(ys, ys + 4)));
  canvas_.pushClip({x0, y0, x1 - x0, y1 - y0});
}

void CanvasRenderer::popClip() { canvas_.popClip(); }

}  // namespace benchref
