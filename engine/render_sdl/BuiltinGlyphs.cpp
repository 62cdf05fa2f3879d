/*
 * Builds block-shaped glyphs from the code point alone and caches them per code point and outline,
 * inside faces cached per size. The font name plays no part, so all fonts of one size share a
 * face.
 */
#include "engine/render_sdl/BuiltinGlyphs.h"

#include <algorithm>
#include <cmath>

namespace engine {

const GlyphImage* BuiltinGlyphFace::glyph(char32_t codepoint, int outline) {
  const auto key = std::make_pair(codepoint, outline);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  // Stored before it is filled, so that blank glyphs are cached too. The returned pointer survives
  // later insertions because map nodes do not move.
  GlyphImage& image = glyphs_[key];
  const int width = static_cast<int>(std::lround(advance(codepoint)));
  const int height = static_cast<int>(std::lround(size_));
  if (width <= 1 || height <= 1 || codepoint == U' ') return &image;  // nothing visible
  const int inset = std::max(1, width / 8);
  // An outline widens the cell on both sides and shifts it back by as much. Width 10 gives inset 1
  // and w 8; with outline 2, w is 12 and left is -1.
  const int w = width - 2 * inset + 2 * outline, h = height - 2 * inset + 2 * outline;
  image.bitmap = Bitmap(std::max(1, w), std::max(1, h));
  image.left = inset - outline;
  image.top = static_cast<int>(std::lround(lineHeight() - size_)) / 2 + inset - outline;
  const Pixel ink = makePixel(255, 255, 255, 255);
  for (int y = 0; y < image.bitmap.height; ++y)
    for (int x = 0; x < image.bitmap.width; ++x) {
      const bool frame = x == 0 || y == 0 || x == image.bitmap.width - 1 || y == image.bitmap.height - 1;
      // A 3 x 3 pattern of the code point's low bits inside the frame.
      const int cx = x * 3 / image.bitmap.width, cy = y * 3 / image.bitmap.height;
      // Bits 0 to 8 fill the cells from the top left, row by row: 'A' (65) sets bits 0 and 6, the
      // top and bottom cells of the left column. An outlined glyph is solid.
      const bool cell = (codepoint >> (cy * 3 + cx)) & 1u;
      if (frame || cell || outline > 0) image.bitmap.at(x, y) = ink;
    }
  return &image;
}

std::shared_ptr<GlyphFace> BuiltinGlyphLibrary::face(const std::string&, float size) {
  auto& face = faces_[size];
  if (!face) face = std::make_shared<BuiltinGlyphFace>(size);
  return face;
}

}  // namespace engine
