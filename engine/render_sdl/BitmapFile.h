#pragma once

#include <optional>
#include <string>

#include "engine/render_sdl/Bitmap.h"

namespace engine {

// Reads any picture SDL_image knows (PNG, JPEG, ...) from a file path; nothing when it is
// missing or not a picture.
std::optional<Bitmap> loadBitmap(const std::string& path);

// Writes a PNG, creating missing parent folders. False (with an error line) on failure.
bool savePng(const Bitmap& bitmap, const std::string& path);

}  // namespace engine
