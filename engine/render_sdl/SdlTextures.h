#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/DrawItems.h"
#include "engine/render_sdl/Bitmap.h"
#include "engine/render_sdl/GlyphFace.h"
#include "engine/render_sdl/TextPictures.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A texture of one SDL renderer and what a draw needs to know of it.
struct SdlPicture {
  SDL_Texture* texture = nullptr;  // none: nothing to draw
  int width = 0;
  int height = 0;
  bool opaque = false;  // no pixel lets anything through: drawn without blending when fully opaque
  int left = 0;         // text ink only: where the picture's top-left corner sits in text coordinates
  int top = 0;
  std::uint64_t id = 0;  // unique to each upload, so a new picture never passes for an old one
  // The texture's pixels in memory, for a renderer that draws some copies itself: held by the
  // store (grey copies, text ink) or by the image cache (pictures, which the renderer keeps
  // alive for the frame drawing them). None unless the store keeps pixels.
  const Bitmap* pixels = nullptr;

  bool operator==(const SdlPicture&) const = default;
};

// The textures one SDL renderer draws with: pictures by their pixels, and laid-out text runs.
//
// A picture's texture is made on first use and kept while its pixels live (the image cache
// owns them; a purge or a new capture lets them go, and the texture goes at the next sweep).
// A grey picture (drawn by luminance) has a texture of its own, made from a grey copy, as SDL
// has no such mode. A text run is laid out and its glyphs put into one coverage texture on
// first use; runs not drawn for a while are forgotten. Textures belong to the renderer given:
// destroy this store before the renderer. One thread.
//
// A store that keeps pixels (`keepsPixels`) also tells where each texture's pixels are in memory
// (SdlPicture::pixels), keeping the grey copies and text ink it made.
class SdlTextures {
 public:
  explicit SdlTextures(SDL_Renderer* renderer, bool keepsPixels = false) : renderer_(renderer), keepsPixels_(keepsPixels) {}
  ~SdlTextures();
  SdlTextures(const SdlTextures&) = delete;
  SdlTextures& operator=(const SdlTextures&) = delete;

  SdlPicture picture(const std::shared_ptr<const Bitmap>& bitmap, bool grey);

  struct Text {
    SdlPicture fill;
    SdlPicture outline;  // none unless the run has an outline
    float layoutHeight = 0;
  };
  // The run's ink composed at `scale` pixels per point (its pictures' sizes and places are in
  // those pixels).
  const Text& text(const TextRun& run, GlyphFaceLibrary& fonts, float scale = 1.0f);

  // A picture of kTileWidth x kTileHeight pixels all in one colour. SDL copies and blends a
  // plain copy of a picture's pixels faster than it fills (its fills write past the cache, which
  // the blends after them pay, and it blends a fill pixel by pixel), so fills are laid as tiles
  // of it. Wide, so that rows are copied in long runs.
  static constexpr int kTileWidth = 512;
  static constexpr int kTileHeight = 32;
  SdlPicture colourTile(Color4B colour);

  // A drawing of a part of a picture at a size, flipped, tinted and faded: what a plain copy of
  // `variant` shows. SDL's software renderer blends a plain copy several times faster than it
  // scales, flips or tints one, so a draw asked for again (in the same frame, or in the next
  // one) gets a picture of its own, made by `make`; a draw that changes every frame is drawn
  // directly. Variants not drawn lately are forgotten.
  struct VariantKey {
    std::uint64_t picture = 0;
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    int width = 0, height = 0;
    bool flipX = false, flipY = false;
    Color4B colour;
    bool operator==(const VariantKey&) const = default;
  };
  // The variant when there is one; else nothing, and `make` runs when the draw has been asked
  // for before. `make` draws into a texture it creates, which the store then owns.
  SdlPicture variant(const VariantKey& key, const std::function<SdlPicture()>& make);
  // Takes a texture made elsewhere into the store's keeping, with an id of its own.
  SdlPicture adopt(SDL_Texture* texture, int width, int height, bool opaque);

  // Once a frame: counts frames, and now and then destroys the textures of pictures that are
  // gone and of text runs not drawn lately.
  void endFrame();
  void clear();

  std::size_t pictureCount() const { return pictures_.size(); }
  std::size_t textCount() const { return texts_.size(); }

 private:
  struct PictureEntry {
    std::weak_ptr<const Bitmap> source;
    SdlPicture plain;
    SdlPicture grey;
    std::unique_ptr<const Bitmap> greyPixels;  // kept when the store keeps pixels
  };
  struct TextEntry {
    Text text;
    std::uint64_t lastDrawn = 0;
    std::unique_ptr<const TextPicture> ink;  // kept when the store keeps pixels
  };

  // A texture of `bitmap`; with pixels kept, its pixels are `bitmap`, which must outlive it.
  SdlPicture upload(const Bitmap& bitmap, int left = 0, int top = 0);
  static void destroy(SdlPicture& picture);
  static void destroy(PictureEntry& entry);
  void sweep();

  SDL_Renderer* renderer_;
  bool keepsPixels_;
  std::unordered_map<const Bitmap*, PictureEntry> pictures_;
  std::unordered_map<std::string, TextEntry> texts_;
  struct TileEntry {
    SdlPicture tile;
    std::uint64_t lastDrawn = 0;
  };
  std::unordered_map<std::uint32_t, TileEntry> tiles_;
  struct VariantHash {
    std::size_t operator()(const VariantKey& key) const;
  };
  struct VariantEntry {
    SdlPicture made;
    std::uint64_t lastAsked = 0;
  };
  std::unordered_map<VariantKey, VariantEntry, VariantHash> variants_;
  std::uint64_t frame_ = 0;
  std::uint64_t uploads_ = 0;
};

}  // namespace engine
