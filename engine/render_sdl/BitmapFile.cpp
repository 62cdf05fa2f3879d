/*
 * Moves pictures between files and Bitmap through SDL surfaces in ARGB8888, the layout Pixel
 * shares, so no channel is reordered by hand. Surfaces are held by an owning pointer, which frees
 * them on every early return.
 */
#include "engine/render_sdl/BitmapFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::optional<Bitmap> loadBitmap(const std::string& path) {
  SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) return std::nullopt;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return std::nullopt;
  Bitmap bitmap(argb->w, argb->h);
  if (SDL_LockSurface(argb.get()) != 0) return std::nullopt;
  // Row by row, because a surface's pitch may be larger than width * 4 bytes while the bitmap's
  // rows are packed.
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&bitmap.at(0, y), static_cast<const char*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch,
                static_cast<size_t>(argb->w) * sizeof(Pixel));
  SDL_UnlockSurface(argb.get());
  return bitmap;
}

bool savePng(const Bitmap& bitmap, const std::string& path) {
  if (bitmap.empty()) {
    logError("cannot write an empty picture to " + path);
    return false;
  }
  // A folder that cannot be created is not reported here; the write below then fails and logs the
  // error.
  std::error_code ignored;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  // The surface borrows the bitmap's pixels without copying or freeing them, so the bitmap must
  // outlive it. The const_cast only suits SDL's signature: saving reads the pixels.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(bitmap.pixels.data()), bitmap.width,
                                                        bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_ARGB8888));
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    logError("cannot write " + path + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
