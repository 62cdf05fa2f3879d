/*
 * Turns rectangles, pictures and text given in design coordinates (y up) into canvas calls on a
 * bitmap (y down). beginFrame or mapDesignRect sets designToPixels_, and the draws and clips after
 * it go through that mapping, so it has to be set before them. Rectangles, pictures and clips
 * reach pixels through toPixels, while text builds a similar chain from its own layout
 * coordinates. A picture the image cache cannot give is drawn as a placeholder made of the same
 * rectangle, clip and text calls.
 */
#include "engine/render_sdl/SoftwareRenderer.h"

#include <algorithm>
#include <filesystem>
#include <cmath>

#include "engine/render_sdl/BitmapFile.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

Pixel pixelOf(Color4B c) { return makePixel(c.r, c.g, c.b, c.a); }

PixelTransform fromAffine(const AffineTransform& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }

TextStyle styleOf(const TextRun& run) {
  TextStyle style;
  style.font = run.fontName;
  style.size = run.fontSize;
  style.letterSpacing = run.letterSpacing;
  style.outlineWidth = run.outlineWidth;
  style.wrapWidth = run.box.width;
  style.boxHeight = run.box.height;
  // Any alignment other than Left or Center becomes Right, and below, any other than Top or Center
  // becomes Bottom.
  style.hAlign = run.alignH == TextAlignH::Left ? HAlign::Left : run.alignH == TextAlignH::Center ? HAlign::Center : HAlign::Right;
  style.vAlign = run.alignV == TextAlignV::Top ? VAlign::Top : run.alignV == TextAlignV::Center ? VAlign::Center : VAlign::Bottom;
  return style;
}

// A missing picture shows as a framed translucent box of this size when it has no size of its own.
constexpr float kPlaceholderSide = 48.0f;
// Boxes smaller than this carry no name (tiles of a missing sheet, icons and item cells, whose
// nested boxes would pile their names on one another).
constexpr float kPlaceholderLabelMinWidth = 120.0f;
constexpr float kPlaceholderLabelMinHeight = 40.0f;
constexpr float kPlaceholderLabelSize = 9.0f;

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height, std::shared_ptr<GlyphFaceLibrary> fonts, ImageCache& images)
    : target_(width, height, makePixel(0, 0, 0)), canvas_(target_), fonts_(std::move(fonts)), images_(images) {
  // Until a frame or a caller sets another mapping, one design unit is one pixel, with y = 0 at
  // the bottom edge.
  mapDesignRect({0, 0, static_cast<float>(width), static_cast<float>(height)});
}

void SoftwareRenderer::resize(int width, int height) {
  if (width == target_.width && height == target_.height) return;
  // The old pixels are dropped, and the canvas is rebuilt because it was made over the old bitmap.
  // The mapping still fits the old size until beginFrame or mapDesignRect runs again. An unchanged
  // size returns above and keeps the picture.
  target_ = Bitmap(width, height, makePixel(0, 0, 0));
  canvas_ = Canvas(target_);
}

bool SoftwareRenderer::saveScreenshot(const std::string& path) const { return savePng(target_, path); }

void SoftwareRenderer::mapDesignRect(const Rect& visible) {
  const float w = static_cast<float>(target_.width), h = static_cast<float>(target_.height);
  // The smaller ratio makes the whole rectangle fit: 400 x 200 units in 800 x 600 pixels give
  // min(2, 3) = 2, so left is 0 and top is 100. Design y = 200 then lands on row 100 and y = 0 on
  // row 500. An empty rectangle takes scale 1 instead of dividing by zero.
  const float scale = visible.size.empty() ? 1.0f : std::min(w / visible.size.width, h / visible.size.height);
  const float left = (w - visible.size.width * scale) / 2.0f;
  const float top = (h - visible.size.height * scale) / 2.0f;
  // x' = s (x - minX) + left; y' = top + s (maxY - y)
  designToPixels_ = {scale, 0, 0, -scale, left - scale * visible.minX(), top + scale * visible.maxY()};
}

void SoftwareRenderer::clear(Color4B color) { canvas_.clear(pixelOf(color)); }

