#include "engine/render_sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/render_sdl/BitmapFile.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/render_sdl/PlaceholderBox.h"
#include "engine/render_sdl/SdlTextures.h"
#include "engine/render_sdl/TransformedCopy.h"

namespace engine {
namespace {

PixelTransform fromAffine(const AffineTransform& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }

// The pixels per point a run drawn at `scale` pixels a point is composed at: its size in whole
// points of those pixels, as the font is opened.
float pixelsPerPointOf(const TextRun& run, float scale) {
  if (!std::isfinite(scale) || !(scale > 0)) return 1.0f;
  const float points = std::round(run.fontSize * scale);
  return run.fontSize > 0 && points >= 1 ? points / run.fontSize : scale;
}

// The first pixel edge at or after which pixel centres lie beyond `edge`.
float pixelEdge(float edge) { return std::ceil(edge - 0.5f); }

// Pixel coordinates reach here from layouts and tables as floats of any size. None past this
// bound (2^24 pixels, far outside any target) is converted to int: a quad reaching past it is not
// drawn, a clip is cut to it.
constexpr float kPixelLimit = 16777216.0f;
bool withinPixelLimit(float v) { return v >= -kPixelLimit && v <= kPixelLimit; }  // false for NaN
int cutToPixelLimit(float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -kPixelLimit, kPixelLimit)); }

SDL_Surface* surfaceOver(Bitmap& pixels) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.pixels.data(), pixels.width, pixels.height, 32,
                                                            pixels.width * 4, SDL_PIXELFORMAT_ARGB8888);
  // Copied out as they are (to a window's surface), not blended.
  if (surface) SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  return surface;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<GlyphFaceLibrary> fonts, ImageCache& images)
    : renderer_(renderer), textures_(std::make_unique<SdlTextures>(renderer)), fonts_(std::move(fonts)), images_(images) {}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height, std::shared_ptr<GlyphFaceLibrary> fonts,
                                                    ImageCache& images) {
  std::unique_ptr<SdlRenderer> made(new SdlRenderer(nullptr, std::move(fonts), images));
  made->resize(width, height);
  return made;
}

namespace {

// Whether the OpenGL behind an SDL renderer rasterizes on the processor (a virtual X server, a
// machine without a GPU), which SDL still reports as accelerated.
bool softwareRasterizer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).substr(0, 6) != "opengl")
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string_view text(reinterpret_cast<const char*>(name));
  return text.find("llvmpipe") != std::string_view::npos || text.find("softpipe") != std::string_view::npos;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, std::shared_ptr<GlyphFaceLibrary> fonts,
                                                    ImageCache& images) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer && softwareRasterizer(renderer)) {
    // OpenGL on the processor costs milliseconds a frame; the frame is drawn in memory as
    // offscreen and only what changed goes to the X server's own framebuffer.
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (auto drawn = onWindowSurface(window, fonts, images)) return drawn;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    logWarning(std::string("the window has no renderer (") + SDL_GetError() + ")");
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> made(new SdlRenderer(renderer, std::move(fonts), images));
  made->window_ = window;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  made->resize(width, height);
  // A GPU draws a whole frame in no time; SDL's software renderer in a window redraws only what
  // changed, as offscreen.
  made->software_ = !made->accelerated() && made->windowFrame_;
  return made;
}

std::unique_ptr<SdlRenderer> SdlRenderer::onWindowSurface(SDL_Window* window, std::shared_ptr<GlyphFaceLibrary> fonts,
                                                          ImageCache& images) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  if (!shown) {
    logWarning(std::string("the window has no surface of its own (") + SDL_GetError() + ")");
    return nullptr;
  }
  auto made = offscreen(shown->w, shown->h, std::move(fonts), images);
  made->surfaceWindow_ = window;
  logInfo("the window is drawn in memory: its OpenGL rasterizes on the processor");
  return made;
}

void SdlRenderer::showOnWindowSurface() {
  SDL_Surface* shown = SDL_GetWindowSurface(surfaceWindow_);
  if (!shown || !surface_) return;
  const PixelBox whole{0, 0, std::min(width_, shown->w), std::min(height_, shown->h)};
  std::vector<SDL_Rect> rects;
  const std::vector<PixelBox> all{whole};
  for (const PixelBox& damaged : mustShowWhole_ ? all : damage_) {
    const PixelBox box = damaged.intersected(whole);
    if (box.empty()) continue;
    SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_Rect at = rect;
    SDL_BlitSurface(surface_, &rect, shown, &at);
    rects.push_back(rect);
  }
  mustShowWhole_ = false;
  if (rects.empty()) return;
  SDL_UpdateWindowSurfaceRects(surfaceWindow_, rects.data(), static_cast<int>(rects.size()));
  ++presented_;
}

