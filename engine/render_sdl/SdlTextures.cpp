/*
 * Keeps the textures the renderer draws from: pictures, laid-out text, single-colour tiles and
 * ready-made variants, each made on demand and found again by key. Entries are stamped with the
 * frame that last used them, except pictures, which live as long as their source bitmap. Each
 * frame's end advances the frame counter, and now and then a sweep destroys what has gone stale.
 * With keepsPixels_ set, a picture also points at the bitmap it came from, so that bitmap has to
 * outlive it.
 */
#include "engine/render_sdl/SdlTextures.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render_sdl/TextPictures.h"

namespace engine {
namespace {

// How often the stores are swept, and how long a text run not drawn stays, in frames.
constexpr std::uint64_t kSweepEvery = 60;
constexpr std::uint64_t kTextKeptFrames = 120;

// One alpha below 255 clears a bit of the running AND: 0xFF and 0x80 leave 0x80, so the result is
// false.
bool opaque(const Bitmap& bitmap) {
  Pixel all = 0xFF000000u;
  for (const Pixel p : bitmap.pixels) all &= p;  // a vectorised AND over every alpha
  return (all & 0xFF000000u) == 0xFF000000u;
}

// The luminance copy of a picture, alpha kept.
Bitmap greyCopy(const Bitmap& bitmap) {
  Bitmap grey(bitmap.width, bitmap.height);
  const std::size_t count = bitmap.pixels.size();
  const Pixel* from = bitmap.pixels.data();
  Pixel* to = grey.pixels.data();
  for (std::size_t i = 0; i < count; ++i) {
    const Pixel p = from[i];
    // The weights add up to 1000, so white stays 255 and the result fits its 8 bits; pure red
    // gives 255 * 299 / 1000 = 76.
    const std::uint32_t l = (((p >> 16) & 0xFFu) * 299 + ((p >> 8) & 0xFFu) * 587 + (p & 0xFFu) * 114) / 1000;
    to[i] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
  }
  return grey;
}

}  // namespace

// Has to run while the SDL renderer still exists, since destroying a renderer frees its textures
// too.
SdlTextures::~SdlTextures() { clear(); }

void SdlTextures::destroy(SdlPicture& picture) {
  if (picture.texture) SDL_DestroyTexture(picture.texture);
  // Resetting the handle makes a second destroy do nothing.
  picture = {};
}

void SdlTextures::destroy(PictureEntry& entry) {
  destroy(entry.plain);
  destroy(entry.grey);
  // Released after the grey picture, whose pixels may point into it.
  entry.greyPixels.reset();
}

void SdlTextures::clear() {
  for (auto& [key, entry] : pictures_) destroy(entry);
  for (auto& [key, entry] : texts_) {
    destroy(entry.text.fill);
    destroy(entry.text.outline);
  }
  for (auto& [key, entry] : tiles_) destroy(entry.tile);
  for (auto& [key, entry] : variants_) destroy(entry.made);
  variants_.clear();
  pictures_.clear();
  texts_.clear();
  tiles_.clear();
}

// Returns a picture without a texture when the bitmap is empty or SDL refuses; callers store that
// result like any other.
SdlPicture SdlTextures::upload(const Bitmap& bitmap, int left, int top) {
  SdlPicture picture;
  if (bitmap.empty()) return picture;
  picture.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
  if (!picture.texture) {
    logOnce(LogLevel::Warning, "sdl-texture", std::string("a picture could not become a texture: ") + SDL_GetError());
    return picture;
  }
  // The pitch is in bytes, four to a pixel.
  SDL_UpdateTexture(picture.texture, nullptr, bitmap.pixels.data(), bitmap.width * 4);
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  picture.width = bitmap.width;
  picture.height = bitmap.height;
  picture.opaque = opaque(bitmap);
  picture.left = left;
  picture.top = top;
  // Adopted textures draw from the same counter, so an id tells pictures apart even when an
  // address is used again.
  picture.id = ++uploads_;
  // Borrowed, not owned: the caller keeps the bitmap alive or clears this pointer.
  if (keepsPixels_) picture.pixels = &bitmap;
  return picture;
}

// The key is the bitmap's address and the entry holds no ownership, so an expired source means the
// address now belongs to a new bitmap and the old textures must go. Plain and grey versions are
// made separately, when first asked for.
SdlPicture SdlTextures::picture(const std::shared_ptr<const Bitmap>& bitmap, bool grey) {
  auto [it, added] = pictures_.try_emplace(bitmap.get());
  PictureEntry& entry = it->second;
  if (!added && entry.source.expired()) destroy(entry);  // another picture took the address
  if (added || entry.source.expired()) entry.source = bitmap;
  SdlPicture& made = grey ? entry.grey : entry.plain;
  if (made.texture) return made;
  if (!grey) {
    made = upload(*bitmap);
  } else if (keepsPixels_) {
    entry.greyPixels = std::make_unique<const Bitmap>(greyCopy(*bitmap));
    made = upload(*entry.greyPixels);
  } else {
    // A temporary copy will do here, as upload keeps no pointer to it.
    made = upload(greyCopy(*bitmap));
  }
  return made;
}

// The scale is part of the key, so a run drawn at two scales has two entries. Composing happens
// only when the entry is added.
const SdlTextures::Text& SdlTextures::text(const TextRun& run, GlyphFaceLibrary& fonts, float scale) {
  auto [it, added] = texts_.try_emplace(textPictureKey(run, scale));
  TextEntry& entry = it->second;
  entry.lastDrawn = frame_;
  if (added) {
    auto composed = std::make_unique<const TextPicture>(composeTextPicture(run, fonts, scale));
    entry.text.fill = upload(composed->fill.coverage, composed->fill.left, composed->fill.top);
    entry.text.outline = upload(composed->outline.coverage, composed->outline.left, composed->outline.top);
    entry.text.layoutHeight = composed->layoutHeight;
    // Moving the pointer leaves the composed picture where it is, so the addresses stored by
    // upload stay valid.
    if (keepsPixels_) entry.ink = std::move(composed);
  }
  return entry.text;
}

SdlPicture SdlTextures::colourTile(Color4B colour) {
  const Pixel pixel = makePixel(colour.r, colour.g, colour.b, colour.a);
  auto [it, added] = tiles_.try_emplace(pixel);
  it->second.lastDrawn = frame_;
  if (added) {
    it->second.tile = upload(Bitmap(kTileWidth, kTileHeight, pixel));
    it->second.tile.pixels = nullptr;  // made from a passing picture: its colour is all there is
  }
  return it->second.tile;
}

std::size_t SdlTextures::VariantHash::operator()(const VariantKey& key) const {
  std::uint64_t h = key.picture * 0x9E3779B97F4A7C15ull;
  for (const int v : {key.sourceX, key.sourceY, key.sourceWidth, key.sourceHeight, key.width, key.height})
    h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
  // Widened to 64 bits before the shift, so the colour's top bits survive and the two low bits are
  // free for the flips.
  h ^= (static_cast<std::uint64_t>(makePixel(key.colour.r, key.colour.g, key.colour.b, key.colour.a)) << 2) |
       (key.flipX ? 1u : 0u) | (key.flipY ? 2u : 0u);
  return static_cast<std::size_t>(h * 1099511628211ull);
}

// Takes over the texture: it is destroyed with the entry that stores the picture. No pixels are
// attached.
SdlPicture SdlTextures::adopt(SDL_Texture* texture, int width, int height, bool opaque) {
  SdlPicture picture;
  if (!texture) return picture;
  picture.texture = texture;
  picture.width = width;
  picture.height = height;
  picture.opaque = opaque;
  picture.id = ++uploads_;
  return picture;
}

SdlPicture SdlTextures::variant(const VariantKey& key, const std::function<SdlPicture()>& make) {
  auto [it, added] = variants_.try_emplace(key);
  VariantEntry& entry = it->second;
  // Making waits for a second request in the same frame or the next: first asked in frame 10, a
  // key gets an empty picture; asked again in 11, it is made; asked again only in 12, it waits
  // once more. A failed make is retried on a later request.
  const bool askedLately = !added && entry.lastAsked + 1 >= frame_;
  entry.lastAsked = frame_;
  if (!entry.made.texture && askedLately) entry.made = make();
  return entry.made;
}

void SdlTextures::endFrame() {
  // The counter moves on first, so what was used in the frame just ended has age 1 in the sweep.
  if (++frame_ % kSweepEvery == 0) sweep();
}

void SdlTextures::sweep() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    // Erasing does not free textures, so each is destroyed first; erase then gives the next
    // iterator.
    if (it->second.source.expired()) {
      destroy(it->second);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    // Checked only at sweeps, so a run last drawn in frame 10 survives the one at 120 (age 110)
    // and goes at 180 (age 170).
    if (frame_ - it->second.lastDrawn > kTextKeptFrames) {
      destroy(it->second.text.fill);
      destroy(it->second.text.outline);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = variants_.begin(); it != variants_.end();) {
    // One asked for once and not made goes at once; a made one stays while it is drawn.
    const std::uint64_t kept = it->second.made.texture ? kTextKeptFrames : 1;
    // An unmade variant asked for in the frame just ended has age 1 and stays, so the next frame's
    // request can still make it.
    if (frame_ - it->second.lastAsked > kept) {
      destroy(it->second.made);
      it = variants_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    if (frame_ - it->second.lastDrawn > kTextKeptFrames) {
      destroy(it->second.tile);
      it = tiles_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