void SoftwareRenderer::beginFrame(const FrameInfo& frame) {
  // A new canvas starts the frame without clips left over from the last one.
  canvas_ = Canvas(target_);
  canvas_.clear(makePixel(0, 0, 0));
  mapDesignRect(frame.visibleRect);
  Color4B background = frame.clearColor;
  // The background is made opaque whatever alpha it came with; the black laid before it remains
  // only in the bars.
  background.a = 255;
  canvas_.fillRect(toPixels(AffineTransform::identity(), frame.visibleRect), frame.visibleRect.size.width,
                   frame.visibleRect.size.height, pixelOf(background));
}

PixelTransform SoftwareRenderer::toPixels(const AffineTransform& world, const Rect& local) const {
  // Puts the origin at the rectangle's top-left corner and turns y over. For a rectangle at (10,
  // 20) of size 30 x 40, local (0, 0) becomes (10, 60) and (0, 40) becomes (10, 20), before the
  // node's transform and the design mapping apply.
  const PixelTransform fromTopLeft{1, 0, 0, -1, local.minX(), local.maxY()};
  return fromTopLeft.then(fromAffine(world)).then(designToPixels_);
}

void SoftwareRenderer::drawRect(const AffineTransform& world, const Rect& rect, Color4B color) {
  canvas_.fillRect(toPixels(world, rect), rect.size.width, rect.size.height, pixelOf(color));
}

void SoftwareRenderer::drawImage(const AffineTransform& world, const ImageDraw& image) {
  auto bitmap = images_.get(image.name);
  if (!bitmap) {
    drawPlaceholder(world, image);
    return;
  }
  PixelRect part{0, 0, bitmap->width, bitmap->height};
  // An empty source means the whole picture; otherwise its place and size are rounded to whole
  // bitmap pixels.
  if (!image.source.size.empty())
    part = {static_cast<int>(std::lround(image.source.minX())), static_cast<int>(std::lround(image.source.minY())),
            static_cast<int>(std::lround(image.source.size.width)), static_cast<int>(std::lround(image.source.size.height))};
  // Without a size of its own the picture takes one design unit per source pixel, so a 32 x 16
  // part covers 32 x 16 units before the node's transform.
  Size size = image.size.empty() ? Size(static_cast<float>(part.width), static_cast<float>(part.height)) : image.size;
  BitmapPaint paint{image.tint.r, image.tint.g, image.tint.b, image.opacity, image.flipX, image.flipY, image.grey};
  canvas_.drawBitmap(*bitmap, part, toPixels(world, {0, 0, size.width, size.height}), size.width, size.height, paint);
}

void SoftwareRenderer::drawPlaceholder(const AffineTransform& world, const ImageDraw& image) {
  // A box without a size is centred on the node's origin, from -24 to 24, while a sized one has
  // its corner there, as drawImage places pictures.
  const Rect box = image.size.empty() ? Rect{-kPlaceholderSide / 2, -kPlaceholderSide / 2, kPlaceholderSide, kPlaceholderSide}
                                      : Rect{0, 0, image.size.width, image.size.height};
  // Quiet on purpose: whatever the missing picture sat behind or under stays readable.
  const auto alpha = [&](float share) { return static_cast<std::uint8_t>(std::lround(image.opacity * share)); };
  const Color4B fill{72, 80, 96, alpha(0.35f)};
  const Color4B line{128, 136, 152, alpha(0.8f)};
  // At most a quarter of either side, so opposite borders of a tiny box never meet: a box 4 units
  // wide gets a border of 1.
  const float border = std::min({1.5f, box.size.width / 4, box.size.height / 4});
  drawRect(world, box, fill);
  drawRect(world, {box.minX(), box.minY(), box.size.width, border}, line);
  drawRect(world, {box.minX(), box.maxY() - border, box.size.width, border}, line);
  drawRect(world, {box.minX(), box.minY(), border, box.size.height}, line);
  drawRect(world, {box.maxX() - border, box.minY(), border, box.size.height}, line);
  // The file's own name, small in the top-left corner, when asked for and where there is room.
  if (!placeholderNames_ || box.size.width < kPlaceholderLabelMinWidth || box.size.height < kPlaceholderLabelMinHeight)
    return;
  pushClip(world, box);
  TextRun label;
  label.text = std::filesystem::path(image.name).filename().string();
  label.fontSize = kPlaceholderLabelSize;
  label.color = {150, 158, 172};
  label.opacity = alpha(0.8f);
  label.alignH = TextAlignH::Left;  // one line, no box: the clip cuts a long name
  const TextLayout measured = layoutText(label.text, styleOf(label));
  // The run is placed by its bottom-left corner, so its height is taken off to leave the text's
  // top two borders below the box's top.
  drawText(world * AffineTransform::translation(box.minX() + 2 * border, box.maxY() - 2 * border - measured.height), label);
  popClip();
}