void SdlRenderer::invalidate() {
  // The window surface's frame is whole in memory: it is shown again. A window renderer's
  // target may not have kept it: it is drawn again.
  mustShowWhole_ = true;
  if (window_) previousValid_ = false;
}

void SdlRenderer::redrawWhole() {
  mustShowWhole_ = true;
  previousValid_ = false;
}

SdlRenderer::~SdlRenderer() {
  textures_.reset();  // textures go before the renderer that made them
  if (scratch_) SDL_DestroyTexture(scratch_);
  if (windowFrame_) SDL_DestroyTexture(windowFrame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool SdlRenderer::makeWindowFrame() {
  if (windowFrame_) SDL_DestroyTexture(windowFrame_);
  windowFrame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (windowFrame_ && SDL_SetRenderTarget(renderer_, windowFrame_) == 0) return true;
  // Drawn straight into the window then; a screenshot reads whatever the window shows.
  logOnce(LogLevel::Warning, "sdl-window-frame", std::string("frames go straight to the window: ") + SDL_GetError());
  if (windowFrame_) SDL_DestroyTexture(windowFrame_);
  windowFrame_ = nullptr;
  return false;
}

void SdlRenderer::resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_ && renderer_) return;
  width_ = width;
  height_ = height;
  if (window_) {
    makeWindowFrame();
  } else {
    // A software renderer draws into one surface for good: a new size is a new renderer.
    textures_.reset();
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    pixels_ = Bitmap(width, height, makePixel(0, 0, 0));
    surface_ = surfaceOver(pixels_);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) logError(std::string("no software renderer: ") + SDL_GetError());
    // Offscreen copies that are scaled, flipped, tinted or turned are drawn straight into the
    // picture's pixels, from the textures' pixels.
    textures_ = std::make_unique<SdlTextures>(renderer_, true);
  }
  clips_.assign(1, {0, 0, width_, height_});
  sdlClip_ = clips_.front();
  list_.clear();
  previousValid_ = false;
  mapDesignRect({0, 0, static_cast<float>(width_), static_cast<float>(height_)});
}

void SdlRenderer::fitWindow() {
  if (surfaceWindow_) {
    // Drawn in memory: the picture takes the size of the window's surface, which SDL makes anew
    // for the window's new size, and is shown whole on it.
    if (SDL_Surface* shown = SDL_GetWindowSurface(surfaceWindow_)) resize(shown->w, shown->h);
    invalidate();
    return;
  }
  if (!window_ || !renderer_) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  int width = width_, height = height_;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  if (width == width_ && height == height_) {
    if (windowFrame_) SDL_SetRenderTarget(renderer_, windowFrame_);
    sdlClip_ = kUnknownClip;
    return;
  }
  resize(width, height);
}

std::string SdlRenderer::driverName() const {
  SDL_RendererInfo info{};
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

bool SdlRenderer::accelerated() const {
  SDL_RendererInfo info{};
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

Bitmap SdlRenderer::readPixels() const {
  if (!renderer_) return {};
  // Draws still listed (a capture reads its pixels without ending a frame) go first.
  const_cast<SdlRenderer*>(this)->flush(false);
  SDL_RenderFlush(renderer_);
  if (!window_) return pixels_;
  Bitmap read(width_, height_);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, read.pixels.data(), width_ * 4) != 0) {
    logError(std::string("cannot read the window's frame: ") + SDL_GetError());
    return {};
  }
  for (Pixel& p : read.pixels) p |= 0xFF000000u;  // the screen is opaque, whatever the driver's alpha says
  return read;
}

bool SdlRenderer::saveScreenshot(const std::string& path) const { return savePng(readPixels(), path); }

