#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render_sdl/Bitmap.h"
#include "engine/render_sdl/DrawList.h"
#include "engine/render_sdl/GlyphFace.h"
#include "engine/render_sdl/PixelTransform.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class ImageCache;
class SdlTextures;

// Draws frames through SDL's 2D renderer. Every draw becomes one item of the frame's draw list
// (see DrawList): a quad under the node's transform, either a fill or a texture (a picture, or
// the coverage of a laid-out text run) tinted and faded by SDL's colour and alpha modulation.
// Unturned quads go as rectangle copies and fills, snapped to the pixels whose centres they
// cover; turned ones as two triangles. The list is drawn when the frame ends (or its pixels are
// read), leaving out what later opaque items wholly hide. On SDL's software renderer a frame
// whose target still holds the frame before is drawn only where the two lists differ (the rest
// of the picture would come out the same), so a still screen costs little to draw again. SDL
// copies opaque pictures and fills fast, but blends slowly and scales, flips, tints or turns a
// picture in several steps through pictures it makes for the purpose. So offscreen, where the
// target's pixels are at hand, everything but those opaque copies is drawn straight into them in
// one pass (see TransformedCopy); in a window on SDL's software renderer, pictures drawn scaled,
// flipped or tinted the same way frame after frame are drawn from a copy made that way once (see
// SdlTextures::variant), as SDL blends a plain copy much faster.
//
// Two kinds, with the same drawing code:
// - `offscreen` draws with SDL's software renderer into a picture in memory: headless runs,
//   screenshot tests and render textures. Sampling is nearest-pixel, so a picture is the same on
//   every machine.
// - `forWindow` draws with the best renderer the window's machine has (the GPU where there is
//   one, else SDL's software renderer) into a texture of the window's size that each frame's end
//   shows, so the last frame can be read back for a screenshot.
//
// The visible design rectangle of a frame is fitted into the target keeping its aspect ratio,
// centred, with black bars around. Clip rectangles are axis-aligned in pixels: a clip under a
// rotated transform clips to its bounding box, and clipping by a picture's alpha (stencils) is
// done by the rectangle of the stencil. Blending is "source over" as SDL does it; against an
// opaque target (the screen) that is the usual mix.
class SdlRenderer : public Renderer {
 public:
  static std::unique_ptr<SdlRenderer> offscreen(int width, int height, std::shared_ptr<GlyphFaceLibrary> fonts,
                                                ImageCache& images);
  // Null (with SDL's reason in the log) when the window has no renderer at all.
  static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, std::shared_ptr<GlyphFaceLibrary> fonts,
                                                ImageCache& images);
  // On a window whose OpenGL is a software rasterizer: drawn in memory as offscreen, and each
  // frame's changed rectangles copied to the window's own surface and pushed to the X server.
  // Null when the window has no surface of its own.
  static std::unique_ptr<SdlRenderer> onWindowSurface(SDL_Window* window, std::shared_ptr<GlyphFaceLibrary> fonts,
                                                      ImageCache& images);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // New target size in pixels (the window's output, or the offscreen picture): later frames map
  // onto it. The offscreen picture starts black.
  void resize(int width, int height);
  // In a window: takes the window's drawable size as the target size. SDL answers a size
  // question with the render target's size, so the window is asked with no target set. Drawn in
  // memory for a window: takes the size of the window's surface.
  void fitWindow();
  int width() const { return width_; }
  int height() const { return height_; }
  // The window lost what it showed (exposed, restored): the next frame shows all of it.
  void invalidate();
  // The next frame is drawn again in full and shown whole, as if nothing of the frame before
  // were kept: what a frame costs without the drawing of only what changed (benchmarks).
  void redrawWhole();
  // Name of SDL's render driver ("software", "opengl", ...) and whether it runs on the GPU.
  std::string driverName() const;
  bool accelerated() const;

  // The pixels of the target as the draws so far left them (the last frame once it ended).
  Bitmap readPixels() const;
  // Writes readPixels() as a PNG.
  bool saveScreenshot(const std::string& path) const;

  void beginFrame(const FrameInfo& frame) override;
  void endFrame() override;
  void drawRect(const AffineTransform& world, const Rect& rect, Color4B color) override;
  void drawImage(const AffineTransform& world, const ImageDraw& image) override;
  void drawText(const AffineTransform& world, const TextRun& text) override;
  void pushClip(const AffineTransform& world, const Rect& rect) override;
  void popClip() override;

  // Maps the design rectangle onto the whole target without clearing it (render textures).
  void mapDesignRect(const Rect& visible);
  // Sets every pixel of the target, transparency included, ignoring clips.
  void clear(Color4B color);

  // A missing picture draws a quiet box; with names shown (a developer switch, off by default)
  // the box also carries the file's name, small in its corner, where there is room for it.
  void setPlaceholderNamesShown(bool shown) { placeholderNames_ = shown; }

  // Items of the last frame drawn, how many of them were hidden, and how many pixels it drew
  // again (all of them unless only what changed was drawn, none for a frame like the one
  // before in a window). For tests and benchmarks.
  std::size_t lastItemCount() const { return lastItems_; }
  std::size_t lastHiddenCount() const { return lastHidden_; }
  long long lastRedrawnPixels() const { return lastRedrawn_; }
  // Frames shown on the window so far (presented, or pushed to its surface); a frame like the
  // one shown before is not shown again. Offscreen, none.
  std::uint64_t presentedFrames() const { return presented_; }
  // Frames begun so far, shown or not (tests count what a run draws).
  std::uint64_t begunFrames() const { return begun_; }

 private:
  // One thing drawn: the local rectangle (0, 0, width, height), y down, mapped by `transform`
  // into target pixels, filled with `colour` or showing `source` of `picture` modulated by it.
  struct Quad {
    SdlPicture picture;
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    PixelTransform transform;
    float width = 0, height = 0;
    Color4B colour{255, 255, 255, 255};
    bool flipX = false, flipY = false;
  };

  SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<GlyphFaceLibrary> fonts, ImageCache& images);
  bool makeWindowFrame();
  void showOnWindowSurface();
  // Local rectangle (x, y, w, h) of a node, y up -> coordinates from its top-left corner, y down
  // -> target pixels.
  PixelTransform toPixels(const AffineTransform& world, const Rect& local) const;
  // Puts a quad on the frame's list.
  void submit(const Quad& quad);
  // Draws the list as it stands and empties it; at a frame's end only where it differs from the
  // frame before, when the target still holds that.
  void flush(bool frameEnds);
  // Draws an item within `limit` as well as its own clip.
  void drawItem(const DrawItem& item, const PixelBox& limit);
  void drawFill(const DrawItem& item, const PixelBox& clip);
  void drawTurned(const DrawItem& item);
  // Offscreen: draws a blended, scaled, flipped, tinted or turned item straight into the
  // picture's pixels (see TransformedCopy). False when the item's pixels are not at hand.
  bool drawTransformed(const DrawItem& item, const PixelBox& clip);
  // The picture `item` shows, drawn into a texture of the item's size; none if SDL cannot.
  SdlPicture makeVariant(const DrawItem& item);
  // Copies what an unturned item shows (scaled, flipped, tinted, faded) over the rectangle
  // (0, 0, width, height) of the target texture `into`, replacing its pixels.
  void copyInto(SDL_Texture* into, const DrawItem& item, int width, int height);
  void useClip(const PixelBox& clip);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Texture* windowFrame_ = nullptr;  // what the window's frames are drawn into
  SDL_Window* surfaceWindow_ = nullptr;  // drawn offscreen, shown on this window's surface
  // Software renderers: where a draw that changes each frame is scaled, flipped or tinted
  // before it is blended, in two quick steps instead of SDL's one slow one.
  SDL_Texture* scratch_ = nullptr;
  static constexpr int kScratchSide = 256;
  SDL_Surface* surface_ = nullptr;      // offscreen: the picture's pixels as SDL sees them
  Bitmap pixels_;                       // offscreen: the picture
  // Offscreen: the pictures the listed items show, alive until they are drawn.
  std::vector<std::shared_ptr<const Bitmap>> framePictures_;
  int width_ = 0, height_ = 0;
  std::unique_ptr<SdlTextures> textures_;
  std::vector<PixelBox> clips_;
  DrawList list_;
  DrawList previous_;          // the frame before, while the target holds it
  bool previousValid_ = false;
  // Where the last frame drawn differs from the one before it (the whole target when drawn
  // whole); empty when it draws the same.
  std::vector<PixelBox> damage_;
  bool mustShowWhole_ = false;
  bool placeholderNames_ = false;
  bool software_ = true;       // SDL's software renderer: frames redraw only what changed, and
                               // pictures drawn alike are drawn from variants
  static constexpr std::size_t kDamageBoxes = 12;
  PixelBox sdlClip_;  // the clip SDL has now
  static constexpr PixelBox kUnknownClip{-1, -1, -1, -1};
  std::size_t lastItems_ = 0, lastHidden_ = 0;
  long long lastRedrawn_ = 0;
  std::uint64_t presented_ = 0;
  std::uint64_t begun_ = 0;
  PixelTransform designToPixels_;
  std::shared_ptr<GlyphFaceLibrary> fonts_;
  ImageCache& images_;
};

}  // namespace engine
