/*
 * Draws a node tree through an offscreen renderer into a bitmap it owns, and shows that bitmap as
 * a sprite by way of the shared ImageCache. Capturing and blurring both change the private bitmap
 * first and then publish a copy under the same generated name.
 */
#include "engine/render_sdl/RenderTexture.h"

#include "engine/render_sdl/BuiltinGlyphs.h"
#include "engine/render_sdl/GaussianBlur.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/render_sdl/SdlRenderer.h"

namespace engine {
namespace {

// The glyphs that match the metrics widgets measured with.
std::shared_ptr<GlyphFaceLibrary> currentGlyphs() {
  // The cast also gives null for a font library that only measures; the built-in glyphs then stand
  // in.
  auto library = std::dynamic_pointer_cast<GlyphFaceLibrary>(sharedFontLibrary());
  return library ? library : std::make_shared<BuiltinGlyphLibrary>();
}

}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : bitmap_(std::make_shared<Bitmap>(std::max(1, width), std::max(1, height))) {
  imageName_ = ImageCache::shared().addGenerated(Bitmap(bitmap_->width, bitmap_->height));
  publish();
}

RenderTexture::~RenderTexture() { ImageCache::shared().remove(imageName_); }

void RenderTexture::capture(Node& root, const Rect& area, Color4B clearColor) {
  auto offscreen = SdlRenderer::offscreen(bitmap_->width, bitmap_->height, currentGlyphs(), ImageCache::shared());
  offscreen->mapDesignRect(area);
  offscreen->clear(clearColor);
  // Starting from the parent's transform keeps `root` where it stands in the world, while white
  // and 255 leave out the tint and opacity of its ancestors.
  const AffineTransform parentWorld = root.parent() ? root.parent()->nodeToWorldTransform() : AffineTransform::identity();
  root.visit(*offscreen, DrawContext{parentWorld, Color3B::white(), 255, false});
  *bitmap_ = offscreen->readPixels();
  publish();
}

void RenderTexture::blur(int radius) {
  *bitmap_ = gaussianBlur(*bitmap_, radius);
  publish();
}

void RenderTexture::blur(int radius, BlurDirection direction) {
  *bitmap_ = gaussianBlur(*bitmap_, radius, direction);
  publish();
}

// The cache entry is replaced before the sprite is pointed at the name, so the name already leads
// to the new pixels.
void RenderTexture::publish() {
  // The cache keeps its own copy, so the node's picture never changes under a frame being drawn.
  ImageCache::shared().put(imageName_, std::make_shared<const Bitmap>(*bitmap_));
  setImage(imageName_);
  setContentSize({static_cast<float>(bitmap_->width), static_cast<float>(bitmap_->height)});
}

}  // namespace engine