void SdlRenderer::mapDesignRect(const Rect& visible) {
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  const float scale = visible.size.empty() ? 1.0f : std::min(w / visible.size.width, h / visible.size.height);
  const float left = (w - visible.size.width * scale) / 2.0f;
  const float top = (h - visible.size.height * scale) / 2.0f;
  // x' = s (x - minX) + left; y' = top + s (maxY - y)
  designToPixels_ = {scale, 0, 0, -scale, left - scale * visible.minX(), top + scale * visible.maxY()};
}

void SdlRenderer::clear(Color4B color) {
  DrawItem erase;
  erase.colour = color;
  erase.replace = true;
  erase.clip = erase.bounds = erase.box = {0, 0, width_, height_};
  list_.add(erase);
}

void SdlRenderer::beginFrame(const FrameInfo& frame) {
  ++begun_;
  list_.clear();
  clips_.assign(1, {0, 0, width_, height_});
  clear({0, 0, 0, 255});
  mapDesignRect(frame.visibleRect);
  Color4B background = frame.clearColor;
  background.a = 255;
  drawRect(AffineTransform::identity(), frame.visibleRect, background);
}

void SdlRenderer::endFrame() {
  if (!renderer_) return;
  flush(true);
  textures_->endFrame();
  if (!window_) {
    SDL_RenderFlush(renderer_);
    if (surfaceWindow_) showOnWindowSurface();
    return;
  }
  // The window shows this frame already.
  if (damage_.empty() && !mustShowWhole_) return;
  mustShowWhole_ = false;
  if (windowFrame_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, windowFrame_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
  ++presented_;
  if (windowFrame_) SDL_SetRenderTarget(renderer_, windowFrame_);
  sdlClip_ = {0, 0, width_, height_};
}

PixelTransform SdlRenderer::toPixels(const AffineTransform& world, const Rect& local) const {
  const PixelTransform fromTopLeft{1, 0, 0, -1, local.minX(), local.maxY()};
  return fromTopLeft.then(fromAffine(world)).then(designToPixels_);
}

void SdlRenderer::drawRect(const AffineTransform& world, const Rect& rect, Color4B color) {
  if (color.a == 0) return;
  Quad quad;
  quad.transform = toPixels(world, rect);
  quad.width = rect.size.width;
  quad.height = rect.size.height;
  quad.colour = color;
  submit(quad);
}

void SdlRenderer::drawImage(const AffineTransform& world, const ImageDraw& image) {
  auto bitmap = images_.get(image.name);
  if (!bitmap) {
    drawPlaceholderBox(*this, world, image, placeholderNames_);
    return;
  }
  if (image.opacity == 0) return;
  if (!window_) framePictures_.push_back(bitmap);
  Quad quad;
  quad.picture = textures_->picture(bitmap, image.grey);
  if (!quad.picture.texture) return;
  quad.sourceWidth = bitmap->width;
  quad.sourceHeight = bitmap->height;
  if (!image.source.size.empty()) {
    const int x0 = std::clamp(static_cast<int>(std::lround(image.source.minX())), 0, bitmap->width);
    const int y0 = std::clamp(static_cast<int>(std::lround(image.source.minY())), 0, bitmap->height);
    const int x1 = std::clamp(x0 + static_cast<int>(std::lround(image.source.size.width)), 0, bitmap->width);
    const int y1 = std::clamp(y0 + static_cast<int>(std::lround(image.source.size.height)), 0, bitmap->height);
    quad.sourceX = x0;
    quad.sourceY = y0;
    quad.sourceWidth = x1 - x0;
    quad.sourceHeight = y1 - y0;
  }
  const Size size = image.size.empty() ? Size(static_cast<float>(quad.sourceWidth), static_cast<float>(quad.sourceHeight))
                                       : image.size;
  quad.transform = toPixels(world, {0, 0, size.width, size.height});
  quad.width = size.width;
  quad.height = size.height;
  quad.colour = {image.tint.r, image.tint.g, image.tint.b, image.opacity};
  quad.flipX = image.flipX;
  quad.flipY = image.flipY;
  submit(quad);
}

void SdlRenderer::drawText(const AffineTransform& world, const TextRun& run) {
  if (run.opacity == 0 || run.text.empty()) return;
  // Composed at the pixels per point the run is drawn at (the window's scale and the node's own),
  // in whole points, so the glyphs meet the pixels one to one: glyphs of another size scaled down
  // blur into each other.
  const PixelTransform toPixels = fromAffine(world).then(designToPixels_);
  const float pixelsPerPoint =
      pixelsPerPointOf(run, std::sqrt(std::fabs(toPixels.a * toPixels.d - toPixels.b * toPixels.c)));
  const SdlTextures::Text& text = textures_->text(run, *fonts_, pixelsPerPoint);
  const float boxHeight = run.box.height > 0 ? run.box.height : text.layoutHeight;
  // Text coordinates run down from the top-left corner of the box.
  const PixelTransform fromText = PixelTransform{1, 0, 0, -1, 0, boxHeight}.then(toPixels);
  const float pointsPerPixel = 1.0f / pixelsPerPoint;
  auto ink = [&](const SdlPicture& picture, Color4B colour) {
    if (!picture.texture || colour.a == 0) return;
    Quad quad;
    quad.picture = picture;
    quad.sourceWidth = picture.width;
    quad.sourceHeight = picture.height;
    quad.transform = PixelTransform{pointsPerPixel, 0, 0, pointsPerPixel, static_cast<float>(picture.left) * pointsPerPixel,
                                    static_cast<float>(picture.top) * pointsPerPixel}
                         .then(fromText);
    quad.width = static_cast<float>(picture.width);
    quad.height = static_cast<float>(picture.height);
    quad.colour = colour;
    submit(quad);
  };
  ink(text.outline, {run.outlineColor.r, run.outlineColor.g, run.outlineColor.b,
                     static_cast<std::uint8_t>(run.outlineColor.a * run.opacity / 255)});
  ink(text.fill, {run.color.r, run.color.g, run.color.b, run.opacity});
}

void SdlRenderer::pushClip(const AffineTransform& world, const Rect& rect) {
  const PixelTransform t = toPixels(world, rect);
  float xs[4], ys[4];
  t.apply(0, 0, xs[0], ys[0]);
  t.apply(rect.size.width, 0, xs[1], ys[1]);
  t.apply(0, rect.size.height, xs[2], ys[2]);
  t.apply(rect.size.width, rect.size.height, xs[3], ys[3]);
  const PixelBox box{cutToPixelLimit(std::round(*std::min_element(xs, xs + 4))),
                     cutToPixelLimit(std::round(*std::min_element(ys, ys + 4))),
                     cutToPixelLimit(std::round(*std::max_element(xs, xs + 4))),
                     cutToPixelLimit(std::round(*std::max_element(ys, ys + 4)))};
  clips_.push_back(box.intersected(clips_.back()));
}

void SdlRenderer::popClip() {
  if (clips_.size() > 1) clips_.pop_back();
}

void SdlRenderer::submit(const Quad& quad) {
  if (!renderer_ || !(quad.width > 0) || !(quad.height > 0)) return;
  if (quad.picture.texture && (quad.sourceWidth <= 0 || quad.sourceHeight <= 0)) return;
  DrawItem item;
  item.picture = quad.picture;
  item.sourceX = quad.sourceX;
  item.sourceY = quad.sourceY;
  item.sourceWidth = quad.sourceWidth;
  item.sourceHeight = quad.sourceHeight;
  item.colour = quad.colour;
  item.clip = clips_.back();
  const PixelTransform& t = quad.transform;
  if (t.axisAligned()) {
    const float x0 = t.tx, x1 = t.tx + t.a * quad.width;
    const float y0 = t.ty, y1 = t.ty + t.d * quad.height;
    if (!withinPixelLimit(x0) || !withinPixelLimit(x1) || !withinPixelLimit(y0) || !withinPixelLimit(y1)) return;
    item.box = {static_cast<int>(pixelEdge(std::min(x0, x1))), static_cast<int>(pixelEdge(std::min(y0, y1))),
                static_cast<int>(pixelEdge(std::max(x0, x1))), static_cast<int>(pixelEdge(std::max(y0, y1)))};
    item.flipX = quad.flipX != (x1 < x0);
    item.flipY = quad.flipY != (y1 < y0);
    item.bounds = item.box.intersected(item.clip);
  } else {
    item.turned = true;
    const float local[4][2] = {{0, 0}, {quad.width, 0}, {quad.width, quad.height}, {0, quad.height}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
      t.apply(local[i][0], local[i][1], item.corners[i][0], item.corners[i][1]);
      minX = std::min(minX, item.corners[i][0]);
      maxX = std::max(maxX, item.corners[i][0]);
      minY = std::min(minY, item.corners[i][1]);
      maxY = std::max(maxY, item.corners[i][1]);
    }
    if (item.picture.texture) {
      const auto tw = static_cast<float>(item.picture.width), th = static_cast<float>(item.picture.height);
      item.u0 = static_cast<float>(quad.sourceX) / tw;
      item.u1 = static_cast<float>(quad.sourceX + quad.sourceWidth) / tw;
      item.v0 = static_cast<float>(quad.sourceY) / th;
      item.v1 = static_cast<float>(quad.sourceY + quad.sourceHeight) / th;
    }
    item.flipX = quad.flipX;
    item.flipY = quad.flipY;
    const float scaleX = std::hypot(t.a, t.b), scaleY = std::hypot(t.c, t.d);
    item.upright = std::fabs(t.a * t.c + t.b * t.d) <= 1e-4f * scaleX * scaleY;
    if (item.upright) {
      t.apply(quad.width / 2, quad.height / 2, item.centreX, item.centreY);
      item.turnedWidth = scaleX * quad.width;
      item.turnedHeight = scaleY * quad.height;
      item.degrees = std::atan2(static_cast<double>(t.b), static_cast<double>(t.a)) * 180.0 / 3.14159265358979323846;
      item.mirrored = t.a * t.d - t.b * t.c < 0;
    }
    // Far corners are cut to the target first, on both sides, so a huge quad cannot overflow the
    // box; a corner that is no number draws nothing.
    if (std::isnan(minX) || std::isnan(minY) || std::isnan(maxX) || std::isnan(maxY)) return;
    const float right = static_cast<float>(width_) + 1, bottom = static_cast<float>(height_) + 1;
    const PixelBox box{static_cast<int>(std::floor(std::clamp(minX, -1.0f, right))), static_cast<int>(std::floor(std::clamp(minY, -1.0f, bottom))),
                       static_cast<int>(std::ceil(std::clamp(maxX, -1.0f, right))),
                       static_cast<int>(std::ceil(std::clamp(maxY, -1.0f, bottom)))};
    item.bounds = box.intersected(item.clip);
  }
  list_.add(item);
}

void SdlRenderer::flush(bool frameEnds) {
  if (!renderer_ || list_.empty()) {
    framePictures_.clear();
    return;
  }
  list_.cull();
  const PixelBox whole{0, 0, width_, height_};
  // A window keeps what it shows: a frame like the one before is neither drawn nor shown again.
  const bool compared = software_ || window_;
  damage_.assign(1, whole);
  if (frameEnds && compared && previousValid_) damage_ = list_.damageSince(previous_, kDamageBoxes);
  if (!damage_.empty() && damage_.front() != whole && software_) {
    // The target still holds the frame before: only where the two differ is drawn again.
    lastRedrawn_ = 0;
    for (const PixelBox& box : damage_) {
      lastRedrawn_ += box.area();
      for (const DrawList::Entry& entry : list_.entries())
        if (!entry.hidden && !entry.item.bounds.intersected(box).empty()) drawItem(entry.item, box);
    }
  } else if (!damage_.empty()) {
    // A GPU draws the whole frame as fast as a part of it.
    damage_.assign(1, whole);
    lastRedrawn_ = whole.area();
    for (const DrawList::Entry& entry : list_.entries())
      if (!entry.hidden) drawItem(entry.item, whole);
  } else {
    lastRedrawn_ = 0;
  }
  lastItems_ = list_.entries().size();
  lastHidden_ = list_.hiddenCount();
  previousValid_ = frameEnds && compared;
  if (previousValid_) previous_.swap(list_);
  list_.clear();
  framePictures_.clear();
}

void SdlRenderer::useClip(const PixelBox& clip) {
  if (clip == sdlClip_) return;
  sdlClip_ = clip;
  if (clip == PixelBox{0, 0, width_, height_}) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect rect{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::drawFill(const DrawItem& item, const PixelBox& clip) {
  const Color4B& c = item.colour;
  const PixelBox b = item.bounds.intersected(clip);  // the box cut to its clip: any SDL clip around it will do
  if (b.empty()) return;
  if (!sdlClip_.contains(b)) useClip(clip);
  // Fills are laid as tiles of a picture in their colour (see SdlTextures::colourTile).
  const SdlPicture tile = textures_->colourTile(c);
  if (!tile.texture) return;
  SDL_SetTextureColorMod(tile.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tile.texture, 255);
  SDL_SetTextureBlendMode(tile.texture, item.replace || c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  constexpr int kWidth = SdlTextures::kTileWidth, kHeight = SdlTextures::kTileHeight;
  for (int y = b.y0; y < b.y1; y += kHeight)
    for (int x = b.x0; x < b.x1; x += kWidth) {
      const SDL_Rect part{0, 0, std::min(kWidth, b.x1 - x), std::min(kHeight, b.y1 - y)};
      const SDL_Rect at{x, y, part.w, part.h};
      SDL_RenderCopy(renderer_, tile.texture, &part, &at);
    }
}

void SdlRenderer::copyInto(SDL_Texture* into, const DrawItem& item, int width, int height) {
  SDL_Texture* source = item.picture.texture;
  const Color4B& c = item.colour;
  SDL_SetRenderTarget(renderer_, into);
  // Copied as it is (no blending), tint and opacity multiplied in.
  SDL_SetTextureColorMod(source, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(source, c.a);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  const SDL_Rect part{item.sourceX, item.sourceY, item.sourceWidth, item.sourceHeight};
  const SDL_Rect area{0, 0, width, height};
  const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0) {
    SDL_RenderCopy(renderer_, source, &part, &area);
  } else {
    SDL_RenderCopyEx(renderer_, source, &part, &area, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  SDL_SetRenderTarget(renderer_, windowFrame_);
  // SDL reset the clip with the target: it is set anew before the next draw.
  sdlClip_ = kUnknownClip;
}

SdlPicture SdlRenderer::makeVariant(const DrawItem& item) {
  const int width = item.box.x1 - item.box.x0, height = item.box.y1 - item.box.y0;
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!made) return {};
  copyInto(made, item, width, height);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  return textures_->adopt(made, width, height, item.picture.opaque && item.colour.a == 255);
}

void SdlRenderer::drawItem(const DrawItem& item, const PixelBox& limit) {
  const Color4B& c = item.colour;
  const PixelBox clip = item.clip.intersected(limit);
  const SDL_Rect target{item.box.x0, item.box.y0, item.box.x1 - item.box.x0, item.box.y1 - item.box.y0};
  const bool plain = !item.turned && target.w == item.sourceWidth && target.h == item.sourceHeight && !item.flipX &&
                     !item.flipY && c == Color4B{255, 255, 255, 255};
  // SDL copies an opaque fill, or an opaque picture at its own size, about as fast as memory
  // allows. Offscreen, everything it would blend, or draw in steps through pictures it makes for
  // the purpose (scaled, flipped, tinted, turned), is drawn straight into the pixels in one pass.
  const bool copiedAsItIs = !item.turned && (item.picture.texture ? plain && item.picture.opaque : item.replace || c.a == 255);
  if (!window_ && !copiedAsItIs && drawTransformed(item, clip)) return;
  if (!item.turned && !item.picture.texture) {
    drawFill(item, clip);
    return;
  }
  useClip(clip);
  SDL_Texture* texture = item.picture.texture;
  if (item.turned) {
    drawTurned(item);
    return;
  }
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  // A picture without any transparent pixel, fully opaque: a plain copy.
  SDL_SetTextureBlendMode(texture, item.picture.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (software_ && !plain) {
    const SdlTextures::VariantKey key{item.picture.id, item.sourceX, item.sourceY, item.sourceWidth, item.sourceHeight,
                                      target.w, target.h, item.flipX, item.flipY, c};
    const SdlPicture variant = textures_->variant(key, [&] { return makeVariant(item); });
    useClip(clip);  // again, should the variant have been made just now
    if (variant.texture) {
      SDL_SetTextureBlendMode(variant.texture, variant.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer_, variant.texture, nullptr, &target);
      return;
    }
  }
  if (software_ && !plain && target.w <= kScratchSide && target.h <= kScratchSide) {
    if (!scratch_) scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kScratchSide, kScratchSide);
    if (scratch_) {
      copyInto(scratch_, item, target.w, target.h);
      useClip(clip);
      const SDL_Rect part{0, 0, target.w, target.h};
      SDL_SetTextureBlendMode(scratch_, item.picture.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer_, scratch_, &part, &target);
      return;
    }
  }
  const SDL_Rect source{item.sourceX, item.sourceY, item.sourceWidth, item.sourceHeight};
  const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0) {
    SDL_RenderCopy(renderer_, texture, &source, &target);
  } else {
    SDL_RenderCopyEx(renderer_, texture, &source, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
}

bool SdlRenderer::drawTransformed(const DrawItem& item, const PixelBox& clip) {
  TransformedCopy::Source source;
  Color4B modulation = item.colour;
  const Pixel fill = makePixel(item.colour.r, item.colour.g, item.colour.b, item.colour.a);
  if (item.picture.texture) {
    const Bitmap* pixels = item.picture.pixels;
    if (!pixels || item.sourceX < 0 || item.sourceY < 0 || item.sourceX + item.sourceWidth > pixels->width ||
        item.sourceY + item.sourceHeight > pixels->height)
      return false;
    source = {pixels->pixels.data() + static_cast<std::size_t>(item.sourceY) * static_cast<std::size_t>(pixels->width) +
                  static_cast<std::size_t>(item.sourceX),
              pixels->width, item.sourceWidth, item.sourceHeight};
  } else {
    source = {&fill, 0, 1, 1};  // a fill: one pixel of its colour, stretched over the quad
    modulation = {255, 255, 255, 255};
  }
  const auto w = static_cast<float>(source.width), h = static_cast<float>(source.height);
  PixelTransform map;
  if (item.turned) {
    // Along a source row, and down a source column, from the corner showing the first pixel.
    const auto& k = item.corners;
    float acrossX = (k[1][0] - k[0][0]) / w, acrossY = (k[1][1] - k[0][1]) / w;
    float downX = (k[3][0] - k[0][0]) / h, downY = (k[3][1] - k[0][1]) / h;
    float originX = k[0][0], originY = k[0][1];
    if (item.flipX) {
      originX += acrossX * w;
      originY += acrossY * w;
      acrossX = -acrossX;
      acrossY = -acrossY;
    }
    if (item.flipY) {
      originX += downX * h;
      originY += downY * h;
      downX = -downX;
      downY = -downY;
    }
    map = {acrossX, acrossY, downX, downY, originX, originY};
  } else {
    const float scaleX = static_cast<float>(item.box.x1 - item.box.x0) / w;
    const float scaleY = static_cast<float>(item.box.y1 - item.box.y0) / h;
    map = {item.flipX ? -scaleX : scaleX, 0, 0, item.flipY ? -scaleY : scaleY,
           static_cast<float>(item.flipX ? item.box.x1 : item.box.x0), static_cast<float>(item.flipY ? item.box.y1 : item.box.y0)};
  }
  SDL_RenderFlush(renderer_);  // SDL's draws before this one land first
  TransformedCopy::draw(pixels_, clip, source, map, modulation);
  return true;
}

void SdlRenderer::drawTurned(const DrawItem& item) {
  const Color4B& c = item.colour;
  SDL_Texture* texture = item.picture.texture;
  if (item.upright) {
    // SDL turns a scaled copy of the picture (or of a tile of the fill's colour) much faster
    // than it fills triangles.
    SDL_Rect source{item.sourceX, item.sourceY, item.sourceWidth, item.sourceHeight};
    if (texture) {
      SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(texture, c.a);
    } else {
      texture = textures_->colourTile(c).texture;
      source = {0, 0, 1, 1};
      if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
      }
    }
    if (texture) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      const SDL_FRect target{item.centreX - item.turnedWidth / 2, item.centreY - item.turnedHeight / 2, item.turnedWidth,
                             item.turnedHeight};
      const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | ((item.flipY != item.mirrored) ? SDL_FLIP_VERTICAL : 0);
      SDL_RenderCopyExF(renderer_, texture, &source, &target, item.degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
      return;
    }
  }
  const SDL_Color colour{c.r, c.g, c.b, c.a};
  if (texture) {
    // The vertices carry the tint and the opacity.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  const float u0 = item.flipX ? item.u1 : item.u0, u1 = item.flipX ? item.u0 : item.u1;
  const float v0 = item.flipY ? item.v1 : item.v0, v1 = item.flipY ? item.v0 : item.v1;
  const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = {{item.corners[i][0], item.corners[i][1]}, colour, {uv[i][0], uv[i][1]}};
  static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, corners, 4, kTriangles, 6);
}

}  // namespace engine
