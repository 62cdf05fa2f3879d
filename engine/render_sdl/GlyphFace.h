#pragma once

#include <memory>
#include <string>

#include "engine/render_sdl/Bitmap.h"
#include "engine/text/FontMetrics.h"

namespace engine {

// A glyph as white pixels with coverage in alpha. (left, top) is where its top-left corner goes,
// from the pen position on the top edge of its line.
struct GlyphImage {
  Bitmap bitmap;
  int left = 0;
  int top = 0;
};

// One font at one size that can also draw its glyphs. `outline` > 0 asks for the glyph grown
// by that many pixels on every side (drawn under the plain glyph in the outline colour).
class GlyphFace : public FontMetrics {
 public:
  virtual const GlyphImage* glyph(char32_t codepoint, int outline) = 0;
};

// A font library whose metrics come with the glyphs that match them.
class GlyphFaceLibrary : public FontLibrary {
 public:
  virtual std::shared_ptr<GlyphFace> face(const std::string& font, float size) = 0;
  std::shared_ptr<const FontMetrics> metrics(const std::string& font, float size) override { return face(font, size); }
};

}  // namespace engine