void SoftwareRenderer::drawText(const AffineTransform& world, const TextRun& run) {
  // Laid out without the outline's margin: the box is where the glyphs go, and the outline
  // spreads around them (callers that place lines themselves have counted the margin already).
  TextStyle style = styleOf(run);
  style.outlineWidth = 0;
  const TextLayout layout = layoutText(run.text, style);
  auto face = fonts_->face(style.font, style.size);
  // Without a box height the text's own height serves, which puts the bottom of the layout at
  // local y = 0.
  const float boxHeight = run.box.height > 0 ? run.box.height : layout.height;
  // Text coordinates run down from the top-left corner of the box.
  const PixelTransform fromText = PixelTransform{1, 0, 0, -1, 0, boxHeight}.then(fromAffine(world)).then(designToPixels_);
  // A width that rounds to 0, such as 0.4, draws no outline.
  const int outline = static_cast<int>(std::lround(run.outlineWidth));
  auto drawGlyphs = [&](int grow, BitmapPaint paint) {
    for (const LayoutLine& line : layout.lines)
      for (const LayoutGlyph& g : line.glyphs) {
        const GlyphImage* glyph = face->glyph(g.codepoint, grow);
        // Glyphs without ink are skipped; the others keep their places, as these come from the
        // layout.
        if (!glyph || glyph->bitmap.empty()) continue;
        // The pen position is rounded before the bitmap's offset is added: 10.3 + 4.4 goes to 15,
        // and a left of 1 gives 16. This keeps glyphs on whole text units, though the mapping may
        // still scale them.
        const float x = std::round(line.x + g.x) + static_cast<float>(glyph->left);
        const float y = std::round(line.y) + static_cast<float>(glyph->top);
        const PixelTransform at = PixelTransform{1, 0, 0, 1, x, y}.then(fromText);
        const auto w = static_cast<float>(glyph->bitmap.width), h = static_cast<float>(glyph->bitmap.height);
        canvas_.drawBitmap(glyph->bitmap, {0, 0, glyph->bitmap.width, glyph->bitmap.height}, at, w, h, paint);
      }
  };
  // The outlines of the whole run go first, so that no glyph's outline covers its neighbour's
  // fill. The two alphas multiply: 128 with opacity 128 gives 64.
  if (outline > 0 && run.outlineColor.a > 0) {
    const auto alpha = static_cast<std::uint8_t>(run.outlineColor.a * run.opacity / 255);
    drawGlyphs(outline, {run.outlineColor.r, run.outlineColor.g, run.outlineColor.b, alpha});
  }
  drawGlyphs(0, {run.color.r, run.color.g, run.color.b, run.opacity});
}

void SoftwareRenderer::pushClip(const AffineTransform& world, const Rect& rect) {
  const PixelTransform t = toPixels(world, rect);
  float xs[4], ys[4];
  t.apply(0, 0, xs[0], ys[0]);
  t.apply(rect.size.width, 0, xs[1], ys[1]);
  t.apply(0, rect.size.height, xs[2], ys[2]);
  t.apply(rect.size.width, rect.size.height, xs[3], ys[3]);
  // A flip or rotation can make any corner the smallest, so all four are compared. Edges are
  // rounded rather than the width: 10.4 to 20.6 becomes 10 to 21, and a clip starting at 20.6
  // begins at 21, without gap or overlap.
  const int x0 = static_cast<int>(std::lround(*std::min_element(xs, xs + 4)));
  const int x1 = static_cast<int>(std::lround(*std::max_element(xs, xs + 4)));
  const int y0 = static_cast<int>(std::lround(*std::min_element(ys, ys + 4)));
  const int y1 = static_cast<int>(std::lround(*std::max_element(ys, ys + 4)));
  canvas_.pushClip({x0, y0, x1 - x0, y1 - y0});
}

void SoftwareRenderer::popClip() { canvas_.popClip(); }

}  // namespace engine
